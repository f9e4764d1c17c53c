// The X11 screen source against a real X server: Xvfb 3840x1080 split into two monitors, openbox.
#include "XTestDesktop.h"
#include "capture/QtGeometryPrinters.h"
#include "capture/ScreenGrabber.h"
#include "platform/DesktopBackdrop.h"
#include "platform/x11/X11ScreenSource.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QRegularExpression>
#include <QWindow>
#include <cstdlib>
#include <memory>

using namespace pictoly;
using pictoly::test::waitUntil;
using pictoly::test::XTestDesktop;

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 1080;

// Each pixel's colour is worked out from its own coordinates, so a grab can be checked without
// keeping the picture. Blue holds the high bits of x in its low nibble and those of y in its high
// nibble, so pixels 256 apart still differ. Example: (300, 5) gives red 44, green 5 and blue 1.
QRgb patternAt(int x, int y) {
  return qRgb(x & 0xff, y & 0xff, ((x >> 8) | (y >> 8) << 4) & 0xff);
}

// The X desktop and the Qt application on it, shared by all tests of this program.
class XDesktopEnvironment : public ::testing::Environment {
 public:
  // argc is kept by reference because QApplication needs the argc it was given to stay valid for
  // its whole life; main's own argc does.
  XDesktopEnvironment(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

  // Missing tools and a server that would not start are only recorded here. Each fixture then
  // skips or fails on them, so a missing tool skips the tests rather than failing them.
  void SetUp() override {
    const QStringList missing = XTestDesktop::missingTools();
    if (!missing.isEmpty()) {
      skipReason = "X test tools missing: " + missing.join(QStringLiteral(", ")).toStdString();
      return;
    }
    QString error;
    if (!desktop.start(QSize(kWidth, kHeight), &error)) {
      failure = error.toStdString();
      return;
    }
    // These variables must be set before the QApplication is built, because Qt picks its platform
    // and display when it is constructed; set later, it would not open the test server.
    setenv("DISPLAY", desktop.display().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", desktop.home().toLocal8Bit().constData(), 1);
    app = std::make_unique<QApplication>(m_argc, m_argv);
  }

  // The application goes first, so that Qt closes its connection while the server is still
  // running.
  void TearDown() override {
    app.reset();
    desktop.stop();
  }

  // These are static so that fixtures can reach them without a pointer to the environment. An
  // empty skipReason and an empty failure mean the desktop is ready.
  static inline XTestDesktop desktop;
  static inline std::unique_ptr<QGuiApplication> app;
  static inline std::string skipReason;
  static inline std::string failure;

 private:
  int& m_argc;
  char** m_argv;
};

// A second connection to the test server for setting the scene, so that the source under test only
// ever reads.
class X11ScreenSourceTest : public ::testing::Test {
 protected:
  // The skip is checked before the failure, so missing tools never count as a failed test.
  void SetUp() override {
    if (!XDesktopEnvironment::skipReason.empty()) GTEST_SKIP() << XDesktopEnvironment::skipReason;
    ASSERT_TRUE(XDesktopEnvironment::failure.empty()) << XDesktopEnvironment::failure;
    ASSERT_TRUE(XDesktopEnvironment::app);
    m_c = xcb_connect(XDesktopEnvironment::desktop.display().toLocal8Bit().constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(m_c), 0);
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    // Each test gets a fresh source. X11Grab replaces it with one that is forced to use a given
    // grab method.
    source = X11ScreenSource::create();
    ASSERT_TRUE(source);
  }

  // The window is destroyed and the sync waits for it, so that no window of this test is left on
  // the server for the next test.
  void TearDown() override {
    if (m_window) xcb_destroy_window(m_c, m_window);
    if (m_c) {
      sync();
      xcb_disconnect(m_c);
    }
  }

  // A round trip: the GetInputFocus reply comes only after the server has handled every earlier
  // request on this connection, so once it returns the scene is in place. The reply itself is
  // freed unread.
  void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

  // Makes the root background the test pattern.
  void paintRootPattern() {
    // The pattern goes into a depth-24 pixmap the size of the screen, which then becomes the
    // root's background. Under the X protocol the pixmap and GC can be freed once set, and the
    // root keeps its background.
    const xcb_pixmap_t pixmap = xcb_generate_id(m_c);
    xcb_create_pixmap(m_c, 24, pixmap, m_screen->root, kWidth, kHeight);
    const xcb_gcontext_t gc = xcb_generate_id(m_c);
    xcb_create_gc(m_c, gc, pixmap, 0, nullptr);
    // The pixels are uploaded in bands of 32 rows (3840 × 32 × 4 = 491520 bytes each), which keeps
    // each PutImage request small. The last band starts at row 1056.
    constexpr int kRows = 32;
    std::vector<uint32_t> band(size_t(kWidth) * kRows);
    for (int top = 0; top < kHeight; top += kRows) {
      for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kWidth; ++x) band[size_t(y) * kWidth + x] = patternAt(x, top + y) & 0xffffff;
      xcb_put_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, kWidth, kRows, 0, static_cast<int16_t>(top), 0, 24,
                    static_cast<uint32_t>(band.size() * 4), reinterpret_cast<const uint8_t*>(band.data()));
    }
    xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_BACK_PIXMAP, &pixmap);
    // Under the X protocol, a width and height of 0 in ClearArea reach to the window's edges, so
    // the whole root repaints with the new background.
    xcb_clear_area(m_c, 0, m_screen->root, 0, 0, 0, 0);
    xcb_free_gc(m_c, gc);
    xcb_free_pixmap(m_c, pixmap);
    sync();
  }

  // A managed top-level window of one colour; waits until openbox has made it the active window.
  void openWindow(QRect rect, uint32_t colour) {
    // Openbox reparents and activates the window on its own time. The wait below holds until
    // xdotool sees it as active and xprop sees frame extents, and only then are frame checks
    // meaningful.
    m_window = xcb_generate_id(m_c);
    const uint32_t values[] = {colour};
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_screen->root, static_cast<int16_t>(rect.x()),
                      static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                      XCB_CW_BACK_PIXEL, values);
    // sizeof title - 1 leaves out the terminating NUL.
    const char title[] = "pictoly grab test";
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1,
                        title);
    xcb_map_window(m_c, m_window);
    sync();
    ASSERT_TRUE(waitUntil([&] { return toolActiveWindow() == m_window && !toolFrameExtents().isNull(); }))
        << "openbox did not activate the test window";
  }

  // An unmanaged window, mapped at once.
  void openOverrideRedirectWindow(QRect rect) {
    m_window = xcb_generate_id(m_c);
    // Values follow the bit order of the mask: the background pixel first, then override-redirect.
    // Override-redirect means openbox neither frames nor moves the window, so it shows at once.
    const uint32_t values[] = {m_screen->black_pixel, 1};
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_screen->root, static_cast<int16_t>(rect.x()),
                      static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_c, m_window);
    sync();
  }

  quint32 toolActiveWindow() const {
    // toUInt gives 0 when xdotool prints nothing usable, and 0 matches no test window.
    return XDesktopEnvironment::desktop.run({"xdotool", "getactivewindow"}).output.trimmed().toUInt();
  }

  // The client rectangle in root coordinates as xwininfo reports it. (xdotool 3.20160805's
  // getwindowgeometry adds the client's offset inside its frame to the position, so it is not used.)
  QRect toolGeometry(quint32 window) const {
    // A label that is missing reads as -99999, so a failed xwininfo call yields a rectangle that
    // cannot equal any expected one.
    const QString out = XDesktopEnvironment::desktop.run({"xwininfo", "-id", QString::number(window)}).output;
    auto value = [&](const char* label) {
      const auto m = QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)")).match(out);
      return m.hasMatch() ? m.captured(1).toInt() : -99999;
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
  }

  // Left, right, top, bottom as xprop reports them; a null rect when there are none.
  QRect toolFrameExtents() const {
    const QString out =
        XDesktopEnvironment::desktop.run({"xprop", "-id", QString::number(m_window), "_NET_FRAME_EXTENTS"}).output;
    // The extents are packed into a QRect made from two points: left() is the left extent, top()
    // the top, right() the right and bottom() the bottom. Extents of 0, 0, 0, 0 still make a 1×1
    // rect rather than a null one, so they count as present.
    const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(out);
    if (!m.hasMatch()) return {};
    return QRect(QPoint(m.captured(1).toInt(), m.captured(3).toInt()),
                 QPoint(m.captured(2).toInt(), m.captured(4).toInt()));
  }

  // The client rectangle is grown by the extents. Example: a client at (300, 200, 400, 250) with
  // extents 2, 2, 20, 2 gives a frame at (298, 180, 404, 272).
  QRect toolFrame() const {
    const QRect e = toolFrameExtents();
    return toolGeometry(m_window).adjusted(-e.left(), -e.top(), e.right(), e.bottom());
  }

  // The ASSERTs inside this helper only leave the helper. They stop the check at the first wrong
  // pixel, but the calling test keeps going.
  void expectPattern(const QImage& image, QRect area) {
    ASSERT_EQ(image.size(), area.size());
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    const QRect root(0, 0, kWidth, kHeight);
    for (int y = 0; y < area.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < area.width(); ++x) {
        const QPoint p = area.topLeft() + QPoint(x, y);
        // Pixels outside the root are expected to be black. For example, area (-10, -10, 20, 20)
        // has 300 of its 400 pixels at negative coordinates.
        const QRgb want = root.contains(p) ? patternAt(p.x(), p.y()) : qRgb(0, 0, 0);
        ASSERT_EQ(line[x], want) << "at " << p.x() << "," << p.y() << " of " << area.width() << "x" << area.height();
      }
    }
  }

  xcb_connection_t* m_c = nullptr;
  xcb_screen_t* m_screen = nullptr;
  xcb_window_t m_window = 0;
  std::unique_ptr<X11ScreenSource> source;
};

