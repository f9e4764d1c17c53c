/*
 * Checks paintTextBox pixel by pixel. drawn lays the text out with TextBoxLayout at the box's
 * width and paints it onto a white image, and inkBounds finds every non-white pixel. Shadow,
 * clipping, horizontal alignment and the opaque background are judged against the box's geometry,
 * not against stored images.
 */
#include "editor/text/TextBoxPainting.h"
#include "editor/text/TextLayout.h"
#include "editor/text/TextStyle.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace pictoly {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

QImage drawn(QSize size, const QRect& box, const QString& text, const TextStyle& style) {
  // RGB32 has no alpha, so transparent paint leaves the white untouched and adds no ink.
  QImage image(size, QImage::Format_RGB32);
  image.fill(kWhite);
  QPainter painter(&image);
  // The layout uses the box's width so its wrapping matches the area paintTextBox draws into.
  const TextBoxLayout layout(text, textFont(style), box.width(), style.align);
  paintTextBox(painter, box, layout, style);
  return image;
}

// The box around the pixels that are not white; null when there are none.
QRect inkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TextStyle plainStyle(double points = 12) {
  TextStyle style;
  style.fontName = QStringLiteral("DejaVu Sans");
  style.pointSize = points;
  return style;
}

// The shadow must be the text painted in shadowColor and moved by shadowOffset, 1 pixel at 12
// points and 4 at 72. A transparent text colour leaves only the shadow to compare, and textBoxArea
// grows the box right and down by the same offset.
TEST(TextBoxPainting, TheShadowIsTheTextInGreyShiftedBySizeOffset) {
  const QRect box(20, 20, 360, 200);
  const QString text = QStringLiteral("阴影 Ag");
  for (const auto& [points, d] : {std::pair{12.0, 1}, std::pair{72.0, 4}}) {
    TextStyle shadowOnly = plainStyle(points);
    shadowOnly.shadow = true;
    shadowOnly.textColor = Qt::transparent;
    TextStyle greyText = plainStyle(points);
    greyText.textColor = shadowColor();
    const QImage shadow = drawn(QSize(420, 260), box, text, shadowOnly);
    const QImage grey = drawn(QSize(420, 260), box, text, greyText);
    ASSERT_FALSE(inkBounds(grey).isNull());
    EXPECT_EQ(inkBounds(shadow), inkBounds(grey).translated(d, d)) << points;
    EXPECT_EQ(shadow.copy(box.translated(d, d)), grey.copy(box)) << points << " points: offset " << d;
    EXPECT_EQ(textBoxArea(box, shadowOnly), QRect(box.topLeft(), box.size() + QSize(d, d)));
  }
}

// Ten CRLF lines at 12 points are taller than the 60-pixel box. For every valign, the ink stays
// inside the box, starts within 6 pixels of its top and reaches within 4 pixels of its bottom.
TEST(TextBoxPainting, TextTallerThanTheBoxStartsAtTheTopAndIsCutAtTheBottom) {
  const QRect box(30, 40, 200, 60);
  QString text;
  for (int i = 0; i < 10; ++i) text += QStringLiteral("第%1行 line\r\n").arg(i);
  for (TextVAlign valign : {TextVAlign::Top, TextVAlign::Bottom, TextVAlign::Middle}) {
    TextStyle style = plainStyle();
    style.valign = valign;
    const QRect ink = inkBounds(drawn(QSize(300, 200), box, text, style));
    EXPECT_TRUE(box.contains(ink)) << static_cast<int>(valign);
    EXPECT_GT(ink.bottom(), box.bottom() - 4) << "lines reach the box's bottom";
    EXPECT_LT(ink.top(), box.top() + 6) << "the first line starts at the top";
  }
}

TEST(TextBoxPainting, EachLineIsAlignedWithinTheBoxWidth) {
  const QRect box(20, 10, 300, 80);
  for (TextAlign align : {TextAlign::Left, TextAlign::Right, TextAlign::Centre}) {
    TextStyle style = plainStyle();
    style.align = align;
    const QRect ink = inkBounds(drawn(QSize(340, 100), box, QStringLiteral("HH"), style));
    ASSERT_FALSE(ink.isNull());
    const int slack = 4;
    switch (align) {
      case TextAlign::Left:
        EXPECT_LE(ink.left() - box.left(), slack);
        break;
      case TextAlign::Right:
        EXPECT_LE(box.right() - ink.right(), slack);
        break;
      case TextAlign::Centre:
        // Sums of left and right edges are compared, so the 2 * slack bound allows the ink's
        // centre 4 pixels off the box's centre.
        EXPECT_LE(std::abs((ink.left() + ink.right()) - (box.left() + box.right())), 2 * slack);
        break;
    }
  }
}

// Transparent text leaves only the background, which must fill every pixel of the box and nothing
// outside; with opaqueBackground off the image stays white.
TEST(TextBoxPainting, AnOpaqueBackgroundCoversExactlyTheBox) {
  const QRect box(15, 25, 120, 40);
  TextStyle style = plainStyle();
  style.opaqueBackground = true;
  style.backColor = QColor(10, 200, 30);
  style.textColor = Qt::transparent;
  const QImage image = drawn(QSize(160, 100), box, QStringLiteral("x"), style);
  EXPECT_EQ(inkBounds(image), box);
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) ASSERT_EQ(image.pixel(x, y), style.backColor.rgb());
  style.opaqueBackground = false;
  EXPECT_TRUE(inkBounds(drawn(QSize(160, 100), box, QStringLiteral("x"), style)).isNull());
}

}  // namespace
}  // namespace pictoly
