#pragma once

#include "core/SnapMode.h"

#include <QIcon>

namespace pictoly {

// The icons of the capture button and of the mode buttons: the desktop theme's
// icon of a freedesktop name when the theme has one, otherwise a small pictogram drawn here.
QIcon captureButtonIcon();
QIcon modeIcon(SnapMode mode);

}  // namespace pictoly