TEST_F(X11ScreenSourceTest, MonitorsAndPrimaryReadBack) {
  const QList<MonitorInfo> monitors = source->monitors();
  ASSERT_EQ(monitors.size(), 2);
  // Monitor order is not assumed; the monitors are told apart by name.
  const MonitorInfo& left = monitors[0].name == QLatin1String("LEFT") ? monitors[0] : monitors[1];
  const MonitorInfo& right = monitors[0].name == QLatin1String("LEFT") ? monitors[1] : monitors[0];
  EXPECT_EQ(left.name, QStringLiteral("LEFT"));
  EXPECT_EQ(left.geometry, QRect(0, 0, 1920, 1080));
  EXPECT_TRUE(left.primary);
  EXPECT_EQ(right.name, QStringLiteral("RIGHT"));
  EXPECT_EQ(right.geometry, QRect(1920, 0, 1920, 1080));
  EXPECT_FALSE(right.primary);
  EXPECT_NE(left.handle, right.handle);

  const MonitorTable table(monitors);
  EXPECT_EQ(table.desktopBox(), QRect(0, 0, kWidth, kHeight));
  EXPECT_EQ(table.primaryRect(), QRect(0, 0, 1920, 1080));
}

class X11Grab : public X11ScreenSourceTest, public ::testing::WithParamInterface<X11ScreenSource::GrabMethod> {};

