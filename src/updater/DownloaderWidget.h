#pragma once

#include "updater/DownloadTransfer.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class QNetworkAccessManager;
class QProgressBar;

namespace pictoly {

// The download control: a transfer shown as a progress bar with its percentage and a small turning
// picture while it runs. The window that holds it reads its transfer's progress and outcome. With a
// skin the bar is the standard one (the skin paints it); without, the control paints its own: a box
// whose block grows with the progress.
class DownloaderWidget final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAnimationFrames = 5;
  static constexpr int kAnimationStepMs = 100;

  explicit DownloaderWidget(QNetworkAccessManager& network, QWidget* parent = nullptr);

  // Resets the bar and starts the transfer and the animation; false when the transfer could not start.
  bool beginDownload(const DownloadTransfer::Job& job);
  // Stops a running transfer; its part file goes.
  void cancelAsyncRead();

  // The standard bar (a skin attached) or the own one in the box and face colours.
  void setSkinned(bool skinned, const QColor& box, const QColor& face);

  DownloadTransfer& transfer() { return m_transfer; }
  int percent() const { return m_percent; }
  bool isAnimating() const { return m_animation.isActive(); }

 private:
  void onProgress(qint64 received, qint64 total);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void placeBlock();
  void stopAnimation();
  void showFrame(int frame);

  DownloadTransfer m_transfer;
  QProgressBar* m_bar;
  QFrame* m_box;
  QWidget* m_block;
  double m_fraction = 0.0;
  QLabel* m_percentLabel;
  QLabel* m_picture;
  QTimer m_animation;
  int m_frame = 0;
  int m_percent = 0;
};

}  // namespace pictoly
