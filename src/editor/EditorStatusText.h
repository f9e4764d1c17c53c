#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace pictoly {

// The three panes of the editor's status bar.

// Pane 0: the document size, "800×600×16M".
QString sizePaneText(QSize imageSize);

// What pane 1 is about at a moment.
struct PointerPaneState {
  QSize imageSize;
  std::optional<QPoint> pointer;  // the pointer in image pixels, while it is over the visible image
  std::optional<QRect> frame;     // the selection frame or the outline of a floating paste, when shown
  bool pointerOverFrame = false;
  bool drawingFrame = false;
};

// Pane 1: the pointer position "X,Y", or with a frame shown "X,Y W×H" of the frame's part on the image
// (unless the pointer is over the image away from the frame), or "0,0 W×H" of the image.
QString pointerPaneText(const PointerPaneState& state);

// Pane 2: the zoom, "100%".
QString zoomPaneText(int zoomPercent);

}  // namespace pictoly
