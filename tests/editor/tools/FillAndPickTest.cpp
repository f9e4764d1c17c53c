/*
 * Tests the flood fill, the fill tool, the highlight tool and the eyedropper on small pictures
 * parsed from text and on larger generated images. floodFill is compared either with a
 * hand-written expected picture or with a plain breadth-first fill. Its returned rectangle is
 * compared with the bounding box of the changed pixels. The tool tests go through a ToolWorld and
 * check the colour each mouse button uses, the number of states committed to the canvas, and the
 * options and settings the tools write.
 */
#include "editor/tools/BgrColor.h"
#include "editor/tools/FloodFill.h"
#include "editor/tools/HighlightTool.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <cstring>

using namespace pictoly;
using pictoly::test::countPixels;
using pictoly::test::kBlack;
using pictoly::test::kWhite;
using pictoly::test::ToolWorld;

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// Parse a picture: '.' white, '#' black, 'r' red.
QImage picture(const std::vector<const char*>& rows) {
  // The width comes from the first row, so every row must be at least that long. Any character
  // other than '#' and 'r' reads as white.
  const int width = static_cast<int>(std::strlen(rows.front()));
  QImage image(width, static_cast<int>(rows.size()), QImage::Format_RGB32);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, row[x] == '#' ? kBlack : row[x] == 'r' ? kRed : kWhite);
    ++y;
  }
  return image;
}

// One fill: the picture before, the seed, the expected picture, and the bounding box floodFill
// must return. That box is empty when nothing changes.
struct FillCase {
  const char* name;
  std::vector<const char*> before;
  QPoint seed;
  std::vector<const char*> after;  // 'r' where the fill went
  QRect changed;
};

class FloodFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FloodFillTest, FillsOnlyTheConnectedArea) {
  const FillCase& c = GetParam();
  QImage image = picture(c.before);
  const QImage expected = picture(c.after);
  EXPECT_EQ(floodFill(image, c.seed, kRed), c.changed);
  EXPECT_EQ(image, expected);
}

