// Waiting for a hidden window of ours to leave the screen, on the test program's X desktop (see
// X11ScreenSourceTest): when the watch reports it gone, the screen shows neither the window nor the
// frame openbox put around it.
#include "XTestDesktop.h"
#include "platform/x11/X11ScreenSource.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QWidget>

#include <csignal>

using namespace pictoly;
using pictoly::test::waitUntil;

namespace {

constexpr QRgb kRoot = qRgb(0, 160, 0);

// The pixels of `image` that are not the root's colour.
int notRoot(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) != (kRoot & 0xffffff);
  return count;
}

class X11OffScreenWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qobject_cast<QApplication*>(qApp)) GTEST_SKIP() << "no X desktop";
    source = X11ScreenSource::create();
    ASSERT_TRUE(source);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t pixel = kRoot & 0xffffff;
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    QGuiApplication::sync();
  }

  std::unique_ptr<X11ScreenSource> source;
};

TEST_F(X11OffScreenWatchTest, ReportsAHiddenWindowGoneOnceTheScreenShowsNeitherItNorItsFrame) {
  for (const bool managed : {true, false}) {
    SCOPED_TRACE(managed ? "framed by openbox" : "unmanaged");
    QWidget window(nullptr,
                   managed ? Qt::Window : Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(255, 0, 255)));
    window.setGeometry(300, 200, 400, 300);
    window.show();
    // On the screen, with its frame when openbox manages it.
    ASSERT_TRUE(waitUntil([&] {
      QCoreApplication::processEvents();
      QGuiApplication::sync();
      const QRect area = window.frameGeometry();
      return (!managed || area != window.geometry()) && notRoot(source->grab(area)) == area.width() * area.height();
    }));
    const QRect area = window.frameGeometry();

    bool gone = false;
    int shownAtReport = -1;
    // Openbox held up: the frame stays on the screen until it goes on.
    const pid_t windowManager = pictoly::test::XTestDesktop::windowManager();
    ASSERT_GT(windowManager, 0);
    kill(windowManager, SIGSTOP);
    window.hide();
    std::unique_ptr<OffScreenWatch> watch = source->whenOffScreen(window.winId(), [&] {
      gone = true;
      shownAtReport = notRoot(source->grab(area));
    });
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      QGuiApplication::sync();
    }
    const bool goneWhileHeldUp = gone;
    kill(windowManager, SIGCONT);
    EXPECT_EQ(goneWhileHeldUp, !managed);
    EXPECT_TRUE(waitUntil([&] {
      QCoreApplication::processEvents();
      return gone;
    }));
    EXPECT_EQ(shownAtReport, 0);
    if (!managed) {
      EXPECT_FALSE(watch);  // our own unmap is done once the server answers
    }
  }
}

}  // namespace
