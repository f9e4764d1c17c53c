#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace pictoly {

// The selection's size as the label beside the pointer shows it: "W × H" in screen pixels.
QString selectionSizeText(QSize size);

// Where the size label goes, in selector pixels: diagonally beside the pointer, clear of the
// crosshair's arms, on the side of the dragged corner that faces away from the selection, so that it
// covers neither the selection nor that corner. Where the window ends it moves to the pointer's other
// side on that axis, and it always lies inside the window.
QRect sizeLabelRect(QPoint pointer, const QRect& selection, QSize label, QSize window);

}  // namespace pictoly