TEST_P(X11Grab, PixelsMatchTheScreenExactly) {
  // The ASSERT makes sure the source did not quietly fall back to another method than the one
  // asked for.
  source = X11ScreenSource::create(GetParam());
  ASSERT_EQ(source->grabMethod(), GetParam()) << "MIT-SHM should work against a local Xvfb";
  paintRootPattern();
  // Small, then the whole screen (the segment grows), then small again (it is reused).
  for (const QRect area : {QRect(5, 7, 1, 1), QRect(1900, 500, 40, 30), QRect(0, 0, kWidth, kHeight),
                           QRect(1, 2, 333, 17), QRect(3800, 1000, 100, 100), QRect(-10, -10, 20, 20)}) {
    // The areas include one crossing the right and bottom edges, (3800, 1000), and one crossing
    // the top-left, (-10, -10).
    SCOPED_TRACE(testing::Message() << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
    expectPattern(source->grab(area), area);
  }
  // An area lying wholly off the screen still yields an image, and it is black.
  EXPECT_EQ(source->grab(QRect(5000, 0, 10, 10)).pixel(3, 3), qRgb(0, 0, 0));
  EXPECT_TRUE(source->grab(QRect()).isNull());

  // The grabs of the capture engine on the real screen.
  ScreenGrabber grabber(*source);
  const MonitorTable table = grabber.monitorTable();
  const Grab desktop = grabber.grabDesktop(table);
  expectPattern(desktop.image, desktop.area);
  EXPECT_EQ(desktop.area, QRect(0, 0, kWidth, kHeight));
  // The given rectangle lies in the right monitor, and the grab covers that whole monitor.
  const Grab right = grabber.grabWholeScreen(table, 0, QRect(2500, 100, 300, 200));
  EXPECT_EQ(right.area, QRect(1920, 0, 1920, 1080));
  expectPattern(right.image, right.area);
}

// The name generator turns each parameter into a readable test name.
INSTANTIATE_TEST_SUITE_P(Methods, X11Grab,
                         ::testing::Values(X11ScreenSource::GrabMethod::SharedMemory,
                                           X11ScreenSource::GrabMethod::GetImage),
                         [](const auto& info) {
                           return info.param == X11ScreenSource::GrabMethod::SharedMemory ? "SharedMemory" : "GetImage";
                         });

TEST_F(X11ScreenSourceTest, CursorImageAndPointer) {
  ASSERT_EQ(XDesktopEnvironment::desktop.run({"xdotool", "mousemove", "2100", "300"}).exitCode, 0);
  // xdotool moves the pointer on a connection of its own, so the source may see the new position
  // only after a while; hence the wait.
  ASSERT_TRUE(waitUntil([&] { return source->pointerPosition() == QPoint(2100, 300); }));
  const std::optional<CursorImage> cursor = source->cursor();
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->position, QPoint(2100, 300));
  ASSERT_FALSE(cursor->image.isNull());
  EXPECT_EQ(cursor->image.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_TRUE(QRect(QPoint(0, 0), cursor->image.size()).contains(cursor->hotSpot))
      << cursor->hotSpot.x() << "," << cursor->hotSpot.y();
  int opaque = 0;
  for (int y = 0; y < cursor->image.height(); ++y) {
    for (int x = 0; x < cursor->image.width(); ++x) {
      const QRgb p = cursor->image.pixel(x, y);
      opaque += qAlpha(p) == 255;
      // Premultiplied: no channel above its alpha.
      ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p)) << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 0);

  // Drawn into a grab of the right monitor, the cursor's opaque pixels land at pointer - hot spot.
  ScreenGrabber grabber(*source);
  // The fill colour is the background. Only fully opaque cursor pixels are compared, because
  // translucent ones blend with it.
  Grab grab{QImage(1920, 1080, QImage::Format_RGB32), QRect(1920, 0, 1920, 1080)};
  grab.image.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(grabber.drawCursor(grab));
  // The pointer at root x 2100 is x 180 in an image of the right monitor, which starts at 1920.
  // The cursor image sits its hot spot further up and to the left.
  const QPoint topLeft = QPoint(2100 - 1920, 300) - cursor->hotSpot;
  for (int y = 0; y < cursor->image.height(); ++y) {
    for (int x = 0; x < cursor->image.width(); ++x) {
      if (qAlpha(cursor->image.pixel(x, y)) == 255) {
        ASSERT_EQ(grab.image.pixel(topLeft + QPoint(x, y)), cursor->image.pixel(x, y)) << x << "," << y;
      }
    }
  }
}

