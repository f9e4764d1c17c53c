#include "webcapture/BandCapture.h"

#include "capture/ScreenGrabber.h"
#include "common/LargeImage.h"

#include <QPainter>
#include <algorithm>

namespace pictoly {

namespace {

// Frames awaited at most for a screen that still shows the page before the scroll.
constexpr int kLaggingFrames = 10;

// Whether `rows` rows of `a` from `ay` and of `b` from `by` hold the same colours.
bool sameRows(const QImage& a, int ay, const QImage& b, int by, int rows) {
  const int width = std::min(a.width(), b.width());
  if (ay < 0 || by < 0 || ay + rows > a.height() || by + rows > b.height()) return false;
  for (int y = 0; y < rows; ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(ay + y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(by + y));
    for (int x = 0; x < width; ++x)
      if (((ra[x] ^ rb[x]) & 0x00ffffff) != 0) return false;
  }
  return true;
}

}  // namespace

// The browser has drawn the new position when the scroll returns, but the window system may not have
// its pixels yet. The view's top rows tell: after the scroll they show rows already copied, while a
// lagging screen still shows there what the last grab did. Elements hidden after the first band can
// keep the first check from holding, so only the second counts as lagging.
QImage BandCapture::grabAfterScroll(const QRect& rect, WebPage::Scroller scroller, const QImage& copied, int copiedRow,
                                    const QImage& lastTop) {
  QImage grabbed = m_grab(rect).convertToFormat(QImage::Format_RGB32);
  for (int frame = 0; frame < kLaggingFrames; ++frame) {
    if (sameRows(grabbed, 0, copied, copiedRow, kTopBand) || !sameRows(grabbed, 0, lastTop, 0, kTopBand)) break;
    if (!m_page.scrollBy(scroller, 0)) break;  // one more frame
    grabbed = m_grab(rect).convertToFormat(QImage::Format_RGB32);
  }
  return grabbed;
}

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
  const QImage firstBand = m_grab(first).convertToFormat(QImage::Format_RGB32);
  painter.drawImage(0, 0, firstBand);
  QImage lastTop = firstBand.copy(0, 0, firstBand.width(), kTopBand);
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
      // Grabbed with the rows above it, which tell whether the screen has caught up with the scroll.
      const QRect withTop(bandLeft, bandTop - kTopBand, first.width(), kTopBand + height);
      const QImage grabbed = grabAfterScroll(withTop, f.scroller, shot.image, top - start, lastTop);
      painter.drawImage(QPoint(0, kTopBand + top - start), grabbed, QRect(0, kTopBand, grabbed.width(), height));
      lastTop = grabbed.copy(0, 0, grabbed.width(), kTopBand);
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
