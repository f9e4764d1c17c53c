// The band capture of a long page in the Chromium that web captures start: time, bands, time per
// band and the memory the capture adds. Needs DISPLAY and chromium (bench/README.md).
#include "platform/WindowTree.h"
#include "platform/desktop/ChromiumBrowser.h"
#include "platform/x11/X11ScreenSource.h"
#include "platform/x11/X11WindowTree.h"
#include "webcapture/BandCapture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>
#include <cstdio>

using namespace pictoly;

namespace {

// Peak resident size so far (VmHWM), in KiB.
long peakResidentKiB() {
  // Parses a line such as "VmHWM:   123456 kB": mid(6) drops the label, trimming and splitting on
  // spaces leaves "123456". Returns 0 if the file cannot be opened or the line is missing.
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

// Writing 5 to clear_refs resets the peak resident size to the current one. If the file cannot be
// opened, the later reading reports the process-wide peak instead.
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Builds height/100 stripes of 100 px each, so 10000 gives 100 stripes. The hue steps by 47
// degrees so neighbours differ: stripe 8 gets 376 % 360 = 16.
QString stripes(int height) {
  QString page = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\">");
  for (int i = 0; i < height / 100; ++i)
    page += QStringLiteral("<div style=\"height:100px;background:hsl(%1,70%,45%);font:40px sans-serif\">%2</div>")
                .arg((i * 47) % 360)
                .arg(i + 1);
  return page + QStringLiteral("</body></html>");
}

// Times each step the band capture asks of the page, so that a run says where its time went.
class TimedPage final : public WebPage {
 public:
  template <typename F>
  auto timed(qint64& sum, F f) {
    QElapsedTimer clock;
    clock.start();
    struct Add {
      qint64& sum;
      QElapsedTimer& clock;
      ~Add() { sum += clock.elapsed(); }
    } add{sum, clock};
    return f();
  }
  explicit TimedPage(WebPage& page) : m_page(page) {}
  // Scroll state, view rectangle and answering pass through without timing.
  std::optional<PageScrollState> scrollState() override { return m_page.scrollState(); }
  std::optional<int> scrollBy(Scroller s, int dy) override {
    return timed(scroll, [&] { return m_page.scrollBy(s, dy); });
  }
  void setScrollTop(Scroller s, int top) override {
    timed(restore, [&] { m_page.setScrollTop(s, top); });
  }
  void hideFixedElements(bool hide) override {
    timed(fixed, [&] { m_page.hideFixedElements(hide); });
  }
  void settle(int maxMs) override {
    timed(settled, [&] { m_page.settle(maxMs); });
  }
  QRect viewOnScreen() override { return m_page.viewOnScreen(); }
  bool answering() const override { return m_page.answering(); }

  // Milliseconds per step for this wrapper; grab is filled by the grabber built in main.
  qint64 scroll = 0, restore = 0, fixed = 0, settled = 0, grab = 0;

 private:
  // The wrapped page must outlive this object.
  WebPage& m_page;
};

}  // namespace

