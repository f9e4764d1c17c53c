#pragma once

#include "platform/WebBrowser.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <optional>

namespace pictoly::test {

// A page on a pretend screen: every page row has its own colour, the view shows the rows from the
// scroll position down, the vertical scroll bar is grey at the view's right edge and a fixed header
// (when the page has one) covers the top of the view until it is hidden.
class FakeWebPage final : public WebPage {
 public:
  FakeWebPage(int scrollHeight, QRect view, int scrollBarWidth = 15) : m_view(view), m_scrollBar(scrollBarWidth) {
    m_page = QImage(view.width() - scrollBarWidth, scrollHeight, QImage::Format_RGB32);
    for (int y = 0; y < scrollHeight; ++y) {
      auto* row = reinterpret_cast<QRgb*>(m_page.scanLine(y));
      std::fill(row, row + m_page.width(), rowColour(y));
    }
  }

  static QRgb rowColour(int pageRow) { return qRgb(pageRow & 0xff, (pageRow >> 8) & 0xff, 0x80); }
  static constexpr QRgb kHeader = 0xffff0000;
  static constexpr QRgb kScrollBar = 0xff808080;

  int clientHeight() const { return m_view.height(); }
  int maxTop() const { return m_page.height() - clientHeight(); }

  std::optional<PageScrollState> scrollState() override {
    if (hung) return std::nullopt;
    PageScrollState s;
    s.documentElement = {clientHeight(), m_page.height(), m_top, m_page.width()};
    s.body = {m_page.height() - 16, m_page.height() - 16, 0, m_page.width() - 16};
    s.innerWidth = m_view.width();
    s.innerHeight = m_view.height();
    return s;
  }
  std::optional<int> scrollBy(Scroller, int dy) override {
    ++scrolls;
    if (gone || hung) return std::nullopt;
    const int before = m_top;
    m_top = std::clamp(m_top + dy, 0, std::min(maxTop(), stuckAt));
    if (m_top != before) m_staleGrabs = lagGrabs;
    return m_top;
  }
  void setScrollTop(Scroller, int top) override {
    m_top = std::clamp(top, 0, maxTop());
    m_staleGrabs = 0;
  }
  void hideFixedElements(bool hide) override { m_headerHidden = hide; }
  void settle(int maxMs) override { settleMs = std::max(settleMs, maxMs); }
  QRect viewOnScreen() override { return m_view; }
  bool answering() const override { return !hung; }

  // What the screen shows inside `rect`.
  QImage grab(const QRect& rect) const {
    if (m_staleGrabs > 0) {
      --m_staleGrabs;
    } else {
      m_shownTop = m_top;
    }
    QImage screen(rect.size(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter p(&screen);
    p.translate(m_view.topLeft() - rect.topLeft());
    p.drawImage(QPoint(0, 0), m_page, QRect(0, m_shownTop, m_page.width(), clientHeight()));
    p.fillRect(QRect(m_page.width(), 0, m_scrollBar, m_view.height()), QColor::fromRgb(kScrollBar));
    if (header > 0 && !m_headerHidden) p.fillRect(QRect(0, 0, m_page.width(), header), QColor::fromRgb(kHeader));
    return screen;
  }

  int top() const { return m_top; }
  void scrollTo(int top) { m_top = m_shownTop = top; }
  bool headerHidden() const { return m_headerHidden; }

  int header = 0;         // height of a fixed header at the view's top
  int stuckAt = 1 << 30;  // the page stops scrolling here
  bool gone = false;      // the page stops answering
  bool hung = false;      // ... because it is busy, not closed
  int scrolls = 0;
  int settleMs = 0;
  // The screen lags: this many grabs after a scroll still show the page where it was before.
  int lagGrabs = 0;

 private:
  QImage m_page;
  QRect m_view;
  int m_scrollBar;
  int m_top = 0;
  mutable int m_shownTop = 0;
  mutable int m_staleGrabs = 0;
  bool m_headerHidden = false;
};

}  // namespace pictoly::test
