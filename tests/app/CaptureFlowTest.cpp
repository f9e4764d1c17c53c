/*
 * Runs CaptureFlow over the real CapturePipeline, with fakes for the windows, desktop source and
 * outputs, and a manual timer source so the pipeline's delayed steps run only when the test
 * advances time. Each test fires a trigger and steps the capture with runUntil until the selector
 * opens or the capture ends. It then finishes or abandons the selection by hand. The checks cover
 * which mode reaches the selector, the gate and ProgramState phase during selection, the clearing
 * of the one-off mode, cropping of the accepted rectangle, and a direct-output finish that leaves
 * the preview setting untouched.
 */
#include "app/AppSettings.h"
#include "app/CaptureFlow.h"
#include "app/ProgramState.h"
#include "capture/CapturePipeline.h"
#include "capture/FakeCapturePorts.h"
#include "core/BusyGate.h"
#include "support/ManualTimerSource.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

using namespace pictoly;

namespace {

// Keeps the order of window calls, so a test can check that the main window is hidden before the
// selector opens, and which modes were opened.
struct FakeSelectionWindows final : SelectionWindows {
  QStringList calls;
  QList<SnapMode> opened;

  void hideMainWindow() override { calls.append("hide"); }
  void openRegionSelector(SnapMode mode) override {
    calls.append("selector");
    opened.append(mode);
  }
};

// Moves the pipeline's time on in small steps until `done`, as the event loop would (at most 3 s).
bool runUntil(test::ManualTimerSource& timers, const std::function<bool()>& done) {
  // done is tested before each step, so time stops advancing as soon as it holds; the final call
  // reports whether it held when the steps ran out.
  for (int step = 0; step < 300 && !done(); ++step) {
    QCoreApplication::processEvents();
    timers.advance(10);
  }
  return done();
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  // An unreadable file yields empty bytes, which the preview test treats as a failed precondition.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real pipeline over fake windows, desktop and outputs; the selector's result is fed back by hand
// as RegionSelectorHost reports it.
class CaptureFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With file-name confirmation off, a file delivery completes without a prompt.
    settings.setBool(keys::IsConfirmFileName, false);
    // The host's request to open the selector is routed back into this flow, which closes the loop
    // the real host would form.
    host.selectorOpener = [this](SnapMode mode) { return flow.openRegionSelector(mode); };
    // Without this call the flow drops capture requests, as CapturesWaitForStartUpAndAnOpenGate
    // shows with a second flow that never gets it.
    flow.allowCaptures();
  }

  // Runs the capture steps up to the hand-over to the selector (or the end of a capture without one).
  void waitForSelectorOrEnd() {
    // ASSERT_TRUE in a void helper only returns from the helper, and the calling test goes on; the
    // wait stops at the first selector opening or when the pipeline reports no capture in
    // progress.
    ASSERT_TRUE(runUntil(timers, [&] { return !windows.opened.isEmpty() || !pipeline.captureInProgress(); }));
  }

  AppSettings app;
  Settings& settings = app.settings;
  FakeHost host;
  FakeSource source;
  FakeOutputs outputs;
  test::ManualTimerSource timers;
  // Members are built in declaration order, so the pipeline's referenced members must be declared
  // above it, and the flow's parts above the flow.
  CapturePipeline pipeline{settings, host, source, outputs, timers, {}};
  FakeSelectionWindows windows;
  BusyGate gate;
  ProgramState state{[](const QByteArray&) {}};
  CaptureFlow flow{{pipeline, source, windows, gate, state}};
};

}  // namespace

