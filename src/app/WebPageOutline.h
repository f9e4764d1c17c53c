#pragma once

#include <QRect>
#include <QWidget>

namespace pictoly {

// The red frame, 3 pixels wide, around the web page under the pointer. X11 gives no way to draw into
// another program's window, so this is a window of our own over the page, shaped to the frame so
// that the page shows through and the pointer and wheel reach it.
class WebPageOutline final : public QWidget {
 public:
  static constexpr int kWidth = 3;
  WebPageOutline();
  // Puts the frame's outer edge on `screenRect` (screen pixels) and shows it.
  void showAround(const QRect& screenRect);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace pictoly