// The cases check that only edge neighbours connect, that runs reached by going back up or down
// are found, and that nothing changes for a seed already in the fill colour or outside the image.
// In "SplitByAWall" the two columns left of the wall fill, giving QRect(0, 0, 2, 3).
INSTANTIATE_TEST_SUITE_P(
    Areas, FloodFillTest,
    testing::Values(
        FillCase{"SplitByAWall", {"..#..", "..#..", "..#.."}, {0, 1}, {"rr#..", "rr#..", "rr#.."}, QRect(0, 0, 2, 3)},
        // Diagonal neighbours do not connect.
        FillCase{"DiagonalIsNotConnected",
                 {".#...", "#....", "....."},
                 {0, 0},
                 {"r#...", "#....", "....."},
                 QRect(0, 0, 1, 1)},
        FillCase{"AroundAnIsland",
                 {".....", ".###.", ".#.#.", ".###.", "....."},
                 {0, 0},
                 {"rrrrr", "r###r", "r#.#r", "r###r", "rrrrr"},
                 QRect(0, 0, 5, 5)},
        FillCase{"UShapeFillsBothArms",
                 {".#.#.", ".#.#.", ".#...", "####."},
                 {0, 0},
                 {"r#.#.", "r#.#.", "r#...", "####."},
                 QRect(0, 0, 1, 3)},
        FillCase{"SnakeReachesBack",
                 {"...#.", "##.#.", "...#.", ".####", "....."},
                 {4, 0},
                 {"...#r", "##.#r", "...#r", ".####", "....."},
                 QRect(4, 0, 1, 3)},
        FillCase{"SpiralGoesUpAndDown",
                 {".....", "####.", "...#.", ".#.#.", ".#..."},
                 {0, 2},
                 {"rrrrr", "####r", "rrr#r", "r#r#r", "r#rrr"},
                 QRect(0, 0, 5, 5)},
        FillCase{"SameColourChangesNothing", {"rr", "rr"}, {0, 0}, {"rr", "rr"}, QRect()},
        FillCase{"OutsideChangesNothing", {"..", ".."}, {2, 0}, {"..", ".."}, QRect()}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// A plain breadth-first fill, pixel by pixel, to compare with.
QImage referenceFill(QImage image, QPoint seed, QRgb color) {
  // Each pixel is coloured when it is queued, so none is queued twice and the loop ends once every
  // reachable pixel is coloured. The seed must lie inside the image.
  const QRgb target = image.pixel(seed);
  std::vector<QPoint> queue{seed};
  image.setPixel(seed, color);
  for (size_t i = 0; i < queue.size(); ++i) {
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
      const QPoint next = queue[i] + step;
      if (!image.rect().contains(next) || image.pixel(next) != target) continue;
      image.setPixel(next, color);
      queue.push_back(next);
    }
  }
  return image;
}

TEST(FloodFill, MazeWiderThanAWordOfBitsMatchesAPlainFill) {
  // Walls with gaps, mostly open rows: runs span many 64-pixel words and meet from above and below.
  QImage maze(333, 211, QImage::Format_RGB32);
  maze.fill(kWhite);
  // Horizontal walls run every 7 rows from y = 3, with gaps where (x * 37 + y * 11) % 97 is at
  // most 4. Vertical walls run every 13 columns from x = 5, with gaps where (y * 17 + x) % 53 is
  // at most 8.
  for (int y = 3; y < maze.height(); y += 7)
    for (int x = 0; x < maze.width(); ++x)
      if ((x * 37 + y * 11) % 97 > 4) maze.setPixel(x, y, kBlack);
  for (int x = 5; x < maze.width(); x += 13)
    for (int y = 0; y < maze.height(); ++y)
      if ((y * 17 + x) % 53 > 8) maze.setPixel(x, y, kBlack);
  // Only white seeds are filled; a seed on a wall is skipped. The bounding box of red pixels in
  // the reference fill is what floodFill must return.
  for (const QPoint seed : {QPoint(0, 0), QPoint(200, 100), QPoint(332, 210), QPoint(64, 5)}) {
    if (maze.pixel(seed) != kWhite) continue;
    QImage filled = maze;
    const QRect changed = floodFill(filled, seed, kRed);
    const QImage expected = referenceFill(maze, seed, kRed);
    ASSERT_EQ(filled, expected) << seed.x() << "," << seed.y();
    int left = maze.width(), right = -1, top = maze.height(), bottom = -1;
    for (int y = 0; y < maze.height(); ++y)
      for (int x = 0; x < maze.width(); ++x)
        if (expected.pixel(x, y) == kRed) {
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_EQ(changed, QRect(QPoint(left, top), QPoint(right, bottom)));
  }
}

TEST(FloodFill, PocketBesideRunsFilledBeforeIsFound) {
  // Row 0: an open run over the first two 64-pixel words, a wall, a small pocket, a wall. Row 1 opens
  // from x = 40 and is the pocket's only way in; its scan of row 0 starts inside a visited word.
  QImage image(256, 2, QImage::Format_RGB32);
  image.fill(kBlack);
  // Row 0 is white over x 0-127, then a black wall at 128, a white pocket at 129-140 and black
  // from 141. Pixel 135 is reachable only by going down at x 40-127, right along row 1 and back
  // up.
  for (int x = 0; x < 128; ++x) image.setPixel(x, 0, kWhite);
  for (int x = 129; x <= 140; ++x) image.setPixel(x, 0, kWhite);
  for (int x = 40; x < 256; ++x) image.setPixel(x, 1, kWhite);
  QImage filled = image;
  floodFill(filled, QPoint(0, 0), kRed);
  EXPECT_EQ(filled, referenceFill(image, QPoint(0, 0), kRed));
  EXPECT_EQ(filled.pixel(135, 0), kRed);
}

// Every pixel is white but one whose fourth byte is zero. A fill from near the far corner must
// still cover all 3840 x 2160 pixels, so that pixel counts as the same colour.
TEST(FloodFill, IgnoresTheFourthByteAndFillsA4KImage) {
  QImage image(3840, 2160, QImage::Format_RGB32);
  image.fill(kWhite);
  // A pixel equal but for its fourth byte belongs to the area.
  reinterpret_cast<QRgb*>(image.scanLine(100))[200] = 0x00FFFFFF;
  const QRect changed = floodFill(image, QPoint(3000, 2000), kBlue);
  EXPECT_EQ(changed, image.rect());
  EXPECT_EQ(countPixels(image, kBlue), 3840 * 2160);
}

// On a 5 x 3 picture with a wall in column 2, a left click at (0, 0) fills the 6 pixels left of
// the wall with the foreground. A right click at (4, 2) fills the 6 on the right with the
// background. There is one commit per click, made at the press, and the 3 wall pixels stay black.
TEST(FillTool, LeftFillsForegroundRightBackgroundOneStateEach) {
  ToolWorld world(picture({"..#..", "..#..", "..#.."}));
  world.options.setForeColor(colorToBgr(QColor(kRed)));
  world.options.setBackColor(colorToBgr(QColor(kBlue)));
  auto fill = world.tool(ToolId::Fill);
  fill->press({0, 0}, Qt::LeftButton);
  EXPECT_EQ(world.canvas.commits(), 1);  // at the press
  fill->release({0, 0}, Qt::LeftButton);
  EXPECT_EQ(countPixels(world.canvas.image(), kRed), 6);
  ToolWorld::stroke(*fill, {{4, 2}}, Qt::RightButton);
  EXPECT_EQ(countPixels(world.canvas.image(), kBlue), 6);
  EXPECT_EQ(world.canvas.commits(), 2);
  // Filling an area with its own colour still records the state.
  ToolWorld::stroke(*fill, {{4, 2}}, Qt::RightButton);
  EXPECT_EQ(world.canvas.commits(), 3);
  EXPECT_EQ(countPixels(world.canvas.image(), kBlack), 3);
}

// A white image with two black strokes is highlighted in yellow by a drag from (6, 3) to (31, 16).
// The preview taken before the release must equal the committed image. Inside the marked rectangle
// white turns yellow and black stays black, and nothing outside it changes.
TEST(HighlightTool, YellowOverBlackTextOnWhite) {
  QImage text = ToolWorld::blank(QSize(40, 20));
  {
    QPainter painter(&text);
    painter.fillRect(QRect(10, 5, 3, 8), Qt::black);  // a letter's stem
    painter.fillRect(QRect(20, 5, 6, 2), Qt::black);
  }
  ToolWorld world(text);
  world.options.setForeColor(colorToBgr(QColor(255, 255, 0)));
  auto tool = world.tool(ToolId::Highlight);
  tool->press({6, 3}, Qt::LeftButton);
  tool->move({31, 16});
  const QImage preview = world.canvas.shown(*tool);
  tool->release({31, 16}, Qt::LeftButton);

  ASSERT_EQ(world.canvas.commits(), 1);
  const QImage& after = world.canvas.image();
  EXPECT_EQ(after, preview);  // the live preview showed the same combination
  // From one pixel above and left of the press to one above and left of the pointer.
  const QRect marked(5, 2, 25, 13);
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      const QRgb was = text.pixel(x, y);
      const QRgb expected = marked.contains(x, y) && was == kWhite ? qRgb(255, 255, 0) : was;
      ASSERT_EQ(after.pixel(x, y), expected) << x << "," << y;
    }
  }
}