// For example, the region hotkey with WholeScreen stored still opens the selector in Region, while
// the full-screen hotkey with Region stored delivers a file without any selector.
TEST_F(CaptureFlowTest, EachTriggerCapturesInItsModeAndInteractiveModesGoToTheSelector) {
  const struct {
    const char* name;
    std::function<void(CaptureFlow&)> trigger;
    SnapMode currentMode;
    std::optional<SnapMode> selector;  // none: delivered without one
  } cases[] = {
      {"current mode", [](CaptureFlow& f) { f.captureInCurrentMode(); }, SnapMode::Control, SnapMode::Control},
      {"current mode hotkey", [](CaptureFlow& f) { f.captureForHotkey(HotkeyAction::CaptureCurrentMode); },
       SnapMode::FixedRegion, SnapMode::FixedRegion},
      {"region hotkey", [](CaptureFlow& f) { f.captureForHotkey(HotkeyAction::CaptureSelectedRegion); },
       SnapMode::WholeScreen, SnapMode::Region},
      {"fixed region hotkey", [](CaptureFlow& f) { f.captureForHotkey(HotkeyAction::CaptureFixedRegion); },
       SnapMode::Control, SnapMode::FixedRegion},
      {"full screen hotkey", [](CaptureFlow& f) { f.captureForHotkey(HotkeyAction::CaptureFullScreen); },
       SnapMode::Region, std::nullopt},
      {"active window hotkey", [](CaptureFlow& f) { f.captureForHotkey(HotkeyAction::CaptureActiveWindow); },
       SnapMode::Region, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the fake windows and the output calls are reset for each case; the settings, pipeline,
    // gate and flow carry over from one case to the next.
    windows = {};
    outputs.calls.clear();
    settings.setInt(keys::SnapMode, static_cast<int>(c.currentMode));
    c.trigger(flow);
    waitForSelectorOrEnd();
    if (c.selector) {
      EXPECT_EQ(windows.opened, QList<SnapMode>{*c.selector});
      EXPECT_EQ(windows.calls, (QStringList{"hide", "selector"}));
      EXPECT_FALSE(gate.isOpen());
      EXPECT_EQ(state.phase(), ProgramState::Phase::Selector);
      EXPECT_EQ(flow.oneOffMode(), std::nullopt);  // it served this capture only
      // Abandoning reopens the gate and ends the capture with no output, which leaves the pipeline
      // free for the next case.
      flow.abandonSelection();
      EXPECT_TRUE(gate.isOpen());
      EXPECT_FALSE(pipeline.captureInProgress());
      EXPECT_TRUE(outputs.calls.isEmpty());
    } else {
      EXPECT_TRUE(windows.opened.isEmpty());
      EXPECT_EQ(outputs.calls, QStringList{"file"});
    }
  }
}

// This flow never gets allowCaptures, so all three requests are dropped, and the one-off mode a
// hotkey would set stays empty.
TEST_F(CaptureFlowTest, CapturesWaitForStartUpAndAnOpenGate) {
  CaptureFlow starting{{pipeline, source, windows, gate, state}};
  starting.captureInCurrentMode();
  starting.repeatLastCapture();
  starting.captureForHotkey(HotkeyAction::CaptureSelectedRegion);
  EXPECT_FALSE(pipeline.captureInProgress());
  EXPECT_EQ(starting.oneOffMode(), std::nullopt);

  // The hold keeps the gate closed for as long as it lives, as an open dialog would, so even the
  // allowed flow grabs nothing.
  const BusyGateHold dialog(gate);
  flow.captureInCurrentMode();
  flow.repeatLastCapture();
  flow.captureForHotkey(HotkeyAction::CaptureFullScreen);
  EXPECT_FALSE(pipeline.captureInProgress());
  EXPECT_TRUE(source.grabs.isEmpty());
}

// A hotkey that names a mode sets a one-off mode for that capture only. If the capture ends early,
// that mode must go, so the next current-mode capture uses the stored Control mode.
TEST_F(CaptureFlowTest, ACaptureThatEndsBeforeItsSelectorTakesItsOneOffModeWithIt) {
  settings.setInt(keys::SnapMode, static_cast<int>(SnapMode::Control));
  const struct {
    const char* name;
    std::function<void()> endEarly;
  } cases[] = {
      // A second press during the countdown cancels the capture.
      {"cancelled in the countdown",
       [this] {
         settings.setBool(keys::IsDelay, true);
         flow.captureForHotkey(HotkeyAction::CaptureSelectedRegion);
         // With the delay on, the first press starts a countdown on the fake host, and a second
         // press during it cancels the capture.
         ASSERT_TRUE(host.countdown);
         flow.captureForHotkey(HotkeyAction::CaptureSelectedRegion);
         // Resetting the delay here lets the following capture run without a countdown.
         settings.setBool(keys::IsDelay, false);
       }},
      {"failed grab",
       [this] {
         source.fail = true;
         flow.captureForHotkey(HotkeyAction::CaptureSelectedRegion);
         waitForSelectorOrEnd();
         source.fail = false;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    windows = {};
    c.endEarly();
    EXPECT_FALSE(pipeline.captureInProgress());
    EXPECT_EQ(flow.oneOffMode(), std::nullopt);
    flow.captureInCurrentMode();
    waitForSelectorOrEnd();
    // Control, not Region, proves that the one-off mode did not outlive its capture.
    EXPECT_EQ(windows.opened, QList<SnapMode>{SnapMode::Control});
    flow.abandonSelection();
  }
}

TEST_F(CaptureFlowTest, AcceptedSelectionIsCroppedAndDelivered) {
  settings.setInt(keys::SnapMode, static_cast<int>(SnapMode::Region));
  flow.captureInCurrentMode();
  waitForSelectorOrEnd();
  // The rectangle lies on the desktop, so the output is exactly that crop of the source picture;
  // false asks for the normal finish rather than direct output.
  flow.finishSelection(SnapMode::Region, 0, QRect(2, 3, 5, 4), false);
  EXPECT_EQ(outputs.calls, QStringList{"file"});
  EXPECT_EQ(outputs.last, source.desktop.copy(2, 3, 5, 4));
  EXPECT_EQ(pipeline.lastCapture().mode, SnapMode::Region);
  EXPECT_TRUE(gate.isOpen());
  EXPECT_FALSE(pipeline.captureInProgress());

  // Nothing of the selection on the desktop: ends like an abandon.
  outputs.calls.clear();
  flow.captureInCurrentMode();
  waitForSelectorOrEnd();
  // No part of this rectangle lies on the fake desktop, so the crop is empty and the flow ends as
  // an abandon does.
  flow.finishSelection(SnapMode::Region, 0, QRect(500, 0, 5, 5), false);
  EXPECT_TRUE(outputs.calls.isEmpty());
  EXPECT_TRUE(gate.isOpen());
  EXPECT_FALSE(pipeline.captureInProgress());
}

// A double click outputs straight away without the preview window; the option is not written to
// config.ini and back, where a crash between the writes would leave it inverted.
TEST_F(CaptureFlowTest, DirectOutputFinishLeavesThePreviewOptionAlone) {
  settings.setWithPreview(true);
  settings.setInt(keys::SnapMode, static_cast<int>(SnapMode::Region));
  // This is the baseline for the byte comparison below; a non-empty file shows the settings were
  // already written.
  const QByteArray before = fileBytes(app.dir.filePath("config.ini"));
  ASSERT_FALSE(before.isEmpty());
  QSignalSpy changes(&settings.notifier(), &SettingsSignals::changed);

  flow.captureInCurrentMode();
  waitForSelectorOrEnd();
  // true asks for direct output, which skips the preview for this capture only.
  flow.finishSelection(SnapMode::Region, 0, QRect(1, 1, 6, 6), true);

  EXPECT_EQ(outputs.calls, QStringList{"file"});
  // gtest evaluates the streamed message only on failure, so first() is never called on an empty
  // spy; the message names the first changed key.
  EXPECT_TRUE(changes.isEmpty()) << changes.first().first().toString().toStdString();
  EXPECT_EQ(fileBytes(app.dir.filePath("config.ini")), before);
  EXPECT_TRUE(settings.withPreview());
  // The pipeline still follows the stored option, so later captures show the preview.
  EXPECT_TRUE(pipeline.showsPreview(CapturePipeline::Preview::AsSet));
  EXPECT_FALSE(pipeline.showsPreview(CapturePipeline::Preview::Skip));
}
