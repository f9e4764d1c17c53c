/*
 * Runs web page capture through the real CapturePipeline and WebCaptureController, with fakes for
 * the screen, browser, pointing input, window tree, host and outputs. The screen draws the fake
 * page inside kView and grey everywhere else; the browser hands out that page only for the browser
 * window's id. startCapture asks for mode 6, lets the pipeline give it to the host and begins
 * pointing. From then on, every 80 ms timer tick publishes the state under the pointer, and the
 * input's confirmed or cancelled signal ends the phase. Tests check outputs, balloons, the gate,
 * the host window's visibility and what the pipeline records for repeats.
 */
#include "app/AppSettings.h"
#include "app/ProgramState.h"
#include "app/WebCaptureController.h"
#include "app/WebPageOutline.h"
#include "capture/CapturePipeline.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "fakes/FakeWindowTree.h"
#include "platform/PointingInput.h"
#include "platform/ScreenSource.h"
#include "support/ManualTimerSource.h"
#include "webcapture/FakeWebPage.h"

#include <QApplication>
#include <QTest>

using namespace pictoly;

namespace {

const QRect kScreen(0, 0, 1920, 1080);
// The window is 700 rows tall from y 50 and the view 600 rows from y 150, so both end at y 750 and
// have the same width.
const QRect kBrowser(100, 50, 815, 700);  // its view is the bottom 600 rows
const QRect kView(100, 150, 815, 600);
const QRect kOther(1200, 300, 300, 200);
constexpr quint32 kBrowserId = 0x400001;
constexpr quint32 kOtherId = 0x500001;
// kOwnId is the program's own window; the predicate given to the controller matches only this id.
constexpr quint32 kOwnId = 0x600001;

// The screen shows the page in its view and grey elsewhere.
class PageScreen final : public ScreenSource {
 public:
  explicit PageScreen(test::FakeWebPage& page) : m_page(page) {}
  QList<MonitorInfo> monitors() override { return {{1, kScreen, true, QStringLiteral("LEFT")}}; }
  QImage grab(const QRect& rect) override {
    // The hook runs before every grab, so a test can hang or close the page, or record the host's
    // state, at the moment of capture.
    if (whenGrabbing) whenGrabbing();
    // Only a rectangle lying wholly inside the view is taken from the page; any other grab is a
    // grey image of the requested size.
    if (kView.contains(rect)) return m_page.grab(rect);
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
  }
  std::optional<CursorImage> cursor() override { return std::nullopt; }
  std::optional<WindowFrame> activeWindow() override { return std::nullopt; }
  QPoint pointerPosition() override { return pointer; }
  void movePointer(QPoint to) override { pointer = to; }
  QPoint pointer;
  std::function<void()> whenGrabbing;

 private:
  test::FakeWebPage& m_page;
};

class FakeBrowser final : public WebBrowser {
 public:
  explicit FakeBrowser(std::shared_ptr<test::FakeWebPage> page) : m_page(std::move(page)) {}
  QString name() const override { return QStringLiteral("Chromium"); }
  // The comma expression counts the call and reports success.
  bool open() override { return ++opens, true; }
  std::shared_ptr<WebPage> pageIn(quint32 window, const QRect&) override {
    // The page is returned only for the browser window's id, and only while reachable is set;
    // every other window gets nullptr.
    return window == kBrowserId && reachable ? m_page : nullptr;
  }
  // The port appears in the published pointing state as "browser=9222".
  int debuggingPort() const override { return 9222; }
  int opens = 0;
  bool reachable = true;

 private:
  std::shared_ptr<test::FakeWebPage> m_page;
};

class FakePointing final : public PointingInput {
 public:
  bool begin() override { return active = true; }
  void end() override { active = false; }
  bool active = false;
};

struct World {
  AppSettings app;
  FakeHost host;
  FakeSource source;
  FakeOutputs outputs;
  test::ManualTimerSource timers;
  BusyGate gate;
  QList<QByteArray> published;
  ProgramState state{[this](const QByteArray& text) { published.append(text); }};
  // The page is 3000 rows tall and shown inside kView, which is why a full capture comes out 3000
  // rows high.
  std::shared_ptr<test::FakeWebPage> page = std::make_shared<test::FakeWebPage>(3000, kView);
  PageScreen screen{*page};
  FakeWindowTree windows{kScreen};
  FakeBrowser browser{page};
  FakePointing input;
  FakePreview preview;
  CapturePipeline pipeline{app.settings, host, source, outputs, timers, {.soundWav = {}, .preview = &preview}};
  WebCaptureController controller{
      {pipeline, host, app.settings, gate, state, timers, screen, windows, &browser, &input,
       [this](const QString& t, const QString& text, int ms) { host.showBalloon(t, text, ms); },
       [] { return QString(); }, [](quint32 id) { return id == kOwnId; }}};

