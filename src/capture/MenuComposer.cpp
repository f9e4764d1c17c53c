/*
 * Finds the open popup menu under a point and cuts it out of a grab of the primary screen. menuAt
 * climbs from the deepest window at the point to its top-level ancestor. It accepts that ancestor
 * only when it is override-redirect and no descendant is a client window. composeMenuCapture then
 * either copies that one window, or probes the screen for more windows of the same kind and paints
 * them all into their bounding box.
 */
#include "capture/MenuComposer.h"

#include "platform/WindowTree.h"

#include <QPainter>

namespace pictoly {
namespace {

constexpr int kProbeStepX = 40;
constexpr int kProbeStepY = 25;
constexpr int kMostWindows = 21;

// The window among the root's children that holds `index`.
int topLevelOf(const WindowSnapshot& windows, int index) {
  while (index > 0 && windows.at(index).parent > 0) index = windows.at(index).parent;
  // Here index is the top-level window under the point, or the input itself when that is 0 or
  // below.
  return index;
}

// A window manager's frame holds an application's window (one with WM_STATE).
bool holdsClient(const WindowSnapshot& windows, int index) {
  if (windows.at(index).client) return true;
  for (const int child : windows.at(index).children)
    if (holdsClient(windows, child)) return true;
  return false;
}

}  // namespace

int menuAt(const WindowSnapshot& windows, QPoint point) {
  const int top = topLevelOf(windows, windows.deepestAt(point));
  if (top <= 0) return -1;  // off the screen, or the bare desktop
  return windows.at(top).overrideRedirect && !holdsClient(windows, top) ? top : -1;
}

bool sameWindowKind(const WindowInfo& a, const WindowInfo& b) {
  return a.wmClass == b.wmClass && a.windowType == b.windowType && a.overrideRedirect == b.overrideRedirect;
}

std::optional<MenuShot> composeMenuCapture(const WindowSnapshot& windows, const QImage& grab,
                                           const MenuCaptureRequest& request) {
  const int under = menuAt(windows, request.pointer);
  if (under < 0) return std::nullopt;
  const QRect screen = request.screen;
  const QRect underRect = windows.at(under).rect & screen;
  if (underRect.isEmpty()) return std::nullopt;
  if (!request.cascaded) return MenuShot{grab.copy(underRect.translated(-screen.topLeft())), underRect};

  // The window under the pointer comes first: a menu smaller than the probe steps is still taken.
  QList<int> found{under};
  // On a 1920 x 1080 screen at (0, 0), the probes run x = 0, 40, ..., 1880 and y = 0, 25, ...,
  // 1075, which makes 48 x 44 = 2112 points.
  for (int x = screen.left(); x < screen.x() + screen.width(); x += kProbeStepX) {
    for (int y = screen.top(); y < screen.y() + screen.height(); y += kProbeStepY) {
      const int w = menuAt(windows, QPoint(x, y));
      if (w < 0 || found.contains(w) || !sameWindowKind(windows.at(w), windows.at(under))) continue;
      // The size is checked before appending, so the list holds at most 21 windows and a 22nd
      // distinct match gives up.
      if (found.size() == kMostWindows) return std::nullopt;
      found.append(w);
    }
  }

  QRect box;
  QList<QRect> parts;
  for (const int w : found) {
    const QRect part = windows.at(w).rect & screen;
    if (part.isEmpty()) continue;
    parts.append(part);
    box |= part;
  }
  QImage image(box.size(), QImage::Format_RGB32);
  image.fill(request.background);
  QPainter painter(&image);
  // Source mode copies the grabbed pixels as they are instead of blending them over the
  // background.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& part : parts)
    painter.drawImage(part.topLeft() - box.topLeft(), grab, part.translated(-screen.topLeft()));
  painter.end();
  return MenuShot{image, underRect};
}

}  // namespace pictoly
