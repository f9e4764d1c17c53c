/*
 * Previews and commits a rectangle whose pixels are ANDed with a colour. shapeChanged copies the
 * covered image pixels into m_preview and highlights that copy. draw paints the copy back in its
 * place, both for the live preview and for the patch that PreviewTool commits.
 */
#include "editor/tools/HighlightTool.h"

#include "editor/tools/ToolCanvas.h"

#include <QPainter>

namespace pictoly {

void highlight(QImage& image, const QRect& area, QRgb color) {
  const QRect onImage = area & image.rect();
  if (onImage.isEmpty()) return;
  // Only the part of area that lies on the image changes; an image of another depth is first
  // converted to RGB32, so the image may come back in a new format.
  if (image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
  // The fourth byte stays as it is.
  const QRgb mask = color | 0xFF000000u;
  for (int y = onImage.top(); y <= onImage.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = onImage.left(); x <= onImage.right(); ++x) row[x] &= mask;
  }
}

QRect HighlightTool::area() const {
  // The rectangle is shifted one pixel up and left: a press at (10,10) with the pointer at (20,15)
  // gives a 10x5 rectangle at (9,9).
  return spanTo(current()).translated(-1, -1);
}

bool HighlightTool::worthDrawing() const {
  const QRect span = area();
  // A drag of zero size and a 1x1 rectangle are not drawn, but a line one pixel thick and longer
  // than that is.
  return span.width() > 1 || span.height() > 1;
}

void HighlightTool::shapeChanged() {
  // The copy is clipped to the image so that m_preview lines up with the position draw uses.
  const QRect onImage = area() & m_context.canvas.image().rect();
  m_preview = m_context.canvas.image().copy(onImage);
  highlight(m_preview, m_preview.rect(), strokeColor(true).rgb());
}

void HighlightTool::draw(QPainter& painter, bool) const {
  const QRect onImage = area() & m_context.canvas.image().rect();
  if (!onImage.isEmpty()) painter.drawImage(onImage.topLeft(), m_preview);
}

}  // namespace pictoly
