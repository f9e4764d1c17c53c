/*
 * Pins down screenTestStep, which maps a number to what the screen test does next. Values 1 to 8
 * recolour the screen with a background and a tip-text colour, 9 closes it, and the other values
 * tried do nothing. screenTestOpening gives the first frame shown. Every table row runs as its own
 * parameterised case, so the output names a failing value.
 */
#include "app/ScreenTestColours.h"

#include <gtest/gtest.h>

namespace pictoly {
namespace {

using Action = ScreenTestStep::Action;

// One row of the table: the input value, the expected action and, for Recolour, the two colours
// packed as the comment above the table gives them.
struct StepCase {
  int value;
  Action action;
  quint32 background;
  quint32 tipText;
};

class ScreenTestStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ScreenTestStepTest, GivesTheColoursOfTheValue) {
  const StepCase& c = GetParam();
  const ScreenTestStep step = screenTestStep(c.value);
  EXPECT_EQ(step.action, c.action);
  // For Close and Nothing the colour fields are not compared, so their zeros in the table carry no
  // meaning.
  if (c.action != Action::Recolour) return;
  // On a mismatch the actual colour is printed in hex, which lines up with the 0x00BBGGRR literals
  // in the table.
  EXPECT_EQ(step.background, c.background) << std::hex << step.background;
  EXPECT_EQ(step.tipText, c.tipText) << std::hex << step.tipText;
}

// Colours in 0x00BBGGRR order.
INSTANTIATE_TEST_SUITE_P(Table, ScreenTestStepTest,
                         ::testing::Values(StepCase{1, Action::Recolour, 0x00FF00, 0x000000},  // green
                                           StepCase{2, Action::Recolour, 0xFF0000, 0xFFFFFF},  // blue
                                           StepCase{3, Action::Recolour, 0x00FFFF, 0x000000},  // yellow
                                           StepCase{4, Action::Recolour, 0xFFFF00, 0x000000},  // cyan
                                           StepCase{5, Action::Recolour, 0xFF00FF, 0xFFFFFF},  // magenta
                                           StepCase{6, Action::Recolour, 0xFFFFFF, 0x000000},  // white
                                           StepCase{7, Action::Recolour, 0x808080, 0xFFFFFF},  // grey
                                           StepCase{8, Action::Recolour, 0x000000, 0xFFFFFF},  // black
                                           StepCase{9, Action::Close, 0, 0},
                                           // Outside the table nothing happens.
                                           StepCase{0, Action::Nothing, 0, 0}, StepCase{10, Action::Nothing, 0, 0},
                                           StepCase{-1, Action::Nothing, 0, 0},
                                           StepCase{32767, Action::Nothing, 0, 0}));

TEST(ScreenTestOpeningTest, IsRedWithAWhiteTip) {
  const ScreenTestStep opening = screenTestOpening();
  EXPECT_EQ(opening.action, Action::Recolour);
  // In 0x00BBGGRR order, 0x0000FF is full red with no green or blue, which matches the test's
  // name.
  EXPECT_EQ(opening.background, 0x0000FFu);
  EXPECT_EQ(opening.tipText, 0xFFFFFFu);
}

}  // namespace
}  // namespace pictoly
