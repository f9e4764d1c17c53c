#pragma once

#include <QIcon>

namespace pictoly {

// The program's icon (tray and windows), drawn once at the sizes a tray and a title bar ask for.
QIcon appIcon();

}  // namespace pictoly
