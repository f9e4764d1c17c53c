/*
 * Runs the web-page capture. prepare() opens the browser and explains the steps. startPointing()
 * holds the busy gate and outlines the page under the pointer every 80 ms. confirm() fixes the
 * target and starts a short timer, and capture() grabs either the visible window or the whole page
 * band by band before handing the image to the pipeline. m_gateHeld records whether this
 * controller holds the gate, so cancel, fail and success each release it only if held. The
 * pipeline's repeat hook enters at the timer step for a known window.
 */
#include "app/WebCaptureController.h"

#include "app/ProgramState.h"
#include "app/WebPageOutline.h"
#include "capture/CapturePipeline.h"
#include "core/BusyGate.h"
#include "core/TimerSource.h"
#include "platform/PointingInput.h"
#include "platform/ScreenSource.h"
#include "platform/WindowTree.h"
#include "settings/SettingValues.h"
#include "webcapture/BandCapture.h"

namespace pictoly {
namespace {

constexpr int kOutlineMs = 80;
constexpr int kCaptureDelayMs = 100;
constexpr int kBalloonMs = 15000;
const QString kHelpTitle = QStringLiteral("紫晶鹿截屏选定网页捕捉操作提示");
const QString kFailTitle = QStringLiteral("紫晶鹿截屏无法完成网页捕捉");
const QString kCrLf = QStringLiteral("\r\n");
const QString kUnknownError = QStringLiteral("在捕捉网页的过程中发生了未知的错误");
const QString kNotAnswering = QStringLiteral("浏览器没有响应，网页可能正忙，请稍后再试");

// The application window (one carrying WM_STATE) at `point`: a hit inside it climbs to it, a hit on
// a window manager's frame goes down to the application window the frame holds.
int clientWindowAt(const WindowSnapshot& windows, QPoint point) {
  // Climbs from the deepest window at the point towards the root; index 0 is never visited. A hit
  // on a child control inside a client window climbs to that client.
  for (int i = windows.deepestAt(point); i > 0; i = windows.at(i).parent)
    if (windows.at(i).client) return i;
  // No client above the hit: start again from the top-level window at the point and search its
  // subtree.
  const int frame = windows.windowAt(point);
  if (frame <= 0) return -1;
  QList<int> pending = windows.at(frame).children;
  while (!pending.isEmpty()) {
    // takeLast makes this depth-first; the first client found is returned.
    const int i = pending.takeLast();
    if (windows.at(i).client) return i;
    pending += windows.at(i).children;
  }
  return -1;
}

QRect primaryScreen(ScreenSource& screen) {
  const QList<MonitorInfo> monitors = screen.monitors();
  for (const MonitorInfo& m : monitors)
    if (m.primary) return m.geometry;
  // With no monitor flagged primary the first one is used, and with no monitors an empty
  // rectangle.
  return monitors.isEmpty() ? QRect() : monitors.first().geometry;
}

}  // namespace

WebCaptureController::WebCaptureController(Parts parts, QObject* parent)
    : QObject(parent),
      m_pipeline(parts.pipeline),
      m_host(parts.host),
      m_settings(parts.settings),
      m_gate(parts.gate),
      m_state(parts.state),
      m_screen(parts.screen),
      m_windows(parts.windows),
      m_browser(parts.browser),
      m_input(parts.input),
      m_balloon(std::move(parts.balloon)),
      m_hotkeyText(std::move(parts.globalHotkeyText)),
      m_isOwnWindow(std::move(parts.isOwnWindow)),
      m_outlineTimer(parts.timers.create(TimerSource::Kind::Repeating, [this] { outlineTick(); })),
      m_captureTimer(parts.timers.create(TimerSource::Kind::SingleShot, [this] { capture(); })) {
  // Without pointing input, confirm and cancel are never signalled and startPointing returns
  // false.
  if (m_input) {
    connect(m_input, &PointingInput::confirmed, this, &WebCaptureController::confirm);
    connect(m_input, &PointingInput::cancelled, this, &WebCaptureController::cancel);
  }
  // The pipeline calls this to redo a web capture of a window by handle; the result says whether
  // the capture was scheduled.
  m_pipeline.setWebPageRepeat([this](quintptr handle) { return repeat(handle); });
}

WebCaptureController::~WebCaptureController() {
  // Ends any pointing still under way when the controller is destroyed.
  if (m_input) m_input->end();
}

QString WebCaptureController::browserName() const {
  const QString name = m_browser ? m_browser->name() : QString();
  // An absent or unnamed browser gets the generic word alone; a named one gets the suffix
  // appended.
  return name.isEmpty() ? QStringLiteral("浏览器") : name + QStringLiteral("浏览器");
}

void WebCaptureController::publish() {
  // Without a browser the port published is 0; the flag says whether a page is currently outlined.
  m_state.setWebBrowser(m_browser ? m_browser->debuggingPort() : 0, m_outlined.page != nullptr);
}

void WebCaptureController::prepare() {
  const QString name = browserName();
  // Without a named browser that opens, the failure balloon is shown and nothing is published.
  if (!m_browser || m_browser->name().isEmpty() || !m_browser->open()) {
    m_balloon(kHelpTitle,
              QStringList{QStringLiteral("※未能打开Chromium内核浏览器，请先安装Chromium浏览器"), QString(),
                          QStringLiteral("·其它窗口仍可捕捉其可见部分")}
                  .join(kCrLf),
              kBalloonMs);
    return;
  }
  publish();
  // Without the callback or a hotkey text, the balloon points to the capture button instead.
  const QString hotkey = m_hotkeyText ? m_hotkeyText() : QString();
  m_balloon(kHelpTitle,
            QStringList{QStringLiteral("※本功能仅支持捕捉Chromium内核浏览器打开的网页"), QString(),
                        QStringLiteral("·已为您弹出") + name + QStringLiteral("窗口"),
                        QStringLiteral("·在") + name + QStringLiteral("地址栏输入要捕捉的网址按回车"),
                        QStringLiteral("·按下") +
                            (hotkey.isEmpty() ? QStringLiteral("捕捉按钮") : QStringLiteral("全局捕捉热键") + hotkey) +
                            QStringLiteral("开始捕捉"),
                        QStringLiteral("·根据[托盘图标]提示气球指引完成捕捉")}
                .join(kCrLf),
            kBalloonMs);
}

bool WebCaptureController::startPointing() {
  // Fails without touching the gate or the phase when there is no input or it will not begin.
  if (!m_input || !m_input->begin()) return false;
  m_outlined = {};
  m_target = {};
  m_tick = 0;
  m_pointing = true;
  // Holds the gate only once, even when pointing restarts while it is already held.
  if (!m_gateHeld) m_gate.hold();
  m_gateHeld = true;
  m_state.setPhase(ProgramState::Phase::WebPointing);
  publish();
  QStringList lines{QStringLiteral("※本功能仅支持捕捉Chromium内核浏览器中显示的网页"), QString(),
                    QStringLiteral("·使用键盘Alt+Tab键前置待捕捉的网页窗口"),
                    QStringLiteral("·鼠标放置于要进行捕捉的网页上方")};
  // The start-position line appears only when that setting is 1.
  if (m_settings.intValue(keys::WPStart) == 1) lines << QStringLiteral("·使用鼠标滚轮/键盘↑↓键选定网页捕捉的起始位置");
  lines << QStringLiteral("·鼠标左键/键盘Enter键确认捕捉此网页") << QStringLiteral("·鼠标右键/键盘Esc键放弃操作");
  m_balloon(kHelpTitle, lines.join(kCrLf), kBalloonMs);
  m_outlineTimer->start(kOutlineMs);
  // Draws the first outline now rather than after the first interval.
  outlineTick();
  return true;
}

WebCaptureController::Target WebCaptureController::targetOf(quint32 window, const QRect& rect) {
  // The program's own windows are flagged and never probed for a page.
  Target t{window, rect, m_isOwnWindow && m_isOwnWindow(window), nullptr};
  if (!t.own && m_browser) t.page = m_browser->pageIn(window, rect);
  return t;
}

WebCaptureController::Target WebCaptureController::targetAt(QPoint point) {
  const WindowSnapshot windows = m_windows.snapshot();
  const int index = clientWindowAt(windows, point);
  // No client window under the point gives an empty Target, with window 0.
  if (index < 0) return {};
  const WindowInfo& info = windows.at(index);
  return targetOf(info.id, info.rect);
}

void WebCaptureController::outlineTick() {
  if (!m_pointing) return;
  Target now = targetAt(m_screen.pointerPosition());
  // A tick with no page, or over another window, hides the frame and restarts the count.
  if (!now.page || now.window != m_outlined.window) {
    if (!m_outline) m_outline = std::make_unique<WebPageOutline>();
    m_outline->hide();
    // Publishes only when the window or the presence of a page changed, so steady pointing
    // publishes nothing.
    const bool changed = now.window != m_outlined.window || (now.page == nullptr) != (m_outlined.page == nullptr);
    // m_outlined keeps only targets with a page, so its page tells publish() whether anything is
    // outlined.
    m_outlined = now.page ? now : Target{};
    m_tick = 0;
    if (changed) publish();
    if (!now.page) return;
  }
  m_outlined.page = now.page;
  // Each tick counts 1..4, 0; at 1, every 400 ms, the frame shows, or toggles when it flashes.
  m_tick = (m_tick + 1) % 5;
  if (m_tick != 1) return;
  const QRect view = now.page->viewOnScreen();
  // With WebPageSS at 1 the frame alternates between shown and hidden every 400 ms; otherwise it
  // is redrawn around the current view on each fifth tick.
  if (m_settings.intValue(keys::WebPageSS) == 1 && m_outline->isVisible()) {
    m_outline->hide();
  } else {
    m_outline->showAround(view);
  }
}

void WebCaptureController::stopPointing() {
  m_pointing = false;
  m_outlineTimer->stop();
  if (m_input) m_input->end();
  if (m_outline) m_outline->hide();
  m_outlined = {};
}

void WebCaptureController::confirm() {
  if (!m_pointing) return;
  // The page under the pointer at the confirming moment.
  const QPoint at = m_screen.pointerPosition();
  // The target is looked up afresh at that point rather than taken from the outline.
  stopPointing();
  m_target = targetAt(at);
  m_state.setPhase(ProgramState::Phase::Capturing);
  publish();
  // The capture runs from the one-shot timer 100 ms later, after the outline has been hidden.
  m_captureTimer->start(kCaptureDelayMs);
}

void WebCaptureController::cancel() {
  if (!m_pointing) return;
  stopPointing();
  m_balloon({}, {}, 0);
  if (m_gateHeld) m_gate.release();
  m_gateHeld = false;
  m_state.setPhase(ProgramState::Phase::Capturing);
  publish();
  m_pipeline.abandonClosingEditor();
}

bool WebCaptureController::repeat(quintptr handle) {
  const std::optional<QRect> rect = m_windows.rectOf(static_cast<quint32>(handle));
  // Rejects an unknown window, an empty rectangle, and one lying wholly above and left of the
  // origin, such as left -100, top -90, right -1, bottom -1.
  if (!rect || rect->isEmpty() || (rect->left() < 0 && rect->top() < 0 && rect->right() < 0 && rect->bottom() < 0))
    return false;
  m_target = targetOf(static_cast<quint32>(handle), *rect);
  // The same single hold as in startPointing; capture releases it through fail or on success.
  if (!m_gateHeld) m_gate.hold();
  m_gateHeld = true;
  m_balloon({}, {}, 0);
  m_captureTimer->start(kCaptureDelayMs);
  return true;
}

void WebCaptureController::fail(const QString& text) {
  m_balloon(kFailTitle, text, kBalloonMs);
  if (m_gateHeld) m_gate.release();
  m_gateHeld = false;
  m_pipeline.abandonClosingEditor();
}

void WebCaptureController::capture() {
  // Takes the target and leaves m_target empty, so one target is captured at most once.
  Target target = std::exchange(m_target, {});
  // Window 0 means nothing was found under the pointer.
  if (target.window == 0 || target.own) {
    fail(QStringList{QStringLiteral("※本功能仅支持捕捉Chromium内核浏览器打开的网页"), QString(),
                     QStringLiteral("本功能支持的浏览器："), QStringLiteral("·Chromium"),
                     QStringLiteral("·其它采用Chromium内核并由本程序打开的浏览器")}
             .join(kCrLf));
    return;
  }
  // The editor will give the main window its state back; until then it must not cover the page.
  if (m_settings.withPreview() && !m_settings.boolValue(keys::HideWin)) m_host.hideMainWindow();
  const QRect screen = primaryScreen(m_screen);
  const auto grab = [this](const QRect& r) { return m_screen.grab(r); };
  const std::optional<CursorImage> cursor = m_settings.withMouse() ? m_screen.cursor() : std::nullopt;

  std::optional<WebShot> shot;
  // No page, or a page whose scroll state cannot be read, leaves state empty.
  std::optional<PageScrollState> state = target.page ? target.page->scrollState() : std::nullopt;
  // A page that gives no scroll state and does not answer ends here; one that answers falls back
  // to the window grab below.
  if (target.page && !state && !target.page->answering()) {
    fail(kNotAnswering);
    return;
  }
  if (!state) {
    // Not a page we can reach: the window as it shows.
    const QRect view = target.rect.intersected(screen);
    if (!view.isEmpty()) shot = singleViewShot(view, grab, cursor);
  } else {
    const QRect view = target.page->viewOnScreen();
    const ScrollFigures figures = scrollElementOf(*state);
    // The last field is the page's inner width minus its scrolling element's client width, held to
    // 0..40: 1280 - 1263 gives 17, and a negative difference gives 0.
    const PagePlacement placement{view, screen, 0, std::clamp(state->innerWidth - figures.clientWidth, 0, 40)};
    const WebCaptureChoices choices{m_settings.intValue(keys::WPStart) == 1, m_settings.intValue(keys::WPLHType) == 1,
                                    m_settings.intValue(keys::WPLHPages)};
    // The plan says whether one view is enough or the page needs bands, following the three
    // settings read above.
    const BandPlan plan = planBands(*state, placement, choices);
    if (plan.singleView) {
      if (!plan.view.isEmpty()) shot = singleViewShot(plan.view, grab, cursor);
    } else {
      BandCapture bands(*target.page, grab);
      shot = bands.run(plan, cursor);
      if (!shot) {
        // An oversized image gets its own message; otherwise whether the page still answers picks
        // between the unknown error and the no-response message.
        fail(bands.failure() == BandCapture::Failure::ImageTooLarge
                 ? QStringLiteral("初始化截图图像时发生错误，可能原因是待捕捉的网页过长，或者内存不足")
             : target.page->answering() ? kUnknownError
                                        : kNotAnswering);
        return;
      }
    }
  }
  // Also catches an empty clipped view or single view, which leave no shot.
  if (!shot || shot->image.isNull()) {
    fail(kUnknownError);
    return;
  }
  m_balloon({}, {}, 0);
  // The gate is released before the pipeline takes over, as on every other way out.
  if (m_gateHeld) m_gate.release();
  m_gateHeld = false;
  m_pipeline.finishCapture(SnapMode::WebPage, target.window, shot->area, std::move(shot->image));
}

}  // namespace pictoly
