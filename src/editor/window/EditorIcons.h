#pragma once

#include <QIcon>
#include <initializer_list>

namespace pictoly {

// An icon of the desktop's theme by its freedesktop name, the first of `names` the theme has. Where
// the desktop sets no theme or lacks a name, the icons come from the Adwaita theme the set-up installs.
QIcon themedIcon(std::initializer_list<const char*> names);

}  // namespace pictoly
