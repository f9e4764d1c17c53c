#include "capture/CapturePipeline.h"

#include "codecs/ImageCodecs.h"
#include "settings/SettingValues.h"

#include <QFileInfo>

namespace pictoly {
namespace {

constexpr int kShortDelayMs = 50;
constexpr int kGrabStepMs = 10;
constexpr int kCountdownPollMs = 20;
constexpr int kRepeatBalloonMs = 15000;

}  // namespace

CapturePipeline::CapturePipeline(SettingValues& settings, CaptureHost& host, CaptureSource& source,
                                 CaptureOutputs& outputs, TimerSource& timers, Options options, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_host(host),
      m_source(source),
      m_outputs(outputs),
      m_options(std::move(options)),
      m_delayTimer(timers.create(TimerSource::Kind::SingleShot, [this] { endOfDelay(m_repeating); })),
      m_grabTimer(timers.create(TimerSource::Kind::SingleShot, [this] { m_repeating ? repeatStep() : grabStep(); })),
      m_countdownPoll(timers.create(TimerSource::Kind::SingleShot, [this] { endOfDelay(m_repeating); })) {}

SnapMode CapturePipeline::currentMode() const {
  return snapModeOf(m_settings.intValue(keys::SnapMode)).value_or(SnapMode::WholeScreen);
}

void CapturePipeline::setSnapMode(SnapMode mode) {
  m_settings.setInt(keys::SnapMode, static_cast<int>(mode));
}

int CapturePipeline::delayMs() const {
  if (!m_settings.boolValue(keys::IsDelay)) return kShortDelayMs;
  const int seconds = std::clamp(m_settings.text(keys::DelayTime).toInt(), 1, 60);
  return seconds * 1000;
}

void CapturePipeline::snapImg(SnapMode mode) {
  if (m_host.countdownOpen()) {
    // A second trigger during the countdown cancels the pending capture.
    m_delayTimer->stop();
    m_grabTimer->stop();
    m_countdownPoll->stop();
    m_host.closeCountdown();
    endCapture();
    return;
  }
  recwinstatus();
  m_captureMode = mode;
  m_repeating = false;
  startDelay(false);
}

void CapturePipeline::laspSnapImg() {
  if (!m_lastCapture.mode) {
    snapImg(currentMode());
    return;
  }
  if (m_host.countdownOpen()) {
    snapImg(m_captureMode);  // cancels
    return;
  }
  recwinstatus();
  m_repeating = true;
  startDelay(true);
}

void CapturePipeline::recwinstatus() {
  // A trigger during a running delay restarts it; the state saved before the first one stays, or
  // the hidden window would be "restored" hidden.
  // While the editor is open the main window is hidden for it: the editor keeps the state to give back.
  const bool starting = !m_captureInProgress;
  if (starting && !previewOpen()) m_savedMainWindowState = m_host.mainWindowState();
  m_captureInProgress = true;
  if (starting) emit captureStarted();
  if (m_settings.boolValue(keys::HideWin)) {
    closePreview();
    m_host.hideForCapture();
  }
}

void CapturePipeline::startDelay(bool) {
  if (m_settings.boolValue(keys::IsDelay) && m_settings.boolValue(keys::ShowCountDown))
    m_host.openCountdown(delayMs() / 1000);
  m_grabTimer->stop();
  m_countdownPoll->stop();
  m_delayTimer->start(delayMs());
}

void CapturePipeline::endOfDelay(bool) {
  if (!m_captureInProgress) return;  // cancelled while waiting
  if (m_host.countdownOpen() && !m_host.countdownFinished()) {
    m_countdownPoll->start(kCountdownPollMs);
    return;
  }
  m_host.closeCountdown();
  m_grabTimer->start(kGrabStepMs);
}

void CapturePipeline::grabStep() {
  if (!m_captureInProgress) return;
  grabForMode(m_captureMode);
}

void CapturePipeline::grabForMode(SnapMode mode) {
  if (mode != SnapMode::WebPage) m_host.showBalloon({}, {}, 0);
  grabInto(mode);
  if (m_captureImage.isNull()) {
    abandon();
    return;
  }
  switch (mode) {
    case SnapMode::WholeScreen:
    case SnapMode::ActiveWindow:
      markCapturedImage(true);
      rememberLastCapture(mode, 0, QRect(0, 0, 1, 1));
      dispatchCapture();
      break;
    case SnapMode::Menu:
      if (m_options.objects) {
        std::optional<MenuShot> shot = m_options.objects->captureMenu(m_captureImage);
        // Nothing usable under the pointer ends the capture like an abandon.
        if (!shot) {
          abandon();
          break;
        }
        m_captureImage = std::move(shot->image);
        rememberLastCapture(mode, 0, shot->rect);
        markCapturedImage(true);
        dispatchCapture();
        break;
      }
      [[fallthrough]];
    default:
      if (!m_host.openSelector(mode)) abandon();
      break;
  }
}

void CapturePipeline::grabInto(SnapMode mode) {
  // The previous capture is let go first, so that the source can refill its buffer.
  m_captureImage = QImage();
  m_captureImage = m_source.grabForMode(mode, m_settings.withMouse());
}

void CapturePipeline::repeatStep() {
  if (!m_captureInProgress) return;
  const SnapMode mode = *m_lastCapture.mode;
  bool done = true;
  switch (mode) {
    case SnapMode::WholeScreen:
    case SnapMode::ActiveWindow:
    case SnapMode::Menu:
      grabForMode(mode);
      return;
    case SnapMode::Region:
    case SnapMode::FixedRegion:
    case SnapMode::Control: {
      grabInto(SnapMode::Region);
      const QRect desktop = m_source.desktopBox();
      QRect rect = m_lastCapture.rect;
      // A control's window is taken where it is now; a closed one leaves the remembered rectangle.
      if (mode == SnapMode::Control && m_options.objects) {
        if (const std::optional<QRect> now = m_options.objects->controlRect(m_lastCapture.handle)) rect = *now;
      }
      done = !m_captureImage.isNull() && finishRegionCapture(mode, m_lastCapture.handle, rect, desktop);
      break;
    }
    case SnapMode::WebPage:
      // The web capture runs its own steps and finishes or abandons itself.
      done = m_repeatWebPage && m_repeatWebPage(m_lastCapture.handle);
      break;
  }
  if (!done) {
    m_host.showBalloon(QStringLiteral("紫晶鹿截屏无法完成重复最后捕捉"),
                       QStringLiteral("未找到最后捕捉对象，此对象所在窗口可能已被最小化或关闭"), kRepeatBalloonMs);
    endCapture();
  }
}

bool CapturePipeline::finishRegionCapture(SnapMode mode, quintptr handle, const QRect& rect, const QRect& desktop,
                                          Preview preview) {
  if (rect.width() < 1 || rect.height() < 1) return false;
  // Screen coordinates for controls; image coordinates (origin at the desktop box) for the rest.
  const QRect inImage = mode == SnapMode::Control ? rect.translated(-desktop.topLeft()) : rect;
  if (!inImage.intersects(QRect(QPoint(0, 0), desktop.size()))) return false;
  m_captureImage = m_captureImage.copy(inImage);
  rememberLastCapture(mode, handle, rect);
  markCapturedImage(true);
  dispatchCapture(preview);
  return true;
}

void CapturePipeline::finishCapture(SnapMode mode, quintptr handle, const QRect& rect, QImage image) {
  m_captureImage = std::move(image);
  rememberLastCapture(mode, handle, rect);
  markCapturedImage(true);
  dispatchCapture();
}

void CapturePipeline::rememberLastCapture(SnapMode mode, quintptr handle, const QRect& rect) {
  m_lastCapture = {mode, handle, rect};
}

void CapturePipeline::markCapturedImage(bool play) {
  if (m_options.marker) m_options.marker->mark(m_captureImage);
  if (play && m_settings.boolValue(keys::PlayOK) && QFileInfo::exists(m_options.soundWav))
    m_outputs.playSound(m_options.soundWav);
}

bool CapturePipeline::showsPreview(Preview preview) const {
  return preview == Preview::AsSet && m_settings.withPreview();
}

// With the preview window the editor takes the capture over: its finish delivers it later, and it
// gives the main window back when it closes. Otherwise the capture goes to its output now.
void CapturePipeline::dispatchCapture(Preview preview) {
  if (m_settings.boolValue(keys::GrayScaleImg)) m_captureImage = toGreyScale(m_captureImage);
  closePreview();
  if (m_options.preview && showsPreview(preview)) {
    m_options.preview->open(m_captureImage, m_savedMainWindowState);
    m_captureInProgress = false;
    m_repeating = false;
    emit captureFinished();
    return;
  }
  switch (static_cast<OutMode>(m_settings.intValue(keys::OutMode))) {
    case OutMode::File: {
      const bool ask = m_settings.boolValue(keys::IsConfirmFileName);
      if (ask) m_host.raiseForDialog(m_savedMainWindowState.visible);
      const std::optional<QString> saved = m_outputs.saveToFile(m_captureImage, ask);
      m_outputs.recordInHistory(saved, m_captureImage);
      break;
    }
    case OutMode::Clipboard:
      m_outputs.copyToClipboard(m_captureImage);
      break;
    case OutMode::Paint:
      m_outputs.sendToPaint(m_captureImage);
      break;
    case OutMode::Printer:
      m_outputs.print(m_captureImage);
      break;
    case OutMode::Mail:
      break;
  }
  endCapture();
}

void CapturePipeline::abandon() {
  endCapture();
}

void CapturePipeline::abandonClosingEditor() {
  closePreview();
  endCapture();
}

void CapturePipeline::endCapture() {
  m_captureInProgress = false;
  m_repeating = false;
  if (!previewOpen()) m_host.restoreMainWindow(m_savedMainWindowState);
  emit captureFinished();
}

bool CapturePipeline::previewOpen() const {
  return m_options.preview && m_options.preview->isOpen();
}

void CapturePipeline::closePreview() {
  if (previewOpen()) m_options.preview->close();
}

}  // namespace pictoly
