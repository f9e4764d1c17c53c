/*
 * Maps the screen test's click counter to the next background and tip colours, or to closing once
 * every colour step has been shown.
 */
#include "app/ScreenTestColours.h"

#include <array>

namespace pictoly {
namespace {

struct Colours {
  quint32 background;
  quint32 tipText;
};

// Steps 1 to 8: the tip stays readable on each background.
constexpr std::array<Colours, 8> kSteps{{
    {0x00FF00, kBgrBlack},  // green
    {0xFF0000, kBgrWhite},  // blue
    {0x00FFFF, kBgrBlack},  // yellow
    {0xFFFF00, kBgrBlack},  // cyan
    {0xFF00FF, kBgrWhite},  // magenta
    {kBgrWhite, kBgrBlack},
    {0x808080, kBgrWhite},  // grey
    {kBgrBlack, kBgrWhite},
}};

// Nine with eight steps: the click after the last colour step closes the tool.
constexpr int kCloseValue = static_cast<int>(kSteps.size()) + 1;

}  // namespace

ScreenTestStep screenTestOpening() {
  return {ScreenTestStep::Action::Recolour, kBgrRed, kBgrWhite};
}

ScreenTestStep screenTestStep(int value) {
  if (value == kCloseValue) return {ScreenTestStep::Action::Close};
  // Zero, negatives and values above nine return the default step, whose action is Nothing.
  if (value < 1 || value > static_cast<int>(kSteps.size())) return {};
  const Colours& c = kSteps[static_cast<std::size_t>(value - 1)];
  return {ScreenTestStep::Action::Recolour, c.background, c.tipText};
}

}  // namespace pictoly
