#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

namespace pictoly {

// The scroll figures of a page as its two candidate scroll elements report them, in CSS pixels (one
// screen pixel each at a scale of 1).
struct PageScrollState {
  struct Element {
    int clientHeight = 0;
    int scrollHeight = 0;
    int scrollTop = 0;
    int clientWidth = 0;
  };
  Element body;
  Element documentElement;
  // The view in which the page is drawn (scroll bars included).
  int innerWidth = 0;
  int innerHeight = 0;
};

// One page shown by a browser, reached through the browser's remote-debugging channel.
class WebPage {
 public:
  enum class Scroller { DocumentElement, Body };
  virtual ~WebPage() = default;
  // Nothing when the page no longer answers.
  virtual std::optional<PageScrollState> scrollState() = 0;
  // Scrolls the page's window at once (no smooth scrolling) and returns the scroller's new
  // scrollTop once the new position is on the screen; nothing when the page no longer answers.
  virtual std::optional<int> scrollBy(Scroller scroller, int dy) = 0;
  virtual void setScrollTop(Scroller scroller, int top) = 0;
  // Hides the elements that stay in place while the page scrolls (fixed and sticky ones), or shows
  // them again; their space in the layout stays. The change shows from the page's next frame (the
  // next scroll awaits it).
  virtual void hideFixedElements(bool hide) = 0;
  // Waits until the page's network requests have ended, at most `maxMs`, then for the page to be
  // painted on the screen.
  virtual void settle(int maxMs) = 0;
  // False after a call the page left unanswered past its bound (a busy or hung page), until it answers.
  virtual bool answering() const = 0;
  // Where the page's view (`innerWidth` x `innerHeight`) lies on the screen, in screen pixels.
  virtual QRect viewOnScreen() = 0;
};

// A browser that Pictoly starts itself (its own profile, remote debugging on 127.0.0.1) and whose
// windows' pages it can reach.
class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // The installed browser's name for the user ("Chromium"); empty when none is installed.
  virtual QString name() const = 0;
  // Starts the browser on a start page, or brings a window of the one started before; false when it
  // cannot be started or does not answer.
  virtual bool open() = 0;
  // The page shown in the browser window `window` (an X window of the window tree, `rect` its place
  // on the screen); nothing when that is not a window of the browser started here.
  virtual std::shared_ptr<WebPage> pageIn(quint32 window, const QRect& rect) = 0;
  // The browser's debugging port, 0 while it does not run.
  virtual int debuggingPort() const = 0;
};

}  // namespace pictoly
