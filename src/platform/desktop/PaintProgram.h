#pragma once

#include <QString>
#include <functional>

namespace pictoly {

// The paint program captures are handed to: the first installed of KolourPaint, Pinta, mtPaint and
// GIMP; empty when none is, and the desktop's default image handler opens the file instead.
QString findPaintProgram();

class Launcher;

// Opens `file` in the paint program, or with the default image handler when there is none. `onExit`
// runs when the paint program ends (never for the default handler, whose end cannot be seen).
bool openInPaintProgram(Launcher& launcher, const QString& file, std::function<void()> onExit = {});

}  // namespace pictoly
