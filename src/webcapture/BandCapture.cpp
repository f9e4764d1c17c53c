#include "webcapture/BandCapture.h"

#include "capture/ScreenGrabber.h"
#include "common/LargeImage.h"

#include <QPainter>
#include <algorithm>

namespace pictoly {

std::optional<WebShot> BandCapture::fail(Failure failure) {
  m_failure = failure;
  return std::nullopt;
}

std::optional<WebShot> BandCapture::run(const BandPlan& plan, const std::optional<CursorImage>& cursor) {
  const ScrollFigures& f = plan.figures;
  const int saved = f.scrollTop;
  int top = saved;
  if (plan.scrollToTop) {
    const std::optional<int> now = m_page.scrollBy(f.scroller, -1000000);
    if (!now) return fail(Failure::PageLost);
    top = *now;
    m_page.settle(kBandSettleMs);
  }
  const int start = top;

  WebShot shot;
  // On huge pages: a 10,000-row page touched 4 KB at a time spent longer in page faults than in scrolling.
  shot.image = newLargeImage(QSize(plan.imageWidth(), plan.imageHeight), QImage::Format_RGB32);
  if (shot.image.isNull()) {
    m_page.setScrollTop(f.scroller, saved);
    return fail(Failure::ImageTooLarge);
  }
  shot.image.fill(Qt::white);
  const QRect first = plan.firstBand();
  shot.area = QRect(first.topLeft(), shot.image.size());

  QPainter painter(&shot.image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, m_grab(first));
  shot.bands = 1;

  // Elements that stay in place would come back in every band: the first band shows them once.
  m_page.hideFixedElements(true);
  const int bottom = f.scrollHeight - f.clientHeight;
  const int bandLeft = first.left();
  const int bandTop = plan.view.top() + kTopBand + plan.border;
  int step = plan.step;
  int filled = first.height();  // image rows copied so far
  bool lost = false;
  bool stuck = false;
  while (top - start <= plan.imageHeight && top < bottom) {
    int height = step;
    const int remainder = bottom - top;
    if (remainder <= step) {
      step = remainder;
      // The rest of the view below the top rows (the view's own height less any horizontal bar).
      height = std::min(plan.view.height() - 2 * plan.border, f.clientHeight) - kTopBand;
    }
    const std::optional<int> now = m_page.scrollBy(f.scroller, step);
    if (!now) {
      lost = true;
      break;
    }
    // A page that no longer scrolls would hold the loop for ever.
    if (*now == top) {
      stuck = true;
      break;
    }
    top = *now;
    m_page.settle(kBandSettleMs);
    if (height > 0) {
      painter.drawImage(0, kTopBand + top - start, m_grab(QRect(bandLeft, bandTop, first.width(), height)));
      filled = kTopBand + top - start + height;
    }
    ++shot.bands;
  }
  painter.end();
  m_page.hideFixedElements(false);
  m_page.setScrollTop(f.scroller, saved);
  if (lost) return fail(Failure::PageLost);
  // Rows the page never scrolled to are not made up.
  if (stuck && filled < shot.image.height()) {
    shot.image = shot.image.copy(0, 0, shot.image.width(), filled);
    shot.area.setHeight(filled);
  }

  if (cursor && !cursor->image.isNull()) {
    // Where the pointer was on the page when the capture began.
    drawCursorImage(shot.image, first.topLeft() - QPoint(0, saved - start), *cursor);
  }
  return shot;
}

WebShot singleViewShot(const QRect& view, const BandCapture::Grab& grab, const std::optional<CursorImage>& cursor) {
  WebShot shot{grab(view), view, 1};
  if (cursor && !cursor->image.isNull() && !shot.image.isNull()) drawCursorImage(shot.image, view.topLeft(), *cursor);
  return shot;
}

}  // namespace pictoly