// The selectors move the pointer by single screen pixels, which logical positions cannot all name.
TEST_F(X11ScreenSourceTest, PointerMovesToTheScreenPixelAsked) {
  // The targets include the screen's last column and last row, and the first column of the right
  // monitor.
  for (const QPoint& to : {QPoint(1211, 401), QPoint(3839, 0), QPoint(1920, 1079)}) {
    source->movePointer(to);
    EXPECT_EQ(source->pointerPosition(), to);
    // xdotool reads the position on its own connection, which checks that the server really moved
    // the pointer, not just the source's view of it.
    const QString where = XDesktopEnvironment::desktop.run({"xdotool", "getmouselocation"}).output;
    EXPECT_TRUE(where.startsWith(QStringLiteral("x:%1 y:%2 ").arg(to.x()).arg(to.y()))) << where.toStdString();
  }
}

TEST_F(X11ScreenSourceTest, ActiveWindowFrameAsTheToolsSeeIt) {
  openWindow(QRect(300, 200, 400, 250), 0xd02040);
  const std::optional<WindowFrame> active = source->activeWindow();
  ASSERT_TRUE(active);
  EXPECT_EQ(active->window, m_window);
  EXPECT_TRUE(active->viewable);
  const QRect frame = toolFrame();
  EXPECT_EQ(active->frame, frame);
  EXPECT_GT(frame.width(), 400);  // openbox gave it a frame

  ScreenGrabber grabber(*source);
  const Grab grab = grabber.grabActiveWindow(grabber.monitorTable());
  EXPECT_EQ(grab.area, frame);
  const QRect client = toolGeometry(m_window);
  // The client's centre in root coordinates becomes a pixel of the grab once the frame's origin is
  // subtracted.
  EXPECT_EQ(grab.image.pixel(client.center() - frame.topLeft()), qRgb(0xd0, 0x20, 0x40));
  EXPECT_EQ(grab.image, source->grab(frame));

  // Without frame extents the window's own rectangle counts.
  xcb_intern_atom_reply_t* extents =
      xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, 18, "_NET_FRAME_EXTENTS"), nullptr);
  ASSERT_TRUE(extents);
  xcb_delete_property(m_c, m_window, extents->atom);
  std::free(extents);
  sync();
  EXPECT_EQ(source->activeWindow()->frame, client);
}

