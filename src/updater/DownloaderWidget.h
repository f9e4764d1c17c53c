#pragma once

#include "updater/DownloadTransfer.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QNetworkAccessManager;
class QProgressBar;

namespace pictoly {

// The download control: a transfer shown as a progress bar with its percentage and a small turning
// picture while it runs. The window that holds it reads its transfer's progress and outcome.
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

  DownloadTransfer& transfer() { return m_transfer; }
  int percent() const { return m_percent; }
  bool isAnimating() const { return m_animation.isActive(); }

 private:
  void onProgress(qint64 received, qint64 total);
  void stopAnimation();
  void showFrame(int frame);

  DownloadTransfer m_transfer;
  QProgressBar* m_bar;
  QLabel* m_percentLabel;
  QLabel* m_picture;
  QTimer m_animation;
  int m_frame = 0;
  int m_percent = 0;
};

}  // namespace pictoly
