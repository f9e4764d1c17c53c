#pragma once

#include <QRect>
#include <QSize>

namespace pictoly {

class SettingValues;

// The three print settings.
struct PrintOptions {
  int position = 0;        // PrintPicPos: 3 x 3 grid read row by row; other values print top-left
  bool fitToPage = false;  // PrintScaleOption 1: an oversized picture is scaled down to fit
  bool landscape = false;  // PageDirection 1

  static PrintOptions fromSettings(const SettingValues& settings);
};

// Where a picture of `picturePixels` goes on the page, in printer twips. The layout is worked out in
// screen twips on a page box of 9000 x 12200 (turned for landscape) and then scaled by 1.25. An
// unfitted picture larger than the page gets negative offsets and is printed partly off the page.
QRect printLayout(QSize picturePixels, const PrintOptions& options, double twipsPerPixel = 15.0);

// The page preview of the settings pages, in pixels of a preview box of `box`: a page of 1695 x 2295
// twips (turned for landscape) centred in the box, and the picture on it, scaled by the page's share
// of the page box and placed by the same rules as the print. The picture may reach beyond the page;
// the preview clips it there.
struct PagePreviewLayout {
  QRect page;
  QRect picture;
};
PagePreviewLayout pagePreviewLayout(QSize box, QSize picturePixels, const PrintOptions& options,
                                    double twipsPerPixel = 15.0);

}  // namespace pictoly
