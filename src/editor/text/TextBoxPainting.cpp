/*
 * Paints a text box: its background when opaque, then the text once in the shadow colour shifted
 * down-right, then the text itself. textBoxArea gives the rectangle all this may touch. drawTextIn
 * clips to the given box, within any clip already set, and restores the painter afterwards.
 */
#include "editor/text/TextBoxPainting.h"

#include "editor/text/TextLayout.h"
#include "editor/text/TextStyle.h"

#include <QPainter>
#include <cmath>

namespace pictoly {

namespace {

void drawTextIn(QPainter& painter, const QRect& label, const TextBoxLayout& layout, const TextStyle& style,
                const QColor& color) {
  painter.save();
  // The shadow copy is clipped to the shifted box, so it can spill past the box by the shadow
  // offset.
  painter.setClipRect(label, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  painter.setPen(color);
  // Whole pixels, as the lines' own places are.
  const qreal top = std::floor(textTop(label, layout.height(), style.valign));
  layout.draw(painter, QPointF(label.left(), top));
  painter.restore();
}

}  // namespace

QRect textBoxArea(const QRect& box, const TextStyle& style) {
  if (!style.shadow) return box;
  const int d = shadowOffset(style.pointSize);
  // Example: box (10,10) 100 x 20 with offset 2 gives (10,10) 102 x 22.
  return box | box.translated(d, d);
}

void paintTextBox(QPainter& painter, const QRect& box, const TextBoxLayout& layout, const TextStyle& style) {
  if (box.isEmpty()) return;
  // The background covers only the box, not the shadow's shifted part.
  if (style.opaqueBackground) painter.fillRect(box, style.backColor);
  if (style.shadow) {
    const int d = shadowOffset(style.pointSize);
    drawTextIn(painter, box.translated(d, d), layout, style, shadowColor());
  }
  drawTextIn(painter, box, layout, style, style.textColor);
}

}  // namespace pictoly
