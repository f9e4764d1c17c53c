/*
 * Maps each global hotkey action to the registry command that performs the same capture, with one
 * case per enumerator.
 */
#include "actions/HotkeyCommands.h"

namespace pictoly {

ActionId commandOfHotkey(HotkeyAction hotkey) {
  switch (hotkey) {
    case HotkeyAction::CaptureCurrentMode:
      return ActionId::Capture;
    case HotkeyAction::RepeatLastCapture:
      return ActionId::RepeatCapture;
    case HotkeyAction::CaptureFullScreen:
      return ActionId::CaptureWholeScreen;
    case HotkeyAction::CaptureActiveWindow:
      return ActionId::CaptureActiveWindow;
    case HotkeyAction::CaptureSelectedRegion:
      return ActionId::CaptureRegion;
    case HotkeyAction::CaptureFixedRegion:
      return ActionId::CaptureFixedRegion;
  }
  // A value matching none of the cases falls back to the plain capture command.
  return ActionId::Capture;
}

}  // namespace pictoly
