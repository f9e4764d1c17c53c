#pragma once

#include "updater/DownloadTransfer.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

class QLabel;
class QNetworkAccessManager;
class QPushButton;

namespace pictoly {

class DownloaderWidget;
struct UpdateSkin;

// What the two windows of the update program share: the status line, the speed line with its
// one-second timer, the download control, the buttons, the quit question that closing may ask, and a
// one-line state published for tools and tests, in UTF-8: "phase=<..> percent=<n> question=<0|1>
// focus=<object name or -> box=<title of an open message box or -> | info=<status line> | speed=<speed
// line>", followed by " | timer=<countdown line>" while a window shows one.
class UpdateWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFirstStepDelayMs = 1000;
  static constexpr double kGlassOpacity = 0.92;

  UpdateWindow(QNetworkAccessManager& network, const QString& caption, QWidget* parent = nullptr);
  ~UpdateWindow() override;

  QByteArray stateText() const;
  // The look of the skin: without one the window paints itself in the skin's colours.
  void applySkin(const UpdateSkin& skin);

  // A refusal ends the offer: the same bytes would come again.
  static bool isRefusal(DownloadTransfer::Outcome outcome);
  // What went wrong with the download of `file` (a noun: "升级文件").
  static QString outcomeText(DownloadTransfer::Outcome outcome, const QString& file);
  bool isQuestionOpen() const { return m_question != nullptr; }

 signals:
  void stateChanged(const QByteArray& state);
  // The window closed for good: the program ends.
  void ended();

 protected:
  // Closing asks the question from here on (or no longer).
  void setAskOnClose(bool ask) { m_askOnClose = ask; }
  void setPhase(const char* phase);
  void setInfo(const QString& text);
  void setSpeed(const QString& text);
  // Counts seconds from now and shows the latest speed line each second.
  void startSpeedClock();
  void stopSpeedClock();
  // An open message box of the window, answered later through `done` with the button pressed.
  void showBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton defaultButton, std::function<void(QMessageBox::StandardButton)> done);
  // A warning with Retry (the default) and Cancel: Retry calls retryDownload(), Cancel ends the program.
  void offerRetry(const QString& text);
  virtual void retryDownload() = 0;
  // Closes an open quit question (as Cancel), then runs `then` once it is gone.
  void afterQuestion(std::function<void()> then);
  // Closes without asking and ends the program.
  void closeWithoutAsking();
  // The question's text and title, asked when the user closes while a choice is pending.
  virtual QString quitQuestion() const = 0;
  virtual QString quitQuestionTitle() const = 0;
  // The countdown line while one shows, else empty.
  virtual QString countdownLine() const { return {}; }
  // The first fetch, about a second after the window first shows.
  virtual void firstStep() = 0;
  // A transfer of the download control ended.
  virtual void onTransferEnded(DownloadTransfer::Outcome outcome) = 0;
  // The window is going: stop transfers and remove what they left.
  virtual void cleanUp() = 0;
  void publishState();

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

  QLabel* m_userInfo;
  QLabel* m_speedLine;
  DownloaderWidget* m_downloader;
  QPushButton* m_ok;
  QPushButton* m_cancel;

 private:
  QByteArray m_phase = "starting";
  QTimer m_speedClock;
  qint64 m_elapsed = 0;
  QString m_latestSpeedLine;
  QMetaObject::Connection m_focusWatch;
  QPointer<QMessageBox> m_box;
  QPointer<QMessageBox> m_question;
  std::function<void()> m_afterQuestion;
  bool m_askOnClose = false;
  bool m_started = false;
  bool m_closing = false;
};

}  // namespace pictoly
