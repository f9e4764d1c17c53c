#pragma once

#include "updater/DownloadTransfer.h"
#include "updater/ReleaseInfo.h"
#include "updater/UpdateContext.h"
#include "updater/UpdateWindow.h"

#include <optional>

class QCheckBox;
class QPlainTextEdit;

namespace pictoly {

// The version check: fetches VerInfo.ini, compares it with the installed version, offers the newer
// one with what is new, downloads its installer into update/ and starts it once its hash matches.
class FrmChkVer final : public UpdateWindow {
  Q_OBJECT

 public:
  static constexpr int kFinishDelayMs = 2000;

  explicit FrmChkVer(const UpdateContext& context, QWidget* parent = nullptr);

  QString verInfoPath() const { return m_context.appDir + QStringLiteral("VerInfo.ini"); }
  QString updateDir() const { return m_context.appDir + QStringLiteral("update/"); }

 protected:
  QString quitQuestion() const override;
  QString quitQuestionTitle() const override;
  void firstStep() override;
  void onTransferEnded(DownloadTransfer::Outcome outcome) override;
  void cleanUp() override;
  void retryDownload() override;

 private:
  void onVerInfo(DownloadTransfer::Outcome outcome);
  void compare(const ReleaseVersion& installed);
  void showCheckFailed();
  void offer();
  void startDownload();
  void onInstallerEnded(DownloadTransfer::Outcome outcome);
  void finishInstall();
  QString installerPath() const;

  UpdateContext m_context;
  QPlainTextEdit* m_whatsNew;
  QCheckBox* m_noAutoCheck;
  std::optional<ReleaseInfo> m_release;
  bool m_downloading = false;
};

}  // namespace pictoly
