#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

class QLabel;

namespace pictoly {

// The screen test: a borderless topmost window in one solid colour, changed at each left click, for
// spotting bad pixels. Deletes itself on close; whoever opened it restores the main window on closed().
class FrmCheckScreen final : public QWidget {
  Q_OBJECT
 public:
  struct Placement {
    QRect rect;
    bool maximised = false;
  };

  // `monitors` are the monitor table's rectangles in table order; `primaryScreen` is the primary screen's.
  FrmCheckScreen(const QList<QRect>& monitors, const QRect& primaryScreen, QWidget* parent = nullptr);

  // One monitor: the whole primary screen, maximised. Two or more: monitor 1, in the normal state.
  static Placement placementFor(const QList<QRect>& monitors, const QRect& primaryScreen);

  qint16 step() const { return m_step; }
  QColor background() const { return m_background; }
  QColor tipColour() const { return m_tipColour; }
  const QLabel* tip() const { return m_tip; }

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void setColours(quint32 backgroundBgr, quint32 tipBgr);
  void centreTip();

  QLabel* m_tip;
  QColor m_background;
  QColor m_tipColour;
  qint16 m_step = 1;
  bool m_closedSent = false;
};

}  // namespace pictoly
