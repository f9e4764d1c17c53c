#pragma once

#include <QColor>
#include <QtGlobal>

namespace pictoly {

// Stored colours are 0x00BBGGRR numbers (red in the low byte).
QColor colourFromBgr(qint32 bgr);
qint32 bgrFromColour(const QColor& colour);

}  // namespace pictoly
