#include "watermark/WatermarkRenderer.h"

#include "watermark/ImageProbe.h"
#include "watermark/WatermarkFiles.h"
#include "watermark/WatermarkSettings.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace pictoly;
using namespace pictoly::test;

namespace {

const QDateTime kMorning(QDate(2024, 3, 7), QTime(9, 5));

QImage opaque(QImage picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, picture.pixel(x, y) | 0xFF000000u);
  return picture;
}

class PictureOpacityTest : public ::testing::TestWithParam<double> {};

// Each channel becomes src x a' + dst x (1 - a'), a' = the pixel's alpha x opacity.
TEST_P(PictureOpacityTest, BlendsWithThePicturesAlphaTimesTheOpacity) {
  const double opacity = GetParam();
  const QImage before = patternedImage(200, 150);
  const QImage picture = codedPicture(80, 60);
  const QPoint at(30, 40);
  QImage image = before;
  WatermarkRenderer::drawPicture(image, picture, at, opacity);
  int worst = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb d = before.pixel(x, y);
      QRgb expected = d;
      if (QRect(at, picture.size()).contains(x, y)) {
        const QRgb s = picture.pixel(x - at.x(), y - at.y());
        const double a = qAlpha(s) / 255.0 * opacity / 100.0;
        const auto mix = [a](int sc, int dc) { return int(std::lround(sc * a + dc * (1 - a))); };
        expected = qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)));
      }
      const QRgb got = image.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(got) - qRed(expected)), std::abs(qGreen(got) - qGreen(expected)),
                        std::abs(qBlue(got) - qBlue(expected))});
    }
  }
  EXPECT_LE(worst, 1);
  if (opacity == 0) {
    EXPECT_EQ(image, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Opacities, PictureOpacityTest, ::testing::Values(0.0, 37.5, 50.0, 100.0));

// A picture larger than the capture is drawn at its own size and cut at the image's edges.
TEST(PictureTest, LargerThanTheImageOverhangs) {
  const QImage picture = opaque(codedPicture(1200, 1000));
  struct Case {
    int position;
    QPoint origin;
  } const cases[] = {{4, {-100, -100}}, {8, {-212, -212}}};
  for (const Case& c : cases) {
    const QImage before = patternedImage(1000, 800);
    QImage image = before;
    WatermarkSettings settings;
    settings.picturePosition = c.position;
    settings.pictureOpacity = 100;
    WatermarkRenderer().render(image, settings, Mark::Picture, picture, kMorning);
    for (const QPoint p : {QPoint(0, 0), QPoint(500, 400), QPoint(987, 787)})
      EXPECT_EQ(image.pixel(p), picture.pixel(p - c.origin)) << "position " << c.position << " at " << p.x();
    const bool rightEdgeCovered = c.origin.x() + picture.width() >= image.width();
    EXPECT_EQ(image.pixel(999, 799) == before.pixel(999, 799), !rightEdgeCovered) << "position " << c.position;
  }
}

// The text line is drawn centred, turned about its first corner: the ink fills the turned cell, and the
// underline shows which way the line's foot points.
TEST(TextMarkTest, DrawsTheLineTurnedAboutItsStart) {
  struct Case {
    const char* name;
    double angle;
  } const cases[] = {{"level", 0}, {"clockwise", 90}, {"counter-clockwise", -90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QSize size(1000, 800);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    WatermarkSettings settings;
    settings.text = QStringLiteral("紫晶鹿截屏 Pictoly");
    settings.textColor = 0;
    settings.underline = true;
    settings.angle = c.angle;
    const WatermarkRenderer renderer;
    const QSize text = WatermarkRenderer::measure(renderer.textFont(settings), settings.text);
    const watermark::TextPlacement place = watermark::placeText(size, text, c.angle);
    renderer.render(image, settings, Mark::Text, {}, kMorning);

    // The unrotated cell, turned by the angle about its first corner.
    QRect cell(place.origin, text);
    if (c.angle == 90) cell = QRect(place.origin.x() - text.height(), place.origin.y(), text.height(), text.width());
    if (c.angle == -90) cell = QRect(place.origin.x(), place.origin.y() - text.width(), text.height(), text.width());
    const QRect ink = inkBounds(image, qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(cell.adjusted(-2, -2, 2, 2).contains(ink)) << "ink outside its cell";
    EXPECT_NEAR(ink.center().x(), 500, 4);
    // The underline is the longest run of ink, along the line's foot.
    int bestLine = -1, bestCount = 0;
    const bool level = c.angle == 0;
    for (int i = 0; i < (level ? size.height() : size.width()); ++i) {
      const int n =
          countColour(image, qRgb(0, 0, 0), level ? QRect(0, i, size.width(), 1) : QRect(i, 0, 1, size.height()));
      if (n > bestCount) bestCount = n, bestLine = i;
    }
    const int middle = c.angle == 0 ? place.origin.y() + text.height() / 2 : 500;
    // Level: below the middle; clockwise the foot points left, counter-clockwise right.
    EXPECT_EQ(bestLine > middle, c.angle <= 0) << "underline at " << bestLine;
  }
}

TEST(TextMarkTest, EmptyTextDrawsNothing) {
  QImage image = patternedImage(300, 200);
  const QImage before = image;
  WatermarkSettings settings;
  settings.text.clear();
  WatermarkRenderer().render(image, settings, Mark::Text, {}, kMorning);
  EXPECT_EQ(image, before);
}

// "09:05" is five units: the stamp starts 85 pixels left of the right edge and 23 above the bottom,
// its halo reaching two pixels further.
TEST(DateStampTest, ClassicStampStartsAtItsCorner) {
  const QRgb grey = qRgb(128, 128, 128);
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(grey);
  WatermarkRenderer().drawDateStamp(image, 2, 0, kMorning);
  const QRect ink = inkBounds(image, grey);
  const QPoint origin(400 - 85, 300 - 23);
  EXPECT_GE(ink.left(), origin.x() - 2);
  EXPECT_LE(ink.left(), origin.x() + 3);
  EXPECT_GE(ink.top(), origin.y() - 2);
  EXPECT_LE(ink.bottom(), 300 - 1);
  for (const QRgb colour : {qRgb(255, 255, 255), qRgb(31, 48, 16), qRgb(249, 254, 128)})
    EXPECT_GT(countColour(image, colour, ink), 0) << std::hex << colour;
}

// The white box ends 14 pixels from the right and 8 from the bottom for every type; the date-and-time
// text starts 10 further left, so its box leaves 21 pixels after the text instead of 11.
TEST(DateStampTest, HighContrastBoxDependsOnTheType) {
  const QRgb grey = qRgb(128, 128, 128);
  struct Case {
    int type;
    int gapAfterText;
  } const cases[] = {{0, 21}, {1, 11}, {2, 11}};
  for (const Case& c : cases) {
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(grey);
    WatermarkRenderer().drawDateStamp(image, c.type, 1, kMorning);
    QRect box, text;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if ((p & 0xFFFFFF) == 0xFFFFFF) box |= QRect(x, y, 1, 1);
        if (qRed(p) < 100) text |= QRect(x, y, 1, 1);
      }
    EXPECT_EQ(box.right(), 600 - 14) << "type " << c.type;
    EXPECT_EQ(box.bottom(), 200 - 8) << "type " << c.type;
    EXPECT_TRUE(box.contains(text)) << "type " << c.type;
    EXPECT_NEAR(box.right() - text.right(), c.gapAfterText, 3) << "type " << c.type;
  }
}

TEST(DateStampTest, TypeOrStyleOutOfRangeDrawsNothing) {
  struct Case {
    int type;
    int style;
  } const cases[] = {{3, 0}, {-1, 1}, {0, 2}, {1, -1}};
  for (const Case& c : cases) {
    QImage image = patternedImage(400, 200);
    const QImage before = image;
    WatermarkRenderer().drawDateStamp(image, c.type, c.style, kMorning);
    EXPECT_EQ(image, before) << c.type << "/" << c.style;
  }
}

// Picture first, then text, then the stamp: a picture covering everything still shows both.
TEST(RenderTest, LaterMarksCoverEarlierOnes) {
  QImage red(640, 480, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  QImage image = patternedImage(640, 480);
  WatermarkSettings settings;
  settings.pictureOpacity = 100;
  settings.text = QStringLiteral("████");
  settings.textColor = 0xFF0000;  // blue
  settings.dateStyle = 1;
  WatermarkRenderer().render(image, settings, Mark::Picture | Mark::Text | Mark::DateStamp, red, kMorning);
  EXPECT_GT(countColour(image, qRgb(0, 0, 255), image.rect()), 100);
  EXPECT_GT(countColour(image, qRgb(255, 255, 255), image.rect()), 100);
  EXPECT_GT(countColour(image, qRgb(255, 0, 0), image.rect()), 100000);
}

}  // namespace