TEST_F(X11ScreenSourceTest, WindowHalfOffScreenGivesItsVisiblePart) {
  paintRootPattern();
  openWindow(QRect(300, 200, 400, 250), 0x20a040);
  ASSERT_EQ(
      XDesktopEnvironment::desktop.run({"xdotool", "windowmove", QString::number(m_window), "-200", "300"}).exitCode,
      0);
  ASSERT_TRUE(waitUntil([&] { return toolGeometry(m_window).x() < 0; })) << "the window did not move";
  const QRect frame = toolFrame();
  ASSERT_EQ(source->activeWindow()->frame, frame);
  // With the client moved to x -200, root x 0 is still inside the client. That is why column 0 of
  // the grab, at mid-height, has the window's colour.
  const QRect visible = frame.intersected(QRect(0, 0, kWidth, kHeight));
  ASSERT_LT(visible.width(), frame.width());

  ScreenGrabber grabber(*source);
  const Grab grab = grabber.grabActiveWindow(grabber.monitorTable());
  EXPECT_EQ(grab.area, visible);
  EXPECT_EQ(grab.image.size(), visible.size());
  EXPECT_EQ(grab.image.pixel(0, grab.image.height() / 2), qRgb(0x20, 0xa0, 0x40));
  EXPECT_EQ(grab.image, source->grab(visible));
}

// Bitwise NOT of colour XOR pixel, with alpha forced opaque. A black mark inverts the pixel below
// it, and a white mark leaves it as it was.
QRgb notXor(QRgb colour, QRgb pixel) {
  return 0xff000000u | ~(colour ^ pixel);
}

// Shaded: each channel about half of what is below.
bool halfAsBright(QRgb shown, QRgb below) {
  // Example: a channel of 255 below passes with 127 or 128 shown (254 and 256 are within 2 of
  // 255), but not with 126.
  const auto half = [](int shownChannel, int belowChannel) { return std::abs(2 * shownChannel - belowChannel) <= 2; };
  return half(qRed(shown), qRed(below)) && half(qGreen(shown), qGreen(below)) && half(qBlue(shown), qBlue(below));
}

