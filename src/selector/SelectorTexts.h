#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace pictoly {

// The read-out under the magnifier: pointer position and selection size, in pixels.
QString selectorReadout(QPoint pointer, QSize selection);

// The tip shown once per mode while a double-click ends a selection with direct output; names the
// output chosen by OutMode.
QString directOutputTip(int outMode);

// The pointer's tooltip while a region is being selected without Shift.
QString squareTooltip();

// The magnifier's two help frames: titles and lines.
QString mouseHelpTitle();
QStringList mouseHelpLines();
QString keyboardHelpTitle();
QStringList keyboardHelpLines();

}  // namespace pictoly
