#include "editor/tools/FrameHandles.h"
#include "editor/tools/StampSource.h"
#include "editor/tools/StampTool.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace pictoly;
using pictoly::test::kWhite;
using pictoly::test::ToolWorld;

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// The stamp the panel has chosen.
struct ChosenStamp final : StampSource {
  QString path;
  bool empty = false;
  int asked = 0;
  QString stampToPlace() override {
    ++asked;
    return path;
  }
  bool listEmpty() const override { return empty; }
};

// A 20 x 12 stamp: red on its left half, blue on its right half; with `clearLeft` the left half is
// transparent instead. Placed at 20,20 its frame is 10,14 20x12.
QImage halves(bool clearLeft = false) {
  QImage picture(20, 12, QImage::Format_ARGB32);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) picture.setPixel(x, y, x < 10 ? (clearLeft ? 0x00000000 : kRed) : kBlue);
  return picture;
}

struct StampWorld {
  explicit StampWorld(const QImage& picture = halves()) {
    stamp.path = world.dir.filePath(QStringLiteral("stamp.png"));
    picture.save(stamp.path);
    world.context.stamps = &stamp;
  }
  QRgb at(int x, int y) const { return world.canvas.image().pixel(x, y); }
  // The stamp drawn over `rect`: red on its left part, blue on its right part, checked a pixel in from
  // each edge and away from the seam, which smooth stretching blends over a stamp pixel's width.
  void expectStampAt(const QRect& rect) const {
    const int seam = rect.x() + rect.width() / 2;
    const int blend = rect.width() / 20 + 1;
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
      for (int x = rect.left() + 1; x < rect.right(); ++x) {
        if (std::abs(x - seam) <= blend || !world.canvas.image().rect().contains(x, y)) continue;
        ASSERT_EQ(at(x, y), x < seam ? kRed : kBlue) << x << "," << y;
      }
    }
  }
  // Every pixel outside `rect` is still white.
  void expectWhiteOutside(const QRect& rect) const {
    const QImage& image = world.canvas.image();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (rect.contains(x, y)) continue;
        ASSERT_EQ(image.pixel(x, y), kWhite) << x << "," << y;
      }
    }
  }

  ToolWorld world{ToolWorld::blank(QSize(64, 48))};
  ChosenStamp stamp;
};

TEST(StampTool, APressPlacesTheStampCentredAndTheDragMovesIt) {
  StampWorld s;
  StampTool tool(s.world.context);
  tool.press({20, 20}, Qt::LeftButton);
  EXPECT_TRUE(tool.hasFloatingStamp());
  EXPECT_EQ(tool.stampFrame(), QRect(10, 14, 20, 12));
  ASSERT_TRUE(s.world.canvas.selection());
  EXPECT_EQ(s.world.canvas.selection()->rect, QRect(10, 14, 20, 12));
  // The press goes on as a move.
  tool.move({30, 25});
  tool.release({30, 25}, Qt::LeftButton);
  EXPECT_EQ(tool.stampFrame(), QRect(20, 19, 20, 12));
  // A later press inside (on no handle) moves it by the same offset.
  ToolWorld::stroke(tool, {{30, 25}, {15, 8}});
  EXPECT_EQ(tool.stampFrame(), QRect(5, 2, 20, 12));
  EXPECT_EQ(s.world.canvas.selection()->rect, QRect(5, 2, 20, 12));
  // Floating, it is shown over the image but not part of it.
  EXPECT_EQ(s.world.canvas.commits(), 0);
  EXPECT_EQ(s.world.canvas.shown(tool).pixel(10, 7), kRed);
  EXPECT_EQ(s.world.canvas.shown(tool).pixel(18, 7), kBlue);
  EXPECT_EQ(s.at(10, 7), kWhite);
  EXPECT_EQ(s.stamp.asked, 1);
}

struct StretchCase {
  const char* name;
  int handle;
  QPoint by;  // how far the handle is dragged
  QRect frame;
};

class StampStretchTest : public testing::TestWithParam<StretchCase> {};

