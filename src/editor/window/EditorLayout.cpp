/*
 * Stacks the editor's parts within the client area. The toolbar takes the top, the status bar the
 * bottom, and the drawing bar the left strip between them. The canvas takes the rest. For a client
 * of 800x600 with a toolbar of 40, a status bar of 20 and the drawing bar shown, the canvas is
 * (113, 42, 687, 538).
 */
#include "editor/window/EditorLayout.h"

#include <algorithm>

namespace pictoly {

EditorLayout layOutEditor(const EditorLayoutInput& input) {
  EditorLayout layout;
  const int width = input.client.width();
  const int height = input.client.height();
  int top = 0;
  if (input.toolbarHeight > 0) {
    layout.toolbar = QRect(0, 0, width, input.toolbarHeight);
    top = input.toolbarHeight + kCanvasGapBelow;
  }
  int bottom = height;
  if (input.statusHeight > 0) {
    layout.statusBar = QRect(0, height - input.statusHeight, width, input.statusHeight);
    bottom = layout.statusBar.top();
  }
  int left = 0;
  if (input.drawingBar) {
    // Heights and widths are clamped at 0 when the client is too small for the bars.
    layout.drawingBar = QRect(0, top, kDrawingBarWidth, std::max(0, bottom - top));
    left = kDrawingBarWidth + kCanvasGapRight;
  }
  layout.canvas = QRect(left, top, std::max(0, width - left), std::max(0, bottom - top));
  return layout;
}

}  // namespace pictoly
