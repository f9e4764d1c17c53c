#pragma once

#include "updater/AppDescription.h"
#include "updater/DownloadTransfer.h"
#include "updater/UpdateContext.h"
#include "updater/UpdateWindow.h"

#include <optional>

namespace pictoly {

// The application download: fetches the named description into cpapp/, offers the application with a
// countdown, downloads its setup program into cpapp/ and starts it once its hash matches.
class FrmDownload final : public UpdateWindow {
  Q_OBJECT

 public:
  static constexpr int kStartDelayMs = 10;

  // `appName` is already a plain file name (empty when the command line gave none usable).
  FrmDownload(const UpdateContext& context, const QString& appName, QWidget* parent = nullptr);

  QString appDir() const { return m_context.appDir + QStringLiteral("cpapp/"); }

 protected:
  QString quitQuestion() const override;
  QString quitQuestionTitle() const override;
  QString countdownLine() const override;
  void firstStep() override;
  void onTransferEnded(DownloadTransfer::Outcome outcome) override;
  void cleanUp() override;
  void retryDownload() override;

 private:
  QString descriptionPath() const { return appDir() + m_name; }
  QString setupPath() const { return appDir() + m_setup; }
  void onDescription(DownloadTransfer::Outcome outcome);
  void showFetchFailed();
  void tick();
  void startDownload();
  void onSetupEnded(DownloadTransfer::Outcome outcome);

  UpdateContext m_context;
  QString m_name;
  QLabel* m_intro;
  QLabel* m_countdownLine;
  QTimer m_countdown;
  int m_secondsLeft = AppDescription::kDefaultCountdown;
  std::optional<AppDescription> m_app;
  QString m_setup;
  bool m_downloading = false;
};

}  // namespace pictoly