  World() {
    // Both keys are stored inverted, so true means no preview editor and no cursor in the image.
    app.settings.setBool(keys::WithPreview, true);  // stored inverted: no preview
    app.settings.setBool(keys::WithMouse, true);    // stored inverted: no cursor
    app.settings.setInt(keys::SnapMode, 6);
    app.settings.setInt(keys::WPStart, 0);
    windows.add(0, kBrowserId, kBrowser, QStringLiteral("chromium.Chromium"), {}, false, true);
    windows.add(0, kOtherId, kOther, QStringLiteral("xmessage.XMessage"), {}, false, true);
    windows.add(0, kOwnId, QRect(1600, 700, 200, 100), QStringLiteral("Pictoly.Pictoly"), {}, false, true);
  }
  // The pipeline's grab step hands mode 6 over (to the host, which the program wires to the
  // controller); the pointing phase begins.
  void startCapture() {
    pipeline.snapImg(SnapMode::WebPage);
    // The pipeline waits for a timer before its grab step hands mode 6 to the host.
    timers.advance(1000);
    QCOMPARE(host.selectors.last(), SnapMode::WebPage);
    QVERIFY(pipeline.captureInProgress());
    QVERIFY(controller.startPointing());
  }
  // The outline is found among the top-level widgets by its object name; the result is nullptr
  // until one has been created.
  WebPageOutline* outline() const {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("WebPageOutline")) return static_cast<WebPageOutline*>(w);
    return nullptr;
  }
};

}  // namespace

class WebCaptureControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void confirmingOnThePageCapturesItWholeAndGivesTheGateBack() {
    World w;
    // The page is scrolled to 400 first: the capture still covers all 3000 rows, and afterwards
    // the page is back at 400.
    w.page->scrollTo(400);
    w.startCapture();
    QVERIFY(!w.gate.isOpen());
    QVERIFY(w.input.active);
    w.screen.pointer = kView.center();
    // One pointing tick publishes the state, naming the browser's port and the page under the
    // pointer.
    w.timers.advance(80);
    QVERIFY(w.published.last().startsWith("web-pointing "));
    QVERIFY(w.published.last().endsWith(" browser=9222 web=page"));
    emit w.input.confirmed();
    QCoreApplication::processEvents();
    QVERIFY(!w.input.active);
    w.timers.advance(100);
    // "file+ask" means a file output with the name dialog, which is on by default.
    QCOMPARE(w.outputs.calls, QStringList{"file+ask"});  // the name dialog is on by default
    QCOMPARE(w.outputs.last.size(), QSize(800, 3000));
    QCOMPARE(w.outputs.last.pixel(0, 2999), test::FakeWebPage::rowColour(2999));
    QCOMPARE(w.page->top(), 400);
    QVERIFY(w.gate.isOpen());
    QVERIFY(!w.pipeline.captureInProgress());
    QCOMPARE(*w.pipeline.lastCapture().mode, SnapMode::WebPage);
    // The pipeline records the mode and the browser window's id, which a repeat later uses to find
    // the window again.
    QCOMPARE(w.pipeline.lastCapture().handle, quintptr(kBrowserId));
  }

  void theMainWindowStaysOffThePageWhileTheEditorWillOpen_data() {
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("hideWin");
    QTest::addColumn<bool>("visible");
    QTest::newRow("no preview: as it was") << false << false << true;
    QTest::newRow("preview: hidden") << true << false << false;
    QTest::newRow("hidden for every capture") << true << true << false;
  }
  void theMainWindowStaysOffThePageWhileTheEditorWillOpen() {
    QFETCH(bool, preview);
    QFETCH(bool, hideWin);
    QFETCH(bool, visible);
    World w;
    w.app.settings.setBool(keys::WithPreview, !preview);  // stored inverted
    w.app.settings.setBool(keys::HideWin, hideWin);
    QList<bool> shown;
    // The host window's visibility is recorded at each grab, to check that it never changes during
    // the capture.
    w.screen.whenGrabbing = [&w, &shown] { shown.append(w.host.state.visible); };
    w.startCapture();
    w.screen.pointer = kView.center();
    emit w.input.confirmed();
    QCoreApplication::processEvents();
    w.timers.advance(100);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, QList<bool>(shown.size(), visible));
  }

  void balloonsTellHowAndFailuresSayWhy_data() {
    QTest::addColumn<int>("wpStart");
    QTest::addColumn<QString>("expected");
    QTest::newRow("from the top") << 0 << QStringLiteral("·鼠标放置于要进行捕捉的网页上方\r\n·鼠标左键");
    QTest::newRow("from the chosen position")
        << 1 << QStringLiteral("上方\r\n·使用鼠标滚轮/键盘↑↓键选定网页捕捉的起始位置");
  }
  void balloonsTellHowAndFailuresSayWhy() {
    QFETCH(int, wpStart);
    QFETCH(QString, expected);
    World w;
    w.app.settings.setInt(keys::WPStart, wpStart);
    // prepare opens the browser once and says so in a balloon.
    w.controller.prepare();
    QCOMPARE(w.browser.opens, 1);
    QVERIFY(w.host.balloons.last().contains(QStringLiteral("·已为您弹出Chromium浏览器窗口")));
    w.startCapture();
    QVERIFY(w.host.balloons.last().startsWith(QStringLiteral("紫晶鹿截屏选定网页捕捉操作提示|")));
    QVERIFY2(w.host.balloons.last().contains(expected), qPrintable(w.host.balloons.last()));
    // Confirming over the program's own window captures nothing.
    w.screen.pointer = QPoint(1700, 750);
    emit w.input.confirmed();
    QCoreApplication::processEvents();
    w.timers.advance(100);
    QVERIFY(w.outputs.calls.isEmpty());
    QVERIFY(w.host.balloons.last().startsWith(QStringLiteral("紫晶鹿截屏无法完成网页捕捉|")));
    QVERIFY(w.gate.isOpen());
    QVERIFY(!w.pipeline.captureInProgress());
  }

  void escapeAbandonsAndAnotherWindowGivesItsSingleView() {
    World w;
    w.startCapture();
    emit w.input.cancelled();
    QCoreApplication::processEvents();
    w.timers.advance(1000);
    QVERIFY(w.outputs.calls.isEmpty());
    QVERIFY(w.gate.isOpen());
    QVERIFY(!w.pipeline.captureInProgress());
    QVERIFY(!w.input.active);

    w.startCapture();
    // Over a window that has no page, the state reports "web=none" and the capture is that
    // window's own rectangle.
    w.screen.pointer = kOther.center();
    w.timers.advance(80);
    QVERIFY(w.published.last().endsWith(" web=none"));
    emit w.input.confirmed();
    QCoreApplication::processEvents();
    w.timers.advance(100);
    QCOMPARE(w.outputs.last.size(), kOther.size());
    QCOMPARE(w.pipeline.lastCapture().rect, kOther);
  }

  void escapeOrAFailureClosesTheOpenEditor_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc while pointing") << true;
    QTest::newRow("confirmed over the program's own window") << false;
  }
  void escapeOrAFailureClosesTheOpenEditor() {
    QFETCH(bool, escape);
    World w;
    // Keys are stored inverted, so false means the editor opens after the first capture, and it is
    // still open when the second capture starts.
    w.app.settings.setBool(keys::WithPreview, false);  // stored inverted: the editor opens
    w.app.settings.setBool(keys::HideWin, false);      // it stays open when the next capture starts
    w.startCapture();
    w.screen.pointer = kView.center();
    emit w.input.confirmed();
    QCoreApplication::processEvents();
    w.timers.advance(100);
    QVERIFY(w.preview.shown);
    QVERIFY(!w.host.state.visible);

    w.startCapture();
    if (escape) {
      emit w.input.cancelled();
    } else {
      w.screen.pointer = QPoint(1700, 750);
      emit w.input.confirmed();
    }
    QCoreApplication::processEvents();
    w.timers.advance(100);
    QVERIFY(!w.preview.shown);
    QCOMPARE(w.preview.opened.size(), 1);
    // Ending the second capture closes the editor and shows the main window again, as it was
    // before the first capture.
    QVERIFY(w.host.state.visible);  // as it was before the first capture
    QVERIFY(w.gate.isOpen());
    QVERIFY(!w.pipeline.captureInProgress());
  }

  void aPageThatStopsAnsweringSaysSo_data() {
    QTest::addColumn<bool>("hungFirst");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("text");
    const QString busy = QStringLiteral("浏览器没有响应，网页可能正忙，请稍后再试");
    QTest::newRow("busy when confirmed") << true << false << busy;
    QTest::newRow("busy during the capture") << false << false << busy;
    QTest::newRow("tab closed during the capture")
        << false << true << QStringLiteral("在捕捉网页的过程中发生了未知的错误");
  }
  void aPageThatStopsAnsweringSaysSo() {
    QFETCH(bool, hungFirst);
    QFETCH(bool, closed);
    QFETCH(QString, text);
    World w;
    w.startCapture();
    w.screen.pointer = kView.center();
    w.page->hung = hungFirst;
    // The hook makes the page hang or close during the grab; hungFirst makes it hang before the
    // confirmation as well.
    w.screen.whenGrabbing = [&w, closed] { (closed ? w.page->gone : w.page->hung) = true; };
    emit w.input.confirmed();
    QCoreApplication::processEvents();
    w.timers.advance(100);
    QVERIFY(w.outputs.calls.isEmpty());
    QCOMPARE(w.host.balloons.last(), QStringLiteral("紫晶鹿截屏无法完成网页捕捉|") + text);
    QVERIFY(w.gate.isOpen());
    QVERIFY(!w.pipeline.captureInProgress());
  }

  void theOutlineFlashesEvery400MsOrStays_data() {
    QTest::addColumn<int>("flashing");
    QTest::newRow("flashing") << 1;
    QTest::newRow("steady") << 0;
  }
  void theOutlineFlashesEvery400MsOrStays() {
    QFETCH(int, flashing);
    World w;
    w.app.settings.setInt(keys::WebPageSS, flashing);
    w.screen.pointer = kView.center();
    w.startCapture();  // its first tick
    QList<bool> shown;
    for (int i = 0; i < 20; ++i) {
      // The outline is sampled before each 80 ms tick; with flashing on, it is shown for five
      // ticks and hidden for five, 400 ms each.
      shown.append(w.outline() && w.outline()->isVisible());
      w.timers.advance(80);
    }
    QVERIFY(w.outline());
    QCOMPARE(w.outline()->geometry(), kView);
    const QList<bool> flashes{true, true, true, true, true, false, false, false, false, false,
                              true, true, true, true, true, false, false, false, false, false};
    QCOMPARE(shown, flashing ? flashes : QList<bool>(20, true));
    // Off the page, the outline goes.
    w.screen.pointer = kOther.center();
    w.timers.advance(80);
    QVERIFY(!w.outline()->isVisible());
  }

  void aRepeatRetakesTheWindowUnlessItIsMinimised() {
    World w;
    w.startCapture();
    w.screen.pointer = kView.center();
    emit w.input.confirmed();
    QCoreApplication::processEvents();
    w.timers.advance(100);
    QCOMPARE(w.outputs.calls.size(), 1);

    w.pipeline.laspSnapImg();
    w.timers.advance(1000);
    QCOMPARE(w.outputs.calls.size(), 2);
    QCOMPARE(w.outputs.last.size(), QSize(800, 3000));

    // An empty rectangle for the browser's id makes it count as minimised, so the repeat is
    // refused with a balloon and writes nothing.
    w.windows.current.insert(kBrowserId, QRect());  // minimised
    w.pipeline.laspSnapImg();
    w.timers.advance(1000);
    QCOMPARE(w.outputs.calls.size(), 2);
    QVERIFY(w.host.balloons.last().startsWith(QStringLiteral("紫晶鹿截屏无法完成重复最后捕捉|")));
    QVERIFY(w.gate.isOpen());
    QVERIFY(!w.pipeline.captureInProgress());
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(WebCaptureControllerTest)
#include "WebCaptureControllerTest.moc"
