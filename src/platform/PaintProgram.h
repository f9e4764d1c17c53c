#pragma once

#include <QString>

namespace pictoly {

// The paint program captures are handed to: the first installed of KolourPaint, Pinta, mtPaint and
// GIMP; empty when none is, and the desktop's default image handler opens the file instead.
QString findPaintProgram();

}  // namespace pictoly