// The backdrop shows the picture it was made from, not the live screen (the last grab as it is, or
// a grab drawn on since); draws, shades and wipes marks on the server; and reports what the server repainted
// from the picture on its own.
TEST_F(X11ScreenSourceTest, BackdropShowsTheFrozenDesktop) {
  const QRect root(0, 0, kWidth, kHeight);
  for (const bool drawnOn : {false, true}) {
    SCOPED_TRACE(drawnOn ? "drawn on since the grab" : "the last grab");
    paintRootPattern();
    QImage frozen = source->grab(root);
    // Filled this way, the picture no longer matches the screen, so a backdrop that grabbed the
    // live screen again would show up.
    if (drawnOn) frozen.fill(qRgb(30, 60, 90));
    std::unique_ptr<DesktopBackdrop> backdrop = source->backdrop(frozen);
    ASSERT_TRUE(backdrop) << "Xvfb makes shared-memory pixmaps";
    // The root turns white under the backdrop, so any pixel the backdrop fails to cover would
    // differ from the frozen picture.
    xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_BACK_PIXEL, &m_screen->white_pixel);
    xcb_clear_area(m_c, 0, m_screen->root, 0, 0, 0, 0);
    sync();

    QWindow window;
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window.setGeometry(root);
    window.create();
    // The backdrop is attached before the window is shown, so that the first exposure is already
    // painted from the picture.
    ASSERT_TRUE(backdrop->attachTo(window.winId()));
    QRegion repainted;
    backdrop->onRepainted([&repainted](const QRegion& region) { repainted += region; });
    window.show();
    const auto repaintedOver = [&repainted](const QRect& rect) {
      return waitUntil([&] {
        QCoreApplication::processEvents();
        return repainted.contains(rect);
      });
    };
    // The wait holds until the reported regions add up to the whole root, which means the server
    // has painted all of the picture.
    ASSERT_TRUE(repaintedOver(root));
    EXPECT_EQ(source->grab(root), frozen);

    const QRect marks(0, 0, 40, 20);
    backdrop->fillNotXor(QRect(10, 10, 5, 5), qRgb(0, 0, 0));
    backdrop->fillNotXor(QRect(30, 10, 5, 5), qRgb(255, 0, 0));
    backdrop->flush();
    const QImage marked = source->grab(marks);
    EXPECT_EQ(marked.pixel(12, 12), notXor(qRgb(0, 0, 0), frozen.pixel(12, 12)));
    EXPECT_EQ(marked.pixel(32, 12), notXor(qRgb(255, 0, 0), frozen.pixel(32, 12)));
    // The gap between the two marks shows that each mark touched only its own rectangle.
    EXPECT_EQ(marked.pixel(20, 12), frozen.pixel(20, 12));
    backdrop->restore(QRegion(marks));
    backdrop->fill(QRect(10, 10, 5, 5), qRgb(255, 255, 255));
    backdrop->shade(QRect(30, 10, 5, 5));
    backdrop->flush();
    const QImage drawn = source->grab(marks);
    EXPECT_EQ(drawn.pixel(12, 12), qRgb(255, 255, 255));
    EXPECT_TRUE(halfAsBright(drawn.pixel(32, 12), frozen.pixel(32, 12)))
        << std::hex << drawn.pixel(32, 12) << " over " << frozen.pixel(32, 12);
    EXPECT_EQ(drawn.pixel(20, 12), frozen.pixel(20, 12));
    backdrop->restore(QRegion(marks));
    backdrop->flush();
    EXPECT_EQ(source->grab(marks), frozen.copy(marks));

    // Another window over it, gone again.
    repainted = QRegion();
    const QRect cover(200, 200, 50, 40);
    openOverrideRedirectWindow(cover);
    xcb_destroy_window(m_c, m_window);
    // Zeroed so that TearDown does not destroy the same window a second time.
    m_window = 0;
    sync();
    ASSERT_TRUE(repaintedOver(cover));
    EXPECT_EQ(source->grab(cover), frozen.copy(cover));
  }
}

}  // namespace

// InitGoogleTest removes gtest's own flags from argc and argv first, so QApplication sees only the
// rest. gtest owns the environment, and its SetUp runs before any test.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new XDesktopEnvironment(argc, argv));
  return RUN_ALL_TESTS();
}
