#include "app/TaskCapture.h"
#include "capture/ScreenCaptureSource.h"
#include "fakes/FakeScreenSource.h"
#include "fakes/FakeSoundPlayer.h"
#include "history/HistoryStore.h"
#include "output/OutputWorld.h"
#include "watermark/WatermarkMarker.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>

using namespace pictoly;

namespace {

QImage patterned(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
  return image;
}

// Two monitors of 400 x 200 side by side; the main window on the right one. The global switches say
// the opposite of every task flag: cursor, sound, watermarks and history all on.
struct CaptureWorld {
  test::OutputWorld w;
  FakeScreenSource screen;
  ScreenCaptureSource source{screen, w.settings, [] { return QRect(450, 50, 100, 100); }};
  WatermarkMarker marker{w.settings, w.clock};  // the look of the marks: the defaults
  HistoryStore history{w.paths.historyDat, w.paths.unsavedDir, w.clock};
  FakeSoundPlayer sound;
  TaskCapture capture{{source, marker, w.saver, &history, sound, w.paths.soundWav}};

  CaptureWorld() {
    screen.setMonitors({{0, 0, 400, 200}, {400, 0, 400, 200}});
    screen.desktop = patterned(800, 200);
    for (const BoolKey on : {keys::isWM, keys::isMarkText, keys::isMarkDate, keys::PlayOK})
      w.settings.setBool(on, true);
    test::OutputWorld::touch(w.paths.soundWav);
    QObject::connect(&history, &HistoryStore::entryAdded, [this](const QString& path) { added.append(path); });
  }
  static tasks::CaptureParams params(const QString& stored) { return tasks::parseCaptureParams(stored); }
  QStringList historyEntries() const { return added; }
  QStringList added;
};

}  // namespace

// Where the pixels come from by mode and screen choice, the task's own format, and the folder and name.
TEST(TaskCapture, GrabsTheTasksTargetAndSavesItInTheTaskFolder) {
  struct Case {
    const char* params;
    int monitors;
    QRect fromDesktop;  // the part of the desktop the file shows
    const char* file;
  } const cases[] = {
      {"0|1|3|0|0|0|0", 2, {0, 0, 400, 200}, "定时截图20261213_093000.png"},
      {"0|2|3|0|0|0|0", 2, {400, 0, 400, 200}, "定时截图20261213_093000.png"},
      {"0|0|3|0|0|0|0", 2, {400, 0, 400, 200}, "定时截图20261213_093000.png"},  // the main window's
      {"0|99|0|0|0|0|0", 2, {0, 0, 800, 200}, "定时截图20261213_093000.bmp"},
      {"0|3|3|0|0|0|0", 1, {0, 0, 800, 200}, "定时截图20261213_093000.png"},  // one monitor: that one
      {"2|10,20-110,70|3|0|0|0|0", 2, {10, 20, 100, 50}, "定时截图20261213_093000.png"},
      {"2|390,150-900,400|4|0|0|0|0", 2, {390, 150, 410, 50}, "定时截图20261213_093000.tif"},
      {"7|x|9|0|0|0|0", 2, {400, 0, 400, 200}, "定时截图20261213_093000.png"},   // unknown values: defaults
      {"1|0|3|0|0|0|0", 2, {100, 50, 200, 100}, "定时截图20261213_093000.png"},  // the active window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    CaptureWorld cw;
    if (c.monitors == 1) cw.screen.setMonitors({{0, 0, 800, 200}});
    cw.screen.active = WindowFrame{7, QRect(100, 50, 200, 100), true};
    const std::optional<QString> saved = cw.capture.capture(CaptureWorld::params(c.params));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, cw.w.paths.timedShotDir + QString::fromUtf8(c.file));
    EXPECT_EQ(QImage(*saved).convertToFormat(QImage::Format_RGB32), cw.screen.desktop.copy(c.fromDesktop));
    EXPECT_TRUE(cw.sound.played.isEmpty());
    EXPECT_TRUE(cw.historyEntries().isEmpty());
  }
}

TEST(TaskCapture, ARegionOffTheDesktopSavesNothing) {
  for (const char* params : {"2|900,0-1000,100|3|0|1|1|0", "2||3|0|1|1|0", "2|5,5-5,50|3|0|1|1|0"}) {
    SCOPED_TRACE(params);
    CaptureWorld cw;
    EXPECT_FALSE(cw.capture.capture(CaptureWorld::params(params)));
    EXPECT_FALSE(QDir(cw.w.paths.timedShotDir).exists() && !QDir(cw.w.paths.timedShotDir).isEmpty());
    EXPECT_TRUE(cw.historyEntries().isEmpty());
  }
}

// The task's flags decide, whatever the global switches say: its marks (drawn as the marker draws
// them), its sound, its history entry.
TEST(TaskCapture, TheTasksFlagsDecideMarksSoundAndHistory) {
  struct Case {
    const char* params;
    int marks;
    bool sound;
    bool history;
  } const cases[] = {
      {"0|1|3|0|0|0|0", 0, false, false},
      {"0|1|3|0|1|1|4", 4, true, true},
      {"0|1|3|0|0|1|2", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    CaptureWorld cw;
    const std::optional<QString> saved = cw.capture.capture(CaptureWorld::params(c.params));
    ASSERT_TRUE(saved);
    QImage expected = cw.screen.desktop.copy(0, 0, 400, 200);
    const QImage unmarked = expected;
    cw.marker.markForTask(expected, markFlagsFromInt(c.marks));
    EXPECT_EQ(c.marks != 0, expected != unmarked) << "the marks must show on this picture";
    EXPECT_EQ(QImage(*saved).convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(cw.sound.played, c.sound ? QStringList{cw.w.paths.soundWav} : QStringList{});
    EXPECT_EQ(cw.historyEntries(), c.history ? QStringList{*saved} : QStringList{});
  }
}

// Two runs in one second: the second waits for the next second's name instead of overwriting.
TEST(TaskCapture, ASecondCaptureInTheSameSecondTakesTheNextName) {
  CaptureWorld cw;
  const std::optional<QString> first = cw.capture.capture(CaptureWorld::params("0|1|3|0|0|0|0"));
  const std::optional<QString> second = cw.capture.capture(CaptureWorld::params("0|1|3|0|0|0|0"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(QFileInfo(*second).fileName(), "定时截图20261213_093001.png");
  EXPECT_TRUE(QFileInfo::exists(*first));
}

// The cursor is drawn by the task's own flag; the global switch (on here) is not asked.
TEST(TaskCapture, TheCursorFollowsTheTasksFlag) {
  for (const bool cursor : {false, true}) {
    SCOPED_TRACE(cursor);
    CaptureWorld cw;
    cw.w.settings.setWithMouse(!cursor);
    QImage arrow(8, 8, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(qRgba(255, 255, 255, 255));
    cw.screen.cursorImage = CursorImage{arrow, QPoint(0, 0), QPoint(20, 30)};
    const std::optional<QString> saved =
        cw.capture.capture(CaptureWorld::params(cursor ? "0|1|3|1|0|0|0" : "0|1|3|0|0|0|0"));
    ASSERT_TRUE(saved);
    const QImage file(*saved);
    EXPECT_EQ(file.pixel(23, 33) == qRgb(255, 255, 255), cursor);
    EXPECT_EQ(file.pixel(10, 10), cw.screen.desktop.pixel(10, 10));
  }
}
