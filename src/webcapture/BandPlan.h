#pragma once

#include "platform/WebBrowser.h"

#include <QRect>

namespace pictoly {

// What the user chose for web captures (WPStart, WPLHType, WPLHPages).
struct WebCaptureChoices {
  bool fromScrolledPosition = true;  // start where the page is scrolled to, else at its top
  bool limitToScreens = false;
  int screens = 2;
};

// The scroll figures of the element that scrolls the page.
struct ScrollFigures {
  WebPage::Scroller scroller = WebPage::Scroller::DocumentElement;
  int clientHeight = 0;
  int scrollHeight = 0;
  int scrollTop = 0;
  int clientWidth = 0;
};

// The document element scrolls when the body is at least as high as it and it has a height;
// otherwise the body (pages in quirks mode, framesets).
ScrollFigures scrollElementOf(const PageScrollState& state);

// The rows of the top of the view that only the first band takes: later bands start below them, so
// that a page's own header line is not repeated at every seam.
inline constexpr int kTopBand = 80;
// The highest image a web capture makes.
inline constexpr int kMaxWebImageHeight = 16383;

// How one web capture runs: the single view, or scrolling with bands of `step` rows.
struct BandPlan {
  bool singleView = true;
  QRect view;  // the page's view clipped to the screen (L, T, W, H)
  int border = 0;
  int leftInset = 0;
  int rightInset = 0;
  int step = 1;
  int imageHeight = 0;  // the height limit
  bool scrollToTop = false;
  ScrollFigures figures;

  int imageWidth() const { return view.width() - leftInset - rightInset; }
  // The first band's rectangle on the screen.
  QRect firstBand() const;
};

struct PagePlacement {
  QRect view;              // where the page's view lies on the screen, maybe beyond its edges
  QRect screen;            // the primary screen
  int border = 0;          // the frame the browser draws around its view
  int scrollBarWidth = 0;  // the browser's vertical scroll bar, as measured in the page
};

BandPlan planBands(const PageScrollState& state, const PagePlacement& placement, const WebCaptureChoices& choices);

}  // namespace pictoly
