#pragma once

#include "platform/ScreenSource.h"
#include "webcapture/BandPlan.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <optional>

namespace pictoly {

// The longest a band waits for the page's network to go quiet after a scroll.
inline constexpr int kBandSettleMs = 1000;

struct WebShot {
  QImage image;
  QRect area;  // the captured area on the screen (its first band's place, the image's size)
  int bands = 0;
};

// Scrolls a page band by band and copies each newly exposed band from the screen into one tall image,
// then gives the page its scroll position and its fixed elements back.
class BandCapture {
 public:
  using Grab = std::function<QImage(const QRect& screenRect)>;
  enum class Failure { ImageTooLarge, PageLost };

  BandCapture(WebPage& page, Grab grab) : m_page(page), m_grab(std::move(grab)) {}

  // `cursor` is drawn in where it was when the capture began; nothing when the capture failed
  // (`failure()` says why).
  std::optional<WebShot> run(const BandPlan& plan, const std::optional<CursorImage>& cursor);
  Failure failure() const { return m_failure; }

 private:
  std::optional<WebShot> fail(Failure failure);
  QImage grabAfterScroll(const QRect& rect, WebPage::Scroller scroller, const QImage& copied, int copiedRow,
                         const QImage& lastTop);

  WebPage& m_page;
  Grab m_grab;
  Failure m_failure = Failure::PageLost;
};

// The single view: the page's view as it is on the screen.
WebShot singleViewShot(const QRect& view, const BandCapture::Grab& grab, const std::optional<CursorImage>& cursor);

}  // namespace pictoly
