#pragma once

#include "actions/ActionId.h"
#include "hotkeys/HotkeyCatalogue.h"

namespace pictoly {

// The command a global hotkey starts.
ActionId commandOfHotkey(HotkeyAction hotkey);

}  // namespace pictoly
