#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace pictoly {

// Sets a UTF8_STRING property of a window of this program, so other clients can read what the window
// is doing (xprop). Does nothing when the program does not run on X11.
void publishWindowText(quintptr window, const char* property, const QByteArray& utf8);

}  // namespace pictoly
