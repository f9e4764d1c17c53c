#pragma once

#include <QRegion>
#include <QRgb>
#include <QtGlobal>
#include <functional>

namespace pictoly {

// A frozen desktop held by the window system and shown by it as the background of one window, with
// thin marks drawn over it there. A desktop-sized picture pushed through the toolkit's own buffers
// needs fresh desktop-sized memory on both sides of the connection for every new window (hundreds of
// milliseconds on two 4K monitors); the window system already holds the grabbed pixels.
class DesktopBackdrop {
 public:
  // The opacity of the black laid over shaded pixels (of 255).
  static constexpr int kShadeAlpha = 128;

  virtual ~DesktopBackdrop() = default;

  // Makes the picture the background of `window`, a native window of the picture's size. False when
  // that window cannot show it (another pixel format): the window then paints for itself.
  virtual bool attachTo(quintptr window) = 0;
  // Puts the picture back over `region` (window pixels), wiping whatever was drawn there.
  virtual void restore(const QRegion& region) = 0;
  // Draws over `region` in not-xor mode: every pixel becomes NOT (colour XOR pixel), so black
  // inverts and red keeps the red channel and inverts the others.
  virtual void fillNotXor(const QRegion& region, QRgb colour) = 0;
  // Covers `region` with `colour`.
  virtual void fill(const QRegion& region, QRgb colour) = 0;
  // Darkens `region` to about half its brightness (black at `kShadeAlpha` over it), for as long as
  // nothing restores it.
  virtual void shade(const QRegion& region) = 0;
  // Sends what was drawn to the window system.
  virtual void flush() = 0;
  // `handler` receives the parts of the window the window system repainted from the picture on its
  // own (the window mapped, a window above it moved away): whatever was drawn there is gone.
  virtual void onRepainted(std::function<void(const QRegion&)> handler) = 0;
};

}  // namespace pictoly
