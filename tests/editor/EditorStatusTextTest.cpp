/*
 * Tests the text of the editor's status-bar panes. The size pane shows the image size with a "16M"
 * suffix, and the zoom pane shows the zoom as a percentage. The pointer pane, built from a
 * PointerPaneState, shows the pointer's image coordinates, a frame's origin and size clipped to
 * the image, or the whole image when neither applies.
 */
#include <gtest/gtest.h>

#include "editor/EditorStatusText.h"

namespace pictoly {
namespace {

TEST(EditorStatusTextTest, SizeAndZoomPanes) {
  // The "16M" suffix follows the width and height.
  EXPECT_EQ(sizePaneText({800, 600}), QStringLiteral("800×600×16M"));
  EXPECT_EQ(zoomPaneText(100), QStringLiteral("100%"));
  EXPECT_EQ(zoomPaneText(33), QStringLiteral("33%"));
}

struct PointerCase {
  const char* name;
  PointerPaneState state;
  const char* text;
};

class PointerPaneTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerPaneTest, Text) {
  // The state fields are, in order: image size, pointer, frame and two flags. With a frame, the
  // pointer is shown only when it lies elsewhere on the image.
  EXPECT_EQ(pointerPaneText(GetParam().state), QString::fromUtf8(GetParam().text));
}

// Frames are clipped to this size: (-10,-5,30,40) leaves 0,0 20×35, and (790,590,30,40) leaves
// 790,590 10×10.
const QSize kImage(800, 600);

INSTANTIATE_TEST_SUITE_P(
    Panes, PointerPaneTest,
    ::testing::Values(
        PointerCase{"pointerOverImage", {kImage, QPoint(12, 34), std::nullopt, false, false}, "12,34"},
        PointerCase{"pointerAway", {kImage, std::nullopt, std::nullopt, false, false}, "0,0 800×600"},
        PointerCase{"frameWithPointerAway", {kImage, std::nullopt, QRect(10, 20, 30, 40), false, false}, "10,20 30×40"},
        PointerCase{
            "frameWithPointerOverIt", {kImage, QPoint(15, 25), QRect(10, 20, 30, 40), true, false}, "10,20 30×40"},
        PointerCase{"frameWhileDrawingIt", {kImage, QPoint(5, 5), QRect(10, 20, 30, 40), false, true}, "10,20 30×40"},
        PointerCase{"frameWithPointerElsewhereOnImage",
                    {kImage, QPoint(500, 400), QRect(10, 20, 30, 40), false, false},
                    "500,400"},
        PointerCase{"frameOverTheTopLeft", {kImage, std::nullopt, QRect(-10, -5, 30, 40), false, false}, "0,0 20×35"},
        PointerCase{
            "frameOverTheBottomRight", {kImage, std::nullopt, QRect(790, 590, 30, 40), false, false}, "790,590 10×10"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pictoly
