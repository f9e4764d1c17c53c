/*
 * Works out where a picture lands on a printed page and on the settings preview. Both paths take
 * the same steps: turn the page box for landscape, size the picture in twips, shrink it with
 * fitted when fitToPage is set, then place it with placed. printLayout scales the result to
 * printer twips. pagePreviewLayout uses a smaller page and converts back to pixels centred in the
 * preview box.
 */
#include "pages/PrintLayout.h"

#include "settings/Conversions.h"
#include "settings/SettingValues.h"

namespace pictoly {
namespace {

constexpr double kPageShort = 9000;
constexpr double kPageLong = 12200;
constexpr double kPrinterScale = 1.25;
constexpr double kPreviewShort = 1695;
constexpr double kPreviewLong = 2295;

// Every derived size and offset passes through this rounding before it is used.
double whole(double value) {
  return conversions::roundHalfToEven(value);
}

struct Box {
  double width;
  double height;
};

Box pageBox(bool landscape, double shortSide, double longSide) {
  return landscape ? Box{longSide, shortSide} : Box{shortSide, longSide};
}

// Scales a picture larger than the box down to it, keeping its proportions; the height test uses the
// height after the width step.
Box fitted(Box picture, Box page) {
  // For example, a 10800 x 6000 picture on a 9000 x 12200 portrait page: the width step gives 9000
  // x 5000, and the height test then passes. On the landscape 12200 x 9000 page neither test
  // changes it.
  if (picture.width > page.width) {
    picture.height = whole(page.width * picture.height / picture.width);
    picture.width = page.width;
  }
  if (picture.height > page.height) {
    picture.width = whole(page.height * picture.width / picture.height);
    picture.height = page.height;
  }
  return picture;
}

// The picture's top-left corner on the page for the nine positions.
QPointF placed(int position, Box picture, Box page) {
  if (position < 0 || position > 8) return {0, 0};
  const double dx = page.width - picture.width;
  const double dy = page.height - picture.height;
  const double shares[] = {0, 0.5, 1};
  // position % 3 picks the column share and position / 3 the row share. For example, position 5
  // with dx 0 and dy 7200 gives (0, 3600).
  return {whole(dx * shares[position % 3]), whole(dy * shares[position / 3])};
}

}  // namespace

PrintOptions PrintOptions::fromSettings(const SettingValues& settings) {
  return {settings.intValue(keys::PrintPicPos), settings.intValue(keys::PrintScaleOption) == 1,
          settings.intValue(keys::PageDirection) == 1};
}

QRect printLayout(QSize picturePixels, const PrintOptions& options, double twipsPerPixel) {
  const Box page = pageBox(options.landscape, kPageShort, kPageLong);
  // Pixels times twipsPerPixel gives screen twips; the default is 15.
  Box picture{picturePixels.width() * twipsPerPixel, picturePixels.height() * twipsPerPixel};
  if (options.fitToPage) picture = fitted(picture, page);
  const QPointF at = placed(options.position, picture, page);
  // Offset and size are scaled and rounded separately. The example above becomes (0, 4500) with
  // size 11250 x 6250.
  return QRect(static_cast<int>(whole(at.x() * kPrinterScale)), static_cast<int>(whole(at.y() * kPrinterScale)),
               static_cast<int>(whole(picture.width * kPrinterScale)),
               static_cast<int>(whole(picture.height * kPrinterScale)));
}

PagePreviewLayout pagePreviewLayout(QSize box, QSize picturePixels, const PrintOptions& options, double twipsPerPixel) {
  const Box page = pageBox(options.landscape, kPreviewShort, kPreviewLong);
  // The preview's share of the full page: 1695 / 9000 (about 0.188) in portrait, and 2295 / 12200
  // (about 0.188) in landscape.
  const double factor = page.width / pageBox(options.landscape, kPageShort, kPageLong).width;
  Box picture{picturePixels.width() * twipsPerPixel * factor, picturePixels.height() * twipsPerPixel * factor};
  if (options.fitToPage) picture = fitted(picture, page);
  const QPointF at = placed(options.position, picture, page);

  // Dividing by twipsPerPixel turns the portrait page of 1695 x 2295 twips into 113 x 153 pixels.
  const auto pixels = [twipsPerPixel](double twips) { return static_cast<int>(whole(twips / twipsPerPixel)); };
  PagePreviewLayout layout;
  const QSize pageSize(pixels(page.width), pixels(page.height));
  // Centring uses integer division: a 171 x 171 box and a 113 x 153 page put the corner at (29,
  // 9).
  layout.page = QRect(QPoint((box.width() - pageSize.width()) / 2, (box.height() - pageSize.height()) / 2), pageSize);
  layout.picture = QRect(layout.page.topLeft() + QPoint(pixels(at.x()), pixels(at.y())),
                         QSize(pixels(picture.width), pixels(picture.height)));
  return layout;
}

}  // namespace pictoly
