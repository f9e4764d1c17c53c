/*
 * Tests drive CapturePipeline through fake host, source, output and object ports and a manual
 * timer source, so time passes only when a test advances it. Each test sets settings, triggers
 * snapImg or laspSnapImg, advances the timers, then checks which outputs ran, how often the fake
 * host hid, raised or restored the main window, and the window state left behind. The fixture
 * members initialise in declaration order, so the temporary directory, store and settings exist
 * before the pipeline, declared last, takes references to them. CapturePreviewTest adds a second
 * pipeline that has a preview editor.
 */
#include "capture/CapturePipeline.h"
#include "capture/FakeCapturePorts.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ManualTimerSource.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

// The windows on the screen for menu captures and the repeat of control captures.
struct FakeObjects final : ObjectCapture {
  // What captureMenu returns; left empty, it stands for nothing found under the pointer.
  std::optional<MenuShot> menu;
  // QHash::value gives an empty optional for a handle never stored, so a missing entry acts like a
  // closed window, while a stored empty QRect is a window with no usable area.
  QHash<quintptr, std::optional<QRect>> windows;  // where each control window is now
  // Every primary grab handed to the menu capture, so a test can check it received the desktop
  // image.
  QList<QImage> menuGrabs;

  std::optional<MenuShot> captureMenu(const QImage& primaryGrab) override {
    menuGrabs.append(primaryGrab);
    return menu;
  }
  // Handles not in windows return an empty optional.
  std::optional<QRect> controlRect(quintptr handle) override { return windows.value(handle); }
};