int main(int argc, char** argv) {
  // Line-buffered, so each result line appears as soon as it is printed, even through a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  const int pageHeight = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
  const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
  QTemporaryDir folder;
  QFile html(folder.filePath(QStringLiteral("page.html")));
  if (!html.open(QIODevice::WriteOnly)) return 1;
  html.write(stripes(pageHeight).toUtf8());
  html.close();

  ChromiumBrowser browser(folder.filePath(QStringLiteral("profile")), QUrl::fromLocalFile(html.fileName()).toString());
  // Exit code 77, distinct from the 1 used for other failures, means no browser could be started.
  if (browser.name().isEmpty() || !browser.open()) {
    std::fprintf(stderr, "no Chromium-family browser could be started\n");
    return 77;
  }
  auto screen = X11ScreenSource::create();
  auto tree = X11WindowTree::create();
  std::shared_ptr<WebPage> page;
  QElapsedTimer wait;
  wait.start();
  // Polls the window tree every 200 ms for up to 30 s. A window qualifies when its class names
  // chromium, it is wider than 200 px, and its page reports a scrollHeight of at least pageHeight,
  // i.e. the whole stripe page is laid out.
  while (!page && wait.elapsed() < 30000) {
    const WindowSnapshot windows = tree->snapshot();
    for (int i = 1; i < windows.size() && !page; ++i) {
      const WindowInfo& w = windows.at(i);
      if (w.wmClass.contains(QStringLiteral("chromium"), Qt::CaseInsensitive) && w.rect.width() > 200) {
        std::shared_ptr<WebPage> found = browser.pageIn(w.id, w.rect);
        if (found && found->scrollState() && found->scrollState()->documentElement.scrollHeight >= pageHeight)
          page = found;
      }
    }
    // Sleeps, then lets the application handle its queued events before the next snapshot.
    if (!page) QThread::msleep(200), app.processEvents();
  }
  if (!page) {
    std::fprintf(stderr, "the page did not show\n");
    return 1;
  }
  // The first monitor is taken unless a monitor marked primary replaces it; with no monitors the
  // rectangle stays empty.
  QRect primary;
  for (const MonitorInfo& m : screen->monitors())
    if (m.primary || primary.isEmpty()) primary = m.geometry;

  std::printf("page %d px, view %dx%d\n", pageHeight, page->viewOnScreen().width(), page->viewOnScreen().height());
  for (int run = 0; run < runs; ++run) {
    // Scroll state is read again and the bands replanned on every run. The scrollbar width is
    // innerWidth minus clientWidth, e.g. 1920 - 1905 = 15.
    const PageScrollState state = *page->scrollState();
    const ScrollFigures figures = scrollElementOf(state);
    const BandPlan plan = planBands(state, {page->viewOnScreen(), primary, 0, state.innerWidth - figures.clientWidth},
                                    {.fromScrolledPosition = false});
    TimedPage timed(*page);
    // A fresh TimedPage per run starts every sum at zero; the grabber adds its time to timed.grab.
    BandCapture bands(timed, [&](const QRect& r) { return timed.timed(timed.grab, [&] { return screen->grab(r); }); });
    // The capture pipeline grabs the primary screen when a web capture begins, before the pointing:
    // the screen source's shared segment is warm when the bands are copied.
    screen->grab(primary);
    resetPeak();
    // Read right after the reset, so grown counts only what the capture adds.
    const long before = peakResidentKiB();
    QElapsedTimer clock;
    clock.start();
    const std::optional<WebShot> shot = bands.run(plan, std::nullopt);
    const qint64 ms = clock.elapsed();
    // Growth in KiB, printed in MiB and as a multiple of the image size. A 1905x10000 image of
    // 4-byte pixels is 74414 KiB, so a growth of 148828 KiB prints 2.00 x.
    const long grown = peakResidentKiB() - before;
    if (!shot) return 1;
    const double imageKiB = shot->image.sizeInBytes() / 1024.0;
    std::printf("run %d: %dx%d in %lld ms, %d bands, %.1f ms a band, peak memory +%.1f MiB = %.2f x the image\n",
                run + 1, shot->image.width(), shot->image.height(), static_cast<long long>(ms), shot->bands,
                double(ms) / shot->bands, grown / 1024.0, grown / imageKiB);
    // Time spent outside the five timed steps, such as assembling the image.
    const qint64 rest = ms - timed.scroll - timed.settled - timed.grab - timed.fixed - timed.restore;
    std::printf(
        "  scroll and paint %lld ms, network wait %lld ms, grab %lld ms, fixed elements %lld ms, restore %lld "
        "ms, the image and the rest %lld ms\n",
        static_cast<long long>(timed.scroll), static_cast<long long>(timed.settled), static_cast<long long>(timed.grab),
        static_cast<long long>(timed.fixed), static_cast<long long>(timed.restore), static_cast<long long>(rest));
  }
  return 0;
}
