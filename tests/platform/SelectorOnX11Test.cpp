// The region selector on the test program's X desktop (see X11ScreenSourceTest), read back from the
// screen: the server shows the frozen desktop, shades it outside the selection and frames the
// selection; the size label is a window of its own beside the pointer.
#include "XTestDesktop.h"
#include "core/TimerSource.h"
#include "platform/x11/X11ScreenSource.h"
#include "selector/RectFrm.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdlib>

using namespace pictoly;
using pictoly::test::waitUntil;

namespace {

const QRect kDesktop(0, 0, 3840, 1080);
constexpr QRgb kLabelBackground = qRgb(32, 32, 32);

struct SettingsWorld {
  QtTimerSource timers;  // the grab waits for the window on a real server
  QTemporaryDir dir;
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
  SettingsWorld() { settings.loadAtStartup(); }
};

// White up to x 1000, black up to 2000, fine stripes beyond: a selection across the first boundary
// has one edge on white and one on black.
QImage frozenPicture() {
  QImage image(kDesktop.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[x] = x < 1000 ? qRgb(255, 255, 255) : x < 2000 ? qRgb(0, 0, 0) : qRgb((x * 7) & 255, (y * 5) & 255, 200);
  }
  return image;
}

bool halfAsBright(QRgb shown, QRgb below) {
  const auto half = [](int shownChannel, int belowChannel) { return std::abs(2 * shownChannel - belowChannel) <= 2; };
  return half(qRed(shown), qRed(below)) && half(qGreen(shown), qGreen(below)) && half(qBlue(shown), qBlue(below));
}

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

class SelectorOnX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qobject_cast<QApplication*>(qApp)) GTEST_SKIP() << "no X desktop";
    source = X11ScreenSource::create();
    ASSERT_TRUE(source);
  }

  // Until the screen shows what `holds` wants in `area`.
  template <typename Holds>
  bool screenShows(const QRect& area, Holds holds) {
    return waitUntil([&] {
      QCoreApplication::processEvents();
      QGuiApplication::sync();
      return holds(source->grab(area));
    });
  }

  SettingsWorld world;
  std::unique_ptr<X11ScreenSource> source;
};

TEST_F(SelectorOnX11Test, SelectionFramedShadedAndSizedOnTheScreen) {
  const QImage frozen = frozenPicture();
  std::unique_ptr<DesktopBackdrop> backdrop = source->backdrop(frozen);
  ASSERT_TRUE(backdrop) << "Xvfb makes shared-memory pixmaps";
  RectFrm frm(world.settings, world.timers, frozen, kDesktop, SnapMode::Region, nullptr, std::move(backdrop));
  ASSERT_TRUE(frm.onBackdrop());
  frm.show();
  ASSERT_TRUE(waitUntil([&] {
    QCoreApplication::processEvents();
    return frm.windowHandle() && frm.windowHandle()->isExposed();
  }));
  send(&frm, QEvent::MouseMove, QPoint(900, 300));
  send(&frm, QEvent::MouseButtonPress, QPoint(900, 300), Qt::LeftButton);
  send(&frm, QEvent::MouseButtonRelease, QPoint(900, 300), Qt::LeftButton);
  send(&frm, QEvent::MouseMove, QPoint(1099, 499));

  // Left edge over white, right edge over black: one of the two tones stands out on each.
  const QRect area(800, 200, 400, 400);
  const auto at = [&area](const QImage& shot, int x, int y) { return shot.pixel(x - area.x(), y - area.y()); };
  EXPECT_TRUE(screenShows(area, [&](const QImage& shot) {
    return at(shot, 899, 400) == qRgb(255, 255, 255) && at(shot, 898, 400) == qRgb(0, 0, 0) &&
           at(shot, 1100, 400) == qRgb(255, 255, 255) && at(shot, 1101, 400) == qRgb(0, 0, 0);
  })) << "the frame";
  const QImage shot = source->grab(area);
  for (const QPoint& inside : {QPoint(900, 300), QPoint(950, 400), QPoint(1050, 400), QPoint(1099, 499)})
    EXPECT_EQ(at(shot, inside.x(), inside.y()), frozen.pixel(inside)) << inside.x() << "," << inside.y();
  EXPECT_TRUE(halfAsBright(at(shot, 850, 400), frozen.pixel(850, 400))) << "shaded white";
  EXPECT_EQ(at(shot, 1150, 400), qRgb(0, 0, 0)) << "shaded black";
  const QImage far = source->grab(QRect(2500, 700, 1, 1));
  EXPECT_TRUE(halfAsBright(far.pixel(0, 0), frozen.pixel(2500, 700))) << "shaded stripes";

  // The size label stays on the screen and clear of the pointer, near the corners too.
  auto* label = frm.findChild<QLabel*>(QStringLiteral("SizeTip"));
  ASSERT_TRUE(label);
  for (const QPoint& pointer : {QPoint(1099, 499), QPoint(3839, 1079), QPoint(0, 0), QPoint(3839, 0)}) {
    send(&frm, QEvent::MouseMove, pointer);
    const QString where = QStringLiteral("%1,%2").arg(pointer.x()).arg(pointer.y());
    ASSERT_TRUE(label->isVisible()) << where.toStdString();
    const QRect placed = label->geometry();
    EXPECT_TRUE(kDesktop.contains(placed)) << where.toStdString();
    EXPECT_FALSE(placed.adjusted(-8, -8, 8, 8).contains(pointer)) << where.toStdString();
    EXPECT_TRUE(screenShows(QRect(placed.topLeft() + QPoint(2, 2), QSize(1, 1)),
                            [](const QImage& dot) { return dot.pixel(0, 0) == kLabelBackground; }))
        << "the label on the screen at " << where.toStdString();
  }
  send(&frm, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::RightButton);
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(screenShows(area, [&](const QImage& again) { return at(again, 850, 400) == qRgb(255, 255, 255); }))
      << "the shade gone with the selection";
}

}  // namespace