TEST_P(StampStretchTest, TheMergeDrawsItAtTheStretchedSize) {
  const StretchCase& c = GetParam();
  StampWorld s;
  StampTool tool(s.world.context);
  ToolWorld::stroke(tool, {{20, 20}});
  const QPoint grip = handleRect(tool.stampFrame(), c.handle).center();
  ToolWorld::stroke(tool, {grip, grip + c.by / 2, grip + c.by});
  ASSERT_EQ(tool.stampFrame(), c.frame);
  EXPECT_EQ(s.world.canvas.commits(), 0);
  tool.finishStamp();
  EXPECT_FALSE(tool.hasFloatingStamp());
  EXPECT_FALSE(s.world.canvas.selection());
  ASSERT_EQ(s.world.canvas.commits(), 1);
  EXPECT_EQ(s.world.canvas.commitAreas[0], c.frame & QRect(0, 0, 64, 48));
  s.expectStampAt(c.frame);
  s.expectWhiteOutside(c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Handles, StampStretchTest,
    testing::Values(StretchCase{"BottomRightCorner", 4, {30, 14}, QRect(10, 14, 50, 26)},
                    StretchCase{"TopLeftCorner", 0, {-10, -12}, QRect(0, 2, 30, 24)},
                    StretchCase{"RightEdge", 3, {20, 9}, QRect(10, 14, 40, 12)},
                    // The edge keeps its distance from the pointer: a click inside the handle moves nothing.
                    StretchCase{"AClickOnAHandle", 4, {0, 0}, QRect(10, 14, 20, 12)},
                    // Past the fixed edge the frame turns over and stays positive.
                    StretchCase{"BottomRightPastTheTopLeft", 4, {-30, -20}, QRect(0, 6, 10, 8)},
                    // A stamp's frame is not clipped: the part beyond the image is lost at the merge.
                    StretchCase{"BeyondTheImage", 4, {50, 40}, QRect(10, 14, 70, 52)}),
    [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST(StampTool, TransparentPartsLeaveTheImageAsItWas) {
  StampWorld s(halves(true));
  StampTool tool(s.world.context);
  ToolWorld::stroke(tool, {{20, 20}});
  tool.finishStamp();
  ASSERT_EQ(s.world.canvas.commits(), 1);
  for (int y = 14; y < 26; ++y) {
    for (int x = 10; x < 30; ++x) ASSERT_EQ(s.at(x, y), x < 20 ? kWhite : kBlue) << x << "," << y;
  }
  s.expectWhiteOutside(QRect(20, 14, 10, 12));
}

TEST(StampTool, AStampAtTheLeftEdgeLosesWhatLiesBeyond) {
  StampWorld s;
  StampTool tool(s.world.context);
  ToolWorld::stroke(tool, {{2, 1}});
  EXPECT_EQ(tool.stampFrame(), QRect(-8, -5, 20, 12));
  tool.finishStamp();
  ASSERT_EQ(s.world.canvas.commits(), 1);
  EXPECT_EQ(s.world.canvas.commitAreas[0], QRect(0, 0, 12, 7));
  EXPECT_EQ(s.at(0, 0), kRed);
  EXPECT_EQ(s.at(1, 6), kRed);
  EXPECT_EQ(s.at(2, 0), kBlue);
  EXPECT_EQ(s.at(11, 6), kBlue);
  s.expectWhiteOutside(QRect(0, 0, 12, 7));
}

struct MergeCase {
  const char* name;
  std::vector<QPoint> press;  // the press (and release) after the stamp is placed at 20,20
  Qt::MouseButton button;
  int commits;
};

class StampMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(StampMergeTest, WhichPressesMergeIt) {
  const MergeCase& c = GetParam();
  StampWorld s;
  StampTool tool(s.world.context);
  ToolWorld::stroke(tool, {{20, 20}});
  tool.press(c.press.front(), c.button);
  tool.release(c.press.back(), c.button);
  EXPECT_EQ(s.world.canvas.commits(), c.commits);
  EXPECT_EQ(tool.hasFloatingStamp(), c.commits == 0);
  EXPECT_EQ(s.stamp.asked, 1);  // a merging press places no new stamp
}

INSTANTIATE_TEST_SUITE_P(Presses, StampMergeTest,
                         testing::Values(MergeCase{"LeftInside", {{20, 20}}, Qt::LeftButton, 0},
                                         MergeCase{"LeftOutside", {{40, 40}}, Qt::LeftButton, 1},
                                         MergeCase{"LeftBesideTheImage", {{-5, 60}}, Qt::LeftButton, 1},
                                         MergeCase{"RightReleasedInside", {{20, 20}}, Qt::RightButton, 0},
                                         MergeCase{"RightReleasedOutside", {{20, 20}, {40, 40}}, Qt::RightButton, 1}),
                         [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

struct NothingCase {
  const char* name;
  QString file;  // what the library gives: "" none, otherwise a file name in the world's folder
  QByteArray contents;
  QPoint press;
};

class StampNothingPlacedTest : public testing::TestWithParam<NothingCase> {};

TEST_P(StampNothingPlacedTest, NoStampFloats) {
  const NothingCase& c = GetParam();
  StampWorld s;
  if (!c.contents.isEmpty()) {
    QFile file(s.world.dir.filePath(c.file));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.contents);
  }
  s.stamp.path = c.file.isEmpty() ? QString() : s.world.dir.filePath(c.file);
  StampTool tool(s.world.context);
  ToolWorld::stroke(tool, {c.press, c.press + QPoint(5, 5)});
  EXPECT_FALSE(tool.hasFloatingStamp());
  EXPECT_FALSE(s.world.canvas.selection());
  tool.finishStamp();
  EXPECT_EQ(s.world.canvas.commits(), 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, StampNothingPlacedTest,
                         testing::Values(NothingCase{"NoneChosen", "", {}, {20, 20}},
                                         NothingCase{"Undecodable", "bad.png", "not a picture", {20, 20}},
                                         NothingCase{"UnknownExtension", "stamp.txt", "text", {20, 20}},
                                         NothingCase{"PressBesideTheImage", "stamp.png", {}, {70, 20}}),
                         [](const testing::TestParamInfo<NothingCase>& info) { return info.param.name; });

TEST(StampTool, WithAnEmptyListTheFloatingStampIsDropped) {
  StampWorld s;
  StampTool tool(s.world.context);
  ToolWorld::stroke(tool, {{20, 20}});
  s.stamp.empty = true;
  tool.finishStamp();
  EXPECT_FALSE(tool.hasFloatingStamp());
  EXPECT_FALSE(s.world.canvas.selection());
  EXPECT_EQ(s.world.canvas.commits(), 0);
  EXPECT_EQ(s.at(20, 20), kWhite);
}

}  // namespace