// A one-pixel drag from (10, 10) to (11, 11) commits nothing. The second stroke presses at (11,
// 11) and releases at (13, 12), so the area runs from (10, 10) to (12, 11): 2 pixels wide and 1
// high, both in the background colour.
TEST(HighlightTool, RightButtonUsesBackgroundAndASmallDragDoesNothing) {
  ToolWorld world;
  world.options.setBackColor(colorToBgr(QColor(0, 255, 255)));
  auto tool = world.tool(ToolId::Highlight);
  ToolWorld::stroke(*tool, {{10, 10}, {11, 11}}, Qt::RightButton);
  EXPECT_EQ(world.canvas.commits(), 0);
  ToolWorld::stroke(*tool, {{11, 11}, {10, 10}, {13, 12}}, Qt::RightButton);
  EXPECT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(countPixels(world.canvas.image(), qRgb(0, 255, 255)), 2);
}

TEST(Highlight, KeepsTheFourthByteAndClipsToTheImage) {
  QImage image = ToolWorld::blank(QSize(4, 4));
  // The rectangle reaches from (-5, -5) to (1, 1) inclusive, so only the 2 x 2 block at the top
  // left is inside the image and changes. The result keeps 0xFF in its fourth byte.
  highlight(image, QRect(-5, -5, 7, 7), qRgb(0x0F, 0xF0, 0x3C));
  EXPECT_EQ(image.pixel(1, 1), 0xFF0FF03Cu);
  EXPECT_EQ(image.pixel(2, 2), kWhite);
}

// Hovering shows the pixel's colour as a tooltip. The left press takes the colour at the press
// point (3, 4), not at the release point (5, 5). It is stored as BGR: rgb(18, 52, 86), shown as
// #123456, becomes 0x563412 in both options and settings. A right click at (5, 5) sets the
// background to 0x0064C8, and the eyedropper neither commits nor changes the image.
TEST(EyedropperTool, TooltipOnMovePressTakesTheColour) {
  QImage image = ToolWorld::blank(QSize(8, 8));
  image.setPixel(3, 4, qRgb(18, 52, 86));
  image.setPixel(5, 5, qRgb(200, 100, 0));
  ToolWorld world(image);
  auto tool = world.tool(ToolId::Eyedropper);
  tool->move({3, 4});
  EXPECT_EQ(world.canvas.toolTip, QStringLiteral("Hex:#123456\u3000(R:18 G:52 B:86)"));
  tool->press({3, 4}, Qt::LeftButton);
  tool->move({5, 5});
  tool->release({5, 5}, Qt::LeftButton);
  EXPECT_EQ(world.options.foreColor(), 0x563412);
  EXPECT_EQ(world.settings.intValue(keys::edForeColor), 0x563412);
  ToolWorld::stroke(*tool, {{5, 5}}, Qt::RightButton);
  EXPECT_EQ(world.options.backColor(), 0x0064C8);
  EXPECT_EQ(world.canvas.toolTip, QStringLiteral("Hex:#C86400\u3000(R:200 G:100 B:0)"));
  EXPECT_EQ(world.canvas.commits(), 0);
  EXPECT_EQ(world.canvas.image(), image);
}

}  // namespace
