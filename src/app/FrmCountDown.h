#pragma once

#include "core/TimerSource.h"

#include <QPoint>
#include <QWidget>
#include <memory>

class QLabel;

namespace pictoly {

// The countdown shown during a capture delay: topmost, no task-bar button, dragged by its number.
// Its position is kept in twips for CDLeft/CDTop.
class FrmCountDown final : public QWidget {
  Q_OBJECT
 public:
  // `positionTwips` is the remembered position (CDLeft, CDTop); it is updated after each drag.
  FrmCountDown(int delaySeconds, QPoint& positionTwips, TimerSource& timers, QWidget* parent = nullptr);

  int number() const { return m_number; }
  bool finished() const { return m_number <= 0; }

 signals:
  void closed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void tick();
  // The window stays half a second on 0.
  void closeSoon();
  void showNumber();

  QPoint& m_positionTwips;
  QLabel* m_label;
  TimerSource& m_timers;
  std::unique_ptr<Timer> m_tick;
  int m_number;
  QPoint m_dragOffset;
  bool m_dragging = false;
};

}  // namespace pictoly
