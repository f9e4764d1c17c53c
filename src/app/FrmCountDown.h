#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace pictoly {

// The countdown shown during a capture delay: topmost, no task-bar button, dragged by its number.
// Its position is kept in twips for CDLeft/CDTop.
class FrmCountDown final : public QWidget {
  Q_OBJECT
 public:
  // `positionTwips` is the remembered position (CDLeft, CDTop); it is updated after each drag.
  FrmCountDown(int delaySeconds, QPoint& positionTwips, QWidget* parent = nullptr);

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
  void showNumber();

  QPoint& m_positionTwips;
  QLabel* m_label;
  QTimer m_tick;
  int m_number;
  QPoint m_dragOffset;
  bool m_dragging = false;
};

}  // namespace pictoly
