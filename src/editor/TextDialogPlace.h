#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pictoly {

// Where the text dialog goes: over the editor's canvas area, at the candidate place whose rectangle
// covers least of the text box (all in screen pixels); on equal cover the later candidate wins.
// The candidates align the dialog with the area's edges or centre, as many as the dialog's size
// leaves room for: nine when it is narrower and lower than the area, three when only one of the two,
// else the area's centre.
QPoint textDialogPlace(QSize dialog, const QRect& canvasArea, const QRect& textBox);

}  // namespace pictoly
