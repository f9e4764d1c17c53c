#pragma once

#include <QIcon>

namespace pictoly {

// The icons of the capture button and of the mode buttons (SnapMode 0 to 6): the desktop theme's
// icon of a freedesktop name when the theme has one, otherwise a small pictogram drawn here.
QIcon captureButtonIcon();
QIcon modeIcon(int mode);

}  // namespace pictoly
