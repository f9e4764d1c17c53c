// Logical and device pixels at the scale factors a desktop runs at, on the two-monitor layouts the
// selectors meet.
#include "common/DevicePixels.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

// Two 1920 x 1080 monitors side by side, the primary one first, at `ratio`. Each screen's logical
// rectangle keeps its device top-left corner.
DevicePixels sideBySide(qreal ratio, bool leftOfPrimary = false) {
  // Logical size is device size divided by the ratio and rounded: 1280 × 720 at 1.5, and 1536 ×
  // 864 at 1.25.
  const QSize logical(qRound(1920 / ratio), qRound(1080 / ratio));
  // The screens' logical rectangles start at device corners (0, 0), (1920, 0) or (-1920, 0), not
  // at scaled positions. At 200%, for example, this leaves a gap between logical x 960 and 1920.
  if (leftOfPrimary)
    return DevicePixels({{QRect(QPoint(0, 0), logical), ratio}, {QRect(QPoint(-1920, 0), logical), ratio}});
  return DevicePixels({{QRect(QPoint(0, 0), logical), ratio}, {QRect(QPoint(1920, 0), logical), ratio}});
}

TEST(DevicePixelsTest, OneToOneWithoutScreens) {
  // With no screens, every conversion is the identity.
  const DevicePixels same;
  EXPECT_EQ(same.toDevice(QPointF(12, 34)), QPoint(12, 34));
  EXPECT_EQ(same.windowGeometry(QRect(-1920, 0, 3840, 1080)), QRect(-1920, 0, 3840, 1080));
  EXPECT_EQ(same.toLogicalGlobal(QPoint(3000, 5)), QPoint(3000, 5));
}

TEST(DevicePixelsTest, InsideAWindowEveryDevicePixelHasItsLogicalPosition) {
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const DevicePixels scale = sideBySide(ratio);
    // A device point converted to logical and back must land on the same device pixel at every
    // ratio.
    for (int x = 0; x < 50; ++x) EXPECT_EQ(scale.toDevice(scale.toLogical(QPoint(x, 2 * x))), QPoint(x, 2 * x));
    // What is repainted for a device rectangle covers it.
    for (const QRect& device : {QRect(3, 3, 1, 1), QRect(1211, 605, 790, 396), QRect(0, 7, 3840, 1)}) {
      const QRect logical = scale.toLogical(device);
      // Scaled back, the logical rectangle must start at or before the device one and end at or
      // after it, so repainting it leaves no device pixel uncovered.
      EXPECT_LE(logical.left() * ratio, device.left());
      EXPECT_LE(logical.top() * ratio, device.top());
      EXPECT_GE((logical.right() + 1) * ratio, device.right() + 1);
      EXPECT_GE((logical.bottom() + 1) * ratio, device.bottom() + 1);
    }
  }
}

TEST(DevicePixelsTest, DesktopPositionsKeepEachScreensCorner) {
  const struct {
    const char* name;
    DevicePixels scale;
    QPoint device;
    QPoint logical;
  } cases[] = {
      {"primary screen at 200%", sideBySide(2), QPoint(1210, 604), QPoint(605, 302)},
      {"second screen at 200%", sideBySide(2), QPoint(2080, 200), QPoint(2000, 100)},
      {"second screen at 150%", sideBySide(1.5), QPoint(3840 - 3, 1080 - 3), QPoint(1920 + 1278, 718)},
      {"screen left of the primary at 200%", sideBySide(2, true), QPoint(-1000, 800), QPoint(-1460, 400)},
      {"unscaled", sideBySide(1), QPoint(2500, 700), QPoint(2500, 700)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Within a screen, logical = corner + (device − corner) / ratio. On the second screen at 200%,
    // 1920 + (2080 − 1920) / 2 = 2000 and 200 / 2 = 100. At 150%, 1920 + 1917 / 1.5 = 3198 and
    // 1077 / 1.5 = 718.
    EXPECT_EQ(c.scale.toLogicalGlobal(c.device), c.logical);
    EXPECT_EQ(c.scale.toDeviceGlobal(c.logical), c.device);
  }
}

TEST(DevicePixelsTest, WindowsLieOnTheirDeviceRectangle) {
  const struct {
    const char* name;
    DevicePixels scale;
    QRect device;
    QRect logical;
  } cases[] = {
      {"whole desktop at 200%", sideBySide(2), QRect(0, 0, 3840, 1080), QRect(0, 0, 1920, 540)},
      {"whole desktop at 150%", sideBySide(1.5), QRect(0, 0, 3840, 1080), QRect(0, 0, 2560, 720)},
      // Its centre is on the primary screen, whose corner (0, 0) takes -960 back to -1920.
      {"whole desktop left of the primary", sideBySide(2, true), QRect(-1920, 0, 3840, 1080),
       QRect(-960, 0, 1920, 540)},
      {"panel on the second screen", sideBySide(2), QRect(3000, 100, 452, 674), QRect(2460, 50, 226, 337)},
      {"panel on the primary screen", sideBySide(1.5), QRect(300, 150, 339, 506), QRect(200, 100, 226, 337)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The window is scaled around the corner of the screen holding its centre. The panel at (3000,
    // 100) on the second screen at 200% starts at 1920 + 1080 / 2 = 2460, top 50, with size 452 /
    // 2 × 674 / 2 = 226 × 337.
    EXPECT_EQ(c.scale.windowGeometry(c.device), c.logical);
  }
}

}  // namespace
