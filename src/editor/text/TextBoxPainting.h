#pragma once

#include <QRect>

class QPainter;

namespace pictoly {

class TextBoxLayout;
struct TextStyle;

// What a text box covers when drawn: the box and, with the shadow on, the box shifted by the shadow.
QRect textBoxArea(const QRect& box, const TextStyle& style);

// The one drawing of a text box, for the live view and for the commit alike: the background over the
// box (when opaque), the shadow (when on), then the text, each cut to its own box (the shadow's is the
// box shifted with it). The painter maps image pixels.
void paintTextBox(QPainter& painter, const QRect& box, const TextBoxLayout& layout, const TextStyle& style);

}  // namespace pictoly
