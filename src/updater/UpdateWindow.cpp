/*
 * Holds the behaviour the update windows share. The constructor builds the labels, download
 * control and buttons, then wires the transfer's progress into a speed line and its end into
 * onTransferEnded. A one-second timer counts the seconds that the speed line divides by and shows
 * the latest line. Every visible change calls publishState, which emits stateText. While
 * m_askOnClose is set, closing opens a quit question instead; afterQuestion lets a step dismiss
 * that question first. A real close runs cleanUp and emits ended once. Subclasses supply
 * firstStep, which runs once after the first show, plus retryDownload, cleanUp and the question
 * texts.
 */
#include "updater/UpdateWindow.h"

#include "updater/DownloaderWidget.h"
#include "updater/UpdateSkin.h"
#include "updater/UpdateTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace pictoly {

UpdateWindow::UpdateWindow(QNetworkAccessManager& network, const QString& caption, QWidget* parent)
    : QDialog(parent),
      m_userInfo(new QLabel(this)),
      m_speedLine(new QLabel(this)),
      m_downloader(new DownloaderWidget(network, this)),
      m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this)) {
  setWindowTitle(caption);
  m_userInfo->setObjectName(QStringLiteral("UserInfo"));
  m_userInfo->setWordWrap(true);
  m_speedLine->setObjectName(QStringLiteral("Lbl_DPI"));
  m_speedLine->setWordWrap(true);
  m_ok->setObjectName(QStringLiteral("Cmd_Ok"));
  m_ok->hide();
  m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
  m_downloader->hide();
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
  // Each progress signal rebuilds the line with the seconds counted so far, but only the clock
  // tick puts it on the label, so the shown speed changes at most once a second.
  connect(&m_downloader->transfer(), &DownloadTransfer::progress, this, [this](qint64 received, qint64 total) {
    m_latestSpeedLine = updatetext::speedLine(received, total, m_elapsed);
    publishState();
  });
  connect(&m_downloader->transfer(), &DownloadTransfer::finished, this,
          [this](DownloadTransfer::Outcome outcome) { onTransferEnded(outcome); });
  // A change of focus republishes the state so its focus field stays current; the connection is
  // kept so the destructor can cut it.
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this] { publishState(); });
  m_speedClock.setInterval(1000);
  connect(&m_speedClock, &QTimer::timeout, this, [this] {
    ++m_elapsed;
    // The line stays empty from startSpeedClock until the first progress signal, so the label
    // keeps its old text until then.
    if (!m_latestSpeedLine.isEmpty()) setSpeed(m_latestSpeedLine);
  });
}

UpdateWindow::~UpdateWindow() {
  // A window destroyed while shown loses the focus in QDialog's destructor, when this part is gone.
  disconnect(m_focusWatch);
}

void UpdateWindow::applySkin(const UpdateSkin& skin) {
  // With no skin file the window paints itself: an invalid colour (a system colour) leaves that
  // palette role as it was, and autoFillBackground makes the Window colour fill the background.
  if (!skin.attached) {
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
      if (skin.window.isValid()) colours.setColor(role, skin.window);
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
      if (skin.windowText.isValid()) colours.setColor(role, skin.windowText);
    }
    setPalette(colours);
    setAutoFillBackground(true);
  }
  m_downloader->setSkinned(skin.attached, skin.window, skin.barFace);
  // The glass of the skin engine: the window lets the desktop show through a little.
  setWindowOpacity(skin.glass ? kGlassOpacity : 1.0);
}

QByteArray UpdateWindow::stateText() const {
  // The quit question wins over any other open box; both are QPointers, so a box that deleted
  // itself on close reads as null and shows as "-".
  const QString box = m_question ? m_question->windowTitle() : m_box ? m_box->windowTitle() : QStringLiteral("-");
  const QWidget* focused = QApplication::focusWidget();
  const QByteArray focus = focused && !focused->objectName().isEmpty() ? focused->objectName().toUtf8() : "-";
  return "phase=" + m_phase + " percent=" + QByteArray::number(m_downloader->percent()) +
         " question=" + (m_question ? "1" : "0") + " focus=" + focus + " box=" + box.toUtf8() +
         " | info=" + m_userInfo->text().toUtf8() + " | speed=" + m_speedLine->text().toUtf8() +
         (countdownLine().isEmpty() ? QByteArray() : " | timer=" + countdownLine().toUtf8());
}

void UpdateWindow::publishState() {
  emit stateChanged(stateText());
}

void UpdateWindow::setPhase(const char* phase) {
  m_phase = phase;
  publishState();
}

void UpdateWindow::setInfo(const QString& text) {
  m_userInfo->setText(text);
  publishState();
}

void UpdateWindow::setSpeed(const QString& text) {
  m_speedLine->setText(text);
  publishState();
}

void UpdateWindow::startSpeedClock() {
  m_elapsed = 0;
  m_latestSpeedLine.clear();
  m_speedClock.start();
}

void UpdateWindow::stopSpeedClock() {
  m_speedClock.stop();
}

