/*
 * Checks the selector's text builders and the Shift tooltip's timing. The readout joins position
 * and size into one string, and the tip names one of five outputs by mode index. ShiftTooltip is
 * driven by hand: selectionStarted shows it unless Shift is held, tick counts time while it shows,
 * and selectionEnded followed by a new start decides, by the ticks shown so far, whether it is
 * offered again.
 */
#include "selector/SelectorTexts.h"
#include "selector/ShiftTooltip.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

TEST(SelectorTextsTest, ReadoutIsPositionThenSize) {
  EXPECT_EQ(selectorReadout(QPoint(0, 7), QSize(0, 0)), QStringLiteral("X=0,Y=7,0×0"));
  EXPECT_EQ(selectorReadout(QPoint(3839, 1079), QSize(200, 100)), QStringLiteral("X=3839,Y=1079,200×100"));
}

TEST(SelectorTextsTest, TipNamesTheChosenOutput) {
  const QString head =
      QStringLiteral("提示:\n双击鼠标左键/键盘回车键可以忽略预览窗口设置\n直接将捕捉图像输出到用户选定的输出 (");
  const char16_t* outputs[] = {u"文件", u"剪贴板", u"画图", u"邮件", u"打印机"};
  // Each mode from 0 to 4 ends the tip with its own output name and a closing bracket.
  for (int mode = 0; mode < 5; ++mode)
    EXPECT_EQ(directOutputTip(mode), head + QString::fromUtf16(outputs[mode]) + u')') << mode;
}

struct TooltipCase {
  const char* name;
  int ticksBeforeCancel;  // shown in the first selection, then cancelled
  bool offeredAgain;
};

class ShiftTooltipTest : public testing::TestWithParam<TooltipCase> {};

// Up to 20 ticks of showing leave the tip offered on the next selection; 21 or more, including a
// full run that hid it, do not.
TEST_P(ShiftTooltipTest, OfferedAgainOnlyAfterAShortShowing) {
  const TooltipCase& c = GetParam();
  ShiftTooltip tip;
  tip.selectionStarted(false);
  for (int i = 0; i < c.ticksBeforeCancel; ++i) tip.tick();
  tip.selectionEnded();
  tip.selectionStarted(false);
  EXPECT_EQ(tip.visible(), c.offeredAgain);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftTooltipTest,
                         testing::Values(TooltipCase{"NotShownYet", 0, true}, TooltipCase{"TwentyTicks", 20, true},
                                         TooltipCase{"TwentyOneTicks", 21, false},
                                         TooltipCase{"RanItsFiveSeconds", 60, false}),
                         [](const testing::TestParamInfo<TooltipCase>& info) { return info.param.name; });

TEST(ShiftTooltipTest, EndsAfterFiveSecondsOrWithShift) {
  ShiftTooltip tip;
  tip.selectionStarted(false);
  for (int i = 0; i < 49; ++i) tip.tick();
  EXPECT_TRUE(tip.visible());
  // The 50th tick hides it.
  tip.tick();
  EXPECT_FALSE(tip.visible());
  EXPECT_EQ(tip.ticksShown(), 50);
  tip.tick();
  EXPECT_EQ(tip.ticksShown(), 50) << "hidden time does not count";

  ShiftTooltip shifted;
  shifted.selectionStarted(true);
  EXPECT_FALSE(shifted.visible()) << "Shift already held";
  shifted.selectionStarted(false);
  // Pressing Shift after a start without Shift leaves it hidden.
  shifted.shiftPressed();
  EXPECT_FALSE(shifted.visible());
}

}  // namespace
