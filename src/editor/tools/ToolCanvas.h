#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

#include "editor/tools/SelectionFrame.h"

namespace pictoly {

// What a drawing tool may do to the open document, all in image pixels. The editor's document and
// view implement it; a tool holds nothing else of the window.
class ToolCanvas {
 public:
  // The current image (32 bits a pixel).
  virtual const QImage& image() const = 0;
  // Puts `patch` (the size of `area`, which lies on the image) over the image and records exactly one
  // undo state. An empty area changes no pixel but still records the state: some tools record a state
  // for every finished stroke.
  virtual void commit(const QRect& area, const QImage& patch) = 0;
  // The live preview within `area` changed: repaint it.
  virtual void update(const QRect& area) = 0;
  // Moves the view by `delta` image pixels (positive: the image moves left or up), within its limits.
  virtual void scrollBy(QPoint delta) = 0;
  // The tooltip over the image; an empty text removes it.
  virtual void setToolTip(const QString& text) = 0;
  // The selection frame the document shows (`IsSel`), or none.
  virtual void setSelection(const std::optional<SelectionFrame>& frame) = 0;
  // The frame the document shows, or none: the document owns it (undo, a new image or a command may
  // remove it).
  virtual std::optional<SelectionFrame> selection() const = 0;
  // Opens the selection's pop-up menu at the pointer (the selection and stamp tools' right button).
  virtual void showSelectionMenu() = 0;

 protected:
  ToolCanvas() = default;
  ToolCanvas(const ToolCanvas&) = default;
  ToolCanvas& operator=(const ToolCanvas&) = default;
  ~ToolCanvas() = default;
};

}  // namespace pictoly
