/*
 * Decides how one web capture runs, from the page's scroll state, where its view lies on the
 * screen and the user's choices. scrollElementOf picks the element whose figures are read, and
 * planBands uses them to choose between the single view and scrolling in bands. For bands it works
 * out the image's height limit, the side insets that cut off the browser's frame and scroll bar,
 * and the scroll step. A plan returned early keeps the struct's default `singleView = true`.
 */
#include "webcapture/BandPlan.h"

#include <algorithm>

namespace pictoly {

ScrollFigures scrollElementOf(const PageScrollState& state) {
  const PageScrollState::Element& doc = state.documentElement;
  const PageScrollState::Element& body = state.body;
  // The `!= 0` test means a document element with no height gives way to the body, e.g. doc 0 and
  // body 900 picks the body.
  const bool documentScrolls = body.clientHeight >= doc.clientHeight && doc.clientHeight != 0;
  const PageScrollState::Element& e = documentScrolls ? doc : body;
  return {documentScrolls ? WebPage::Scroller::DocumentElement : WebPage::Scroller::Body, e.clientHeight,
          e.scrollHeight, e.scrollTop, e.clientWidth};
}

QRect BandPlan::firstBand() const {
  return {view.left() + leftInset, view.top() + border, imageWidth(), step + kTopBand};
}

BandPlan planBands(const PageScrollState& state, const PagePlacement& placement, const WebCaptureChoices& choices) {
  BandPlan plan;
  plan.view = placement.view.intersected(placement.screen);
  plan.border = placement.border;
  const ScrollFigures f = scrollElementOf(state);
  plan.figures = f;
  const bool fits = f.scrollHeight <= f.clientHeight;
  const bool restInView = choices.fromScrolledPosition && f.clientHeight >= f.scrollHeight - f.scrollTop;
  // Each early return is a single view; fewer than 90 client rows leave too little below the top
  // band to scroll by.
  if (fits || restInView || f.clientHeight < kTopBand + 10 || plan.view.isEmpty()) return plan;

  // Example: scrollHeight 5000, scrollTop 1000 gives 4000; limiting to 3 screens of 900 rows cuts
  // that to 2700.
  int limit = choices.fromScrolledPosition ? f.scrollHeight - f.scrollTop : kMaxWebImageHeight;
  if (choices.limitToScreens) limit = std::min(limit, std::clamp(choices.screens, 1, 10) * f.clientHeight);
  plan.imageHeight = std::min(limit, f.scrollHeight);

  const int b = placement.border;
  const int sb = std::max(0, placement.scrollBarWidth);
  const QRect& r = placement.view;
  const QRect& screen = placement.screen;
  const int beyondRight = r.right() - screen.right();
  // A view jutting past the screen's edge has lost that much of its border already: b 2, beyond 5,
  // scroll bar 17 gives 14.
  plan.rightInset = beyondRight <= 0 ? b + sb : std::max(0, b - beyondRight + sb);
  const int beyondLeft = screen.left() - r.left();
  plan.leftInset = beyondLeft <= 0 ? b : std::max(0, b - beyondLeft);
  // Half the view rounded up, but no more than the scrollable distance: clientHeight 901 gives
  // 451, unless scrollHeight 1100 caps it at 200.
  plan.step = std::clamp((f.clientHeight + 1) / 2, 1, std::max(1, f.scrollHeight - f.clientHeight));
  plan.scrollToTop = !choices.fromScrolledPosition;
  plan.singleView = plan.imageWidth() < 1;
  return plan;
}

}  // namespace pictoly