void UpdateWindow::showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                           std::function<void(QMessageBox::StandardButton)> done) {
  // The box deletes itself on close, and m_box tracks only the newest one; the check in the
  // handler stops an older box's finish from clearing a newer one.
  auto* box = new QMessageBox(icon, title, text, buttons, this);
  box->setDefaultButton(defaultButton);
  box->setAttribute(Qt::WA_DeleteOnClose);
  m_box = box;
  connect(box, &QMessageBox::finished, this, [this, box, done = std::move(done)](int result) {
    const auto button = static_cast<QMessageBox::StandardButton>(result);
    if (m_box == box) m_box = nullptr;
    // The state is published before done runs, so what the callback publishes already shows no
    // box.
    publishState();
    if (done) done(button);
  });
  // open() returns at once; the answer arrives only through finished.
  box->open();
  publishState();
}

bool UpdateWindow::isRefusal(DownloadTransfer::Outcome outcome) {
  return outcome == DownloadTransfer::Outcome::HashMissing || outcome == DownloadTransfer::Outcome::HashMismatch;
}

QString UpdateWindow::outcomeText(DownloadTransfer::Outcome outcome, const QString& file) {
  switch (outcome) {
    case DownloadTransfer::Outcome::HashMissing:
      return QStringLiteral("服务器没有提供%1的校验值，无法确认文件安全，已删除下载的文件，不会运行。").arg(file);
    case DownloadTransfer::Outcome::HashMismatch:
      return QStringLiteral("%1的校验值与服务器公布的不一致，文件可能已损坏或被篡改，已删除，不会运行。").arg(file);
    case DownloadTransfer::Outcome::Empty:
      return QStringLiteral("服务器返回的%1是空的（0 字节）。").arg(file);
    case DownloadTransfer::Outcome::TooLarge:
      return QStringLiteral("服务器发送的数据超出了%1应有的大小，下载已中止。").arg(file);
    case DownloadTransfer::Outcome::RedirectRefused:
      return QStringLiteral("服务器将%1的下载转向了非网页地址，下载已中止。").arg(file);
    // Every other outcome, a network failure included, gets the generic text.
    default:
      return QStringLiteral("%1下载失败，网络连接可能已中断。").arg(file);
  }
}

void UpdateWindow::offerRetry(const QString& text) {
  showBox(QMessageBox::Warning, windowTitle() + QStringLiteral(" - 错误"), text,
          QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, [this](QMessageBox::StandardButton button) {
            // Any answer other than Retry ends the program without the quit question.
            if (button == QMessageBox::Retry) {
              retryDownload();
            } else {
              closeWithoutAsking();
            }
          });
}

void UpdateWindow::afterQuestion(std::function<void()> then) {
  // With no question open, the step runs at once. Otherwise it waits in m_afterQuestion, and the
  // question's finished handler runs it instead of acting on the answer. A second call before then
  // replaces the first step.
  if (!m_question) {
    then();
    return;
  }
  m_afterQuestion = std::move(then);
  m_question->reject();
}

void UpdateWindow::closeWithoutAsking() {
  // Clearing the flag first makes the close below take the cleanup path instead of asking.
  m_askOnClose = false;
  close();
}

void UpdateWindow::reject() {
  close();  // Escape goes the way of the close box
}

void UpdateWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The first step is scheduled on the first show only, so hiding and showing again does not
  // repeat it; the timer is bound to this, so it is dropped if the window goes first.
  if (m_started) return;
  m_started = true;
  QTimer::singleShot(kFirstStepDelayMs, this, [this] { firstStep(); });
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
  // Once the window is closing, further close events return at once, so cleanUp and ended each run
  // only once.
  if (m_closing) return;
  if (m_askOnClose) {
    event->ignore();
    // A second close while the question is up changes nothing.
    if (m_question) return;
    auto* question = new QMessageBox(QMessageBox::Question, quitQuestionTitle(), quitQuestion(),
                                     QMessageBox::Ok | QMessageBox::Cancel, this);
    question->setDefaultButton(QMessageBox::Cancel);
    question->setAttribute(Qt::WA_DeleteOnClose);
    m_question = question;
    connect(question, &QMessageBox::finished, this, [this](int result) {
      m_question = nullptr;
      publishState();
      if (m_afterQuestion) {
        // A step that was waiting for the question to go takes over; the answer no longer matters.
        auto then = std::move(m_afterQuestion);
        m_afterQuestion = nullptr;
        then();
        return;
      }
      // Ok closes for good; Cancel leaves the window open with the question gone.
      if (result == QMessageBox::Ok) closeWithoutAsking();
    });
    question->open();
    publishState();
    return;
  }
  // m_closing is set before cleanUp so that a close triggered during cleanup returns early; the
  // phase "closed" is published before ended is emitted.
  m_closing = true;
  stopSpeedClock();
  cleanUp();
  event->accept();
  setPhase("closed");
  emit ended();
}

}  // namespace pictoly
