/*
 * Reads the pixel under the pointer into m_color as a BGR value and shows it as the canvas
 * tooltip, both on hover and while dragging; a press stores that value as the foreground or
 * background colour.
 */
#include "editor/tools/EyedropperTool.h"

#include "editor/tools/BgrColor.h"
#include "editor/tools/ToolCanvas.h"
#include "editor/tools/ToolOptions.h"

namespace pictoly {

void EyedropperTool::hover(QPoint at) {
  const QImage& image = m_context.canvas.image();
  if (!image.rect().contains(at)) return;
  m_color = colorToBgr(QColor(image.pixel(at)));
  m_context.canvas.setToolTip(colorReadout(m_color));
}

void EyedropperTool::begin(QPoint at) {
  // The pixel is read first; a press outside the image leaves m_color as it was, so the last
  // colour seen is the one stored.
  hover(at);
  if (leftButton())
    m_context.options.setForeColor(m_color);
  else
    m_context.options.setBackColor(m_color);
}

}  // namespace pictoly
