#pragma once

#include <QtGlobal>

namespace pictoly {

// Colours of the screen test, as 0x00BBGGRR values (the order stored colours use everywhere here).
inline constexpr quint32 kBgrBlack = 0x000000;
inline constexpr quint32 kBgrWhite = 0xFFFFFF;
inline constexpr quint32 kBgrRed = 0x0000FF;

struct ScreenTestStep {
  enum class Action { Recolour, Close, Nothing };
  Action action = Action::Nothing;
  quint32 background = kBgrBlack;  // meaningful for Recolour only
  quint32 tipText = kBgrBlack;
};

// What the tool shows as it opens.
ScreenTestStep screenTestOpening();

// What a left click does when the step counter holds `value` (read before it is increased).
// 1 to 8 recolour, 9 closes, anything else does nothing.
ScreenTestStep screenTestStep(int value);

}  // namespace pictoly