class CapturePipelineTest : public ::testing::Test {
 protected:
  // Opening for writing creates an empty sound.wav, so the path given as soundWav exists. Name
  // confirmation is switched off so a plain capture ends in a single "file" call rather than
  // "file+ask".
  void SetUp() override {
    QFile sound(dir.filePath("sound.wav"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    settings.loadAtStartup();
    settings.setBool(keys::IsConfirmFileName, false);
  }

  // The capture must still be in progress right after the trigger and must be over after three
  // simulated seconds.
  void capture(SnapMode mode = SnapMode::WholeScreen) {
    pipeline.snapImg(mode);
    ASSERT_TRUE(pipeline.captureInProgress());
    ASSERT_TRUE(finishes());
  }

  // Whether the capture is over within 3 s (the short delay and the grab step).
  bool finishes() {
    // Fires every timer that falls due within the next 3000 ms.
    timers.advance(3000);
    return !pipeline.captureInProgress();
  }

  // Declared first because the store, the settings and the sound file all take paths inside it.
  QTemporaryDir dir;
  ConfigStore store{dir.filePath("config.ini"), dir.filePath("skins.sc")};
  Settings settings{store, {dir.path() + "/", dir.path() + "/shots/", dir.path() + "/ext/"}};
  FakeHost host;
  FakeSource source;
  FakeOutputs outputs;
  FakeObjects objects;
  test::ManualTimerSource timers;
  // No preview in the options, so every capture here goes straight to the outputs.
  CapturePipeline pipeline{settings, host,   source,
                           outputs,  timers, {.soundWav = dir.filePath("sound.wav"), .objects = &objects}};
};

}  // namespace

// The default output mode writes one file of the unmodified desktop image, and history records the
// path under shots. The window is hidden once and is visible again afterwards.
TEST_F(CapturePipelineTest, WholeScreenToFileHidesThenRestoresTheMainWindow) {
  capture();
  EXPECT_EQ(outputs.calls, QStringList{"file"});
  EXPECT_EQ(outputs.last, source.desktop);
  EXPECT_EQ(outputs.history, (QList<std::optional<QString>>{QStringLiteral("/shots/截图00.png")}));
  EXPECT_EQ(host.hides, 1);
  EXPECT_TRUE(host.state.visible);
  EXPECT_EQ(pipeline.lastCapture().mode, SnapMode::WholeScreen);
}

// Output modes 1, 2 and 4 each give exactly one call, and mode 3 gives none. The calls are cleared
// on each pass, so one capture's call cannot leak into the next case.
TEST_F(CapturePipelineTest, EachOutputModeDeliversOnce) {
  const struct {
    int outMode;
    QStringList calls;
  } cases[] = {{1, {"clipboard"}}, {2, {"paint"}}, {3, {}}, {4, {"print"}}};
  for (const auto& c : cases) {
    outputs.calls.clear();
    settings.setInt(keys::OutMode, c.outMode);
    capture(SnapMode::ActiveWindow);
    EXPECT_EQ(outputs.calls, c.calls) << c.outMode;
  }
}

// With the path reset, the fake save dialog returns nothing, which stands for the user cancelling.
// History then records an empty entry, and the window was raised once so the dialog has an owner.
TEST_F(CapturePipelineTest, AskingForTheNameRaisesTheMainWindowFirst) {
  settings.setBool(keys::IsConfirmFileName, true);
  outputs.savedPath.reset();  // the user cancels
  capture();
  EXPECT_EQ(host.raises, 1);
  EXPECT_EQ(outputs.calls, QStringList{"file+ask"});
  EXPECT_EQ(outputs.history, (QList<std::optional<QString>>{std::nullopt}));
}

// The second trigger cancels the capture, closes the countdown and restores the window. Advancing
// 2.3 s past the 2 s delay produces no output and leaves no active timer, which shows the cancel
// also stopped the delay.
TEST_F(CapturePipelineTest, SecondTriggerDuringTheCountdownCancels) {
  settings.setBool(keys::IsDelay, true);
  settings.setText(keys::DelayTime, "2");
  pipeline.snapImg(SnapMode::WholeScreen);
  EXPECT_TRUE(host.countdown);
  EXPECT_EQ(host.countdownDelay, 2);
  EXPECT_FALSE(host.state.visible);
  pipeline.snapImg(SnapMode::WholeScreen);
  EXPECT_FALSE(pipeline.captureInProgress());
  EXPECT_FALSE(host.countdown);
  EXPECT_TRUE(host.state.visible);
  timers.advance(2300);
  EXPECT_TRUE(outputs.calls.isEmpty());
  EXPECT_EQ(timers.activeTimers(), 0);
}

// Timeline: triggers at 0 and 1200 ms. Nothing is output at 2400 or at 3199 ms, which is 1999 ms
// after the second trigger. By 3299 ms the capture is done. The window ending up visible shows the
// restore used the state saved before the first trigger, not the hidden state at the second.
TEST_F(CapturePipelineTest, SecondTriggerWithoutCountdownRestartsTheDelayAndKeepsTheSavedWindow) {
  settings.setBool(keys::IsDelay, true);
  settings.setBool(keys::ShowCountDown, false);
  settings.setText(keys::DelayTime, "2");
  pipeline.snapImg(SnapMode::WholeScreen);
  timers.advance(1200);
  pipeline.snapImg(SnapMode::WholeScreen);
  timers.advance(1200);
  EXPECT_TRUE(outputs.calls.isEmpty());  // 2.4 s after the first trigger, 1.2 s after the second
  timers.advance(799);
  EXPECT_TRUE(outputs.calls.isEmpty());  // the delay ends 2 s after the second trigger
  timers.advance(100);
  EXPECT_FALSE(pipeline.captureInProgress());
  EXPECT_EQ(outputs.calls, QStringList{"file"});
  EXPECT_TRUE(host.state.visible);
}

// The grab waits for the countdown to show 0, however late its last tick comes.
TEST_F(CapturePipelineTest, TheGrabWaitsForTheCountdownToReadZero) {
  settings.setBool(keys::IsDelay, true);
  settings.setText(keys::DelayTime, "1");
  // While the fake countdown never reads 0, nothing is grabbed even 500 ms after the 1 s delay has
  // run out. Setting it true lets the grab proceed.
  host.countdownAtZero = false;
  pipeline.snapImg(SnapMode::WholeScreen);
  timers.advance(1500);
  EXPECT_TRUE(host.countdown);
  EXPECT_TRUE(source.grabs.isEmpty());
  host.countdownAtZero = true;
  ASSERT_TRUE(finishes());
  EXPECT_FALSE(host.countdown);
  EXPECT_EQ(outputs.calls, QStringList{"file"});
}

// The sound call comes before the file call, and a sample pixel with equal red, green and blue
// shows the image was made grey.
TEST_F(CapturePipelineTest, GreyScaleAndSound) {
  settings.setBool(keys::GrayScaleImg, true);
  settings.setBool(keys::PlayOK, true);
  capture();
  EXPECT_EQ(outputs.calls, (QStringList{"sound", "file"}));
  const QRgb p = outputs.last.pixel(30, 10);
  EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
}

// With nothing remembered, the repeat reads SnapMode 1 from the settings, and the grab shows that
// value means ActiveWindow.
TEST_F(CapturePipelineTest, RepeatBeforeAnyCaptureIsACaptureInTheCurrentMode) {
  settings.setInt(keys::SnapMode, 1);
  pipeline.laspSnapImg();
  ASSERT_TRUE(finishes());
  EXPECT_EQ(source.grabs, QList<SnapMode>{SnapMode::ActiveWindow});
}

// A region rectangle is cut from the desktop image at the same coordinates.
TEST_F(CapturePipelineTest, RepeatOfARegionCropsTheStoredRectangle) {
  pipeline.rememberLastCapture(SnapMode::Region, 0, QRect(5, 4, 10, 6));
  pipeline.laspSnapImg();
  ASSERT_TRUE(finishes());
  EXPECT_EQ(outputs.last, source.desktop.copy(5, 4, 10, 6));

  // A control's rectangle is in screen coordinates: shifted by the desktop box's corner.
  pipeline.rememberLastCapture(SnapMode::Control, 77, QRect(-10, 0, 4, 4));
  // Handle 77 has no entry in objects.windows yet, so the remembered rectangle is used: x -10 maps
  // to image x 0.
  pipeline.laspSnapImg();
  ASSERT_TRUE(finishes());
  EXPECT_EQ(outputs.last, source.desktop.copy(0, 0, 4, 4));
}

TEST_F(CapturePipelineTest, RepeatWithNothingToCaptureShowsTheBalloon) {
  // An empty rectangle and one at x 500: both end in the failure balloon.
  const QRect rects[] = {QRect(0, 0, 0, 5), QRect(500, 0, 5, 5)};
  for (const QRect& rect : rects) {
    host.balloons.clear();
    pipeline.rememberLastCapture(SnapMode::FixedRegion, 0, rect);
    pipeline.laspSnapImg();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(host.balloons,
              QStringList{QStringLiteral(
                  "紫晶鹿截屏无法完成重复最后捕捉|未找到最后捕捉对象，此对象所在窗口可能已被最小化或关闭")});
  }
  // Calls are not cleared between the two cases, so this covers both repeats.
  EXPECT_TRUE(outputs.calls.isEmpty());
  EXPECT_TRUE(host.state.visible);
}

// Region capture stops after the grab and waits for the selector. The grabbed desktop stays
// available through captureImage until finishRegionCapture crops it and completes the capture.
TEST_F(CapturePipelineTest, InteractiveModesGoToTheirSelector) {
  pipeline.snapImg(SnapMode::Region);
  timers.advance(3000);
  EXPECT_EQ(host.selectors, QList<SnapMode>{SnapMode::Region});
  EXPECT_TRUE(pipeline.captureInProgress());  // the selector finishes it
  EXPECT_EQ(pipeline.captureImage(), source.desktop);
  ASSERT_TRUE(pipeline.finishRegionCapture(SnapMode::Region, 0, QRect(1, 1, 3, 3), source.desktopBox()));
  EXPECT_FALSE(pipeline.captureInProgress());
  EXPECT_EQ(outputs.last, source.desktop.copy(1, 1, 3, 3));

  // When the host cannot serve a selector for WebPage, the capture still ends, with no output and
  // the window shown again.
  host.selectorServes = false;  // no selector for the mode: nothing is output, the window comes back
  outputs.calls.clear();
  capture(SnapMode::WebPage);
  EXPECT_TRUE(outputs.calls.isEmpty());
  EXPECT_TRUE(host.state.visible);
}

TEST_F(CapturePipelineTest, AFailedGrabAbandonsAndRestores) {
  source.fail = true;
  capture();
  EXPECT_TRUE(outputs.calls.isEmpty());
  EXPECT_TRUE(host.state.visible);
}

// The menu capture receives the desktop grab. Its composed image is output as is, its rectangle
// becomes the last capture, and no selector is opened.
TEST_F(CapturePipelineTest, MenuCaptureFinishesWithTheComposedImageOrEndsLikeAnAbandon) {
  QImage menu(7, 5, QImage::Format_RGB32);
  menu.fill(Qt::magenta);
  objects.menu = MenuShot{menu, QRect(3, 4, 7, 5)};
  capture(SnapMode::Menu);
  EXPECT_EQ(objects.menuGrabs, QList<QImage>{source.desktop});
  EXPECT_EQ(outputs.calls, QStringList{"file"});
  EXPECT_EQ(outputs.last, menu);
  EXPECT_EQ(pipeline.lastCapture().mode, SnapMode::Menu);
  EXPECT_EQ(pipeline.lastCapture().rect, QRect(3, 4, 7, 5));
  EXPECT_TRUE(host.selectors.isEmpty());

  // Nothing under the pointer: no output, the main window comes back, the last capture stays.
  objects.menu.reset();
  outputs.calls.clear();
  // Reset so the next check counts only the restore of the second capture.
  host.restores = 0;
  capture(SnapMode::Menu);
  EXPECT_TRUE(outputs.calls.isEmpty());
  EXPECT_EQ(host.restores, 1);
  EXPECT_TRUE(host.state.visible);
  EXPECT_TRUE(host.balloons.isEmpty());
  // A menu capture that finds nothing leaves the previous last capture unchanged.
  EXPECT_EQ(pipeline.lastCapture().rect, QRect(3, 4, 7, 5));
}

// Desktop box offset: screen (5, 2) becomes image (15, 2). A closed window falls back to the
// remembered (-10, 0), which becomes image (0, 0). An empty current rectangle gives the balloon
// and no cut.
TEST_F(CapturePipelineTest, RepeatOfAControlTakesItsWindowWhereItIsNow) {
  // The desktop box starts at x = -10: screen rectangles are shifted by 10 into the image.
  const struct {
    const char* name;
    std::optional<QRect> now;
    std::optional<QRect> cut;  // in the image; nothing when the balloon shows
  } cases[] = {
      {"moved", QRect(5, 2, 4, 3), QRect(15, 2, 4, 3)},
      {"closed: the remembered rectangle", std::nullopt, QRect(0, 0, 4, 4)},
      {"off the screen", QRect(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    outputs.calls.clear();
    host.balloons.clear();
    // Set on every pass, so each case starts from its own window position.
    objects.windows[77] = c.now;
    pipeline.rememberLastCapture(SnapMode::Control, 77, QRect(-10, 0, 4, 4));
    pipeline.laspSnapImg();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(host.balloons.size(), c.cut ? 0 : 1);
    if (!c.cut) continue;
    EXPECT_EQ(outputs.last, source.desktop.copy(*c.cut));
    // The last capture takes the window's current rectangle, or keeps the remembered one when the
    // window is gone.
    EXPECT_EQ(pipeline.lastCapture().rect, c.now.value_or(QRect(-10, 0, 4, 4)));
  }
}

namespace {

// The same pipeline with an editor to preview in.
class CapturePreviewTest : public CapturePipelineTest {
 protected:
  FakePreview preview;
  // Shares the fixture's fakes and timers, so the base pipeline's fakes also record what this one
  // does.
  CapturePipeline withEditor{
      settings, host,   source,
      outputs,  timers, {.soundWav = dir.filePath("sound.wav"), .objects = &objects, .preview = &preview}};

  bool finishesWithEditor(SnapMode mode = SnapMode::WholeScreen) {
    withEditor.snapImg(mode);
    timers.advance(3000);
    return !withEditor.captureInProgress();
  }
};

}  // namespace

// The editor receives the desktop image instead of the outputs. The main window is not restored
// here because its saved state, which was visible, is handed to the editor.
TEST_F(CapturePreviewTest, WithThePreviewOnTheEditorTakesTheCaptureAndTheMainWindowWaits) {
  settings.setWithPreview(true);
  ASSERT_TRUE(finishesWithEditor());
  ASSERT_EQ(preview.opened.size(), 1);
  EXPECT_EQ(preview.opened.first(), source.desktop);
  EXPECT_TRUE(outputs.calls.isEmpty());
  EXPECT_TRUE(outputs.history.isEmpty());
  // The state from before the capture goes to the editor, which gives it back when it closes.
  EXPECT_EQ(host.restores, 0);
  EXPECT_TRUE(preview.handedStates.first().visible);
}

// An editor left open is closed once, and the capture takes the normal output path.
TEST_F(CapturePreviewTest, WithThePreviewOffAnOpenEditorClosesAndTheOutputRuns) {
  settings.setWithPreview(false);
  preview.shown = true;
  ASSERT_TRUE(finishesWithEditor());
  EXPECT_EQ(preview.closes, 1);
  EXPECT_TRUE(preview.opened.isEmpty());
  EXPECT_EQ(outputs.calls, QStringList{"file"});
}

// HideWin is off, so the pipeline never hides the window itself. The test sets the hidden state by
// hand to stand in for the editor. The second capture closes the first editor and still hands on
// the visible state saved before the first capture.
TEST_F(CapturePreviewTest, ASecondCaptureReplacesTheOpenEditor) {
  settings.setWithPreview(true);
  settings.setBool(keys::HideWin, false);
  ASSERT_TRUE(finishesWithEditor());
  host.state = {false, false};  // hidden for the editor
  ASSERT_TRUE(finishesWithEditor());
  EXPECT_EQ(preview.closes, 1);
  ASSERT_EQ(preview.opened.size(), 2);
  // The editor was open when it began: the state saved before the first capture is still the one to give back.
  EXPECT_TRUE(preview.handedStates.last().visible);
}

// Both happen inside snapImg itself, before any timer runs.
TEST_F(CapturePreviewTest, HidingForACaptureClosesTheEditorFirst) {
  settings.setBool(keys::HideWin, true);
  preview.shown = true;
  withEditor.snapImg(SnapMode::WholeScreen);
  EXPECT_EQ(preview.closes, 1);
  EXPECT_EQ(host.hides, 1);
}

// Preview::Skip sends the region straight to the outputs, even with the preview turned on.
TEST_F(CapturePreviewTest, TheDoubleClickFinishSkipsTheEditor) {
  settings.setWithPreview(true);
  host.selectorServes = true;
  withEditor.snapImg(SnapMode::Region);
  timers.advance(3000);
  ASSERT_TRUE(withEditor.finishRegionCapture(SnapMode::Region, 0, QRect(0, 0, 5, 5), source.desktopBox(),
                                             CapturePipeline::Preview::Skip));
  EXPECT_TRUE(preview.opened.isEmpty());
  EXPECT_EQ(outputs.calls, QStringList{"file"});
}

// An abandon while the editor is shown does no restore and leaves the editor open.
TEST_F(CapturePreviewTest, AnAbandonWhileTheEditorIsOpenLeavesTheMainWindowHidden) {
  settings.setBool(keys::HideWin, false);
  preview.shown = true;
  host.state = {false, false};
  withEditor.snapImg(SnapMode::Region);
  timers.advance(3000);
  withEditor.abandon();
  EXPECT_EQ(host.restores, 0);
  EXPECT_TRUE(preview.shown);
}
