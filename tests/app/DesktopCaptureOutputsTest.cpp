#include "app/DesktopCaptureOutputs.h"
#include "core/BusyGate.h"
#include "core/ProductInfo.h"
#include "fakes/FakeLauncher.h"
#include "history/HistoryStore.h"
#include "output/OutputWorld.h"
#include "output/PaintHandoffFiles.h"
#include "platform/Clipboard.h"
#include "platform/SoundPlayer.h"
#include "settings/TestFiles.h"
#include "support/ManualTimerSource.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

using namespace pictoly;

namespace {

class NoClipboard final : public Clipboard {
 public:
  bool setImage(const QImage&) override { return false; }
  void setText(const QString&) override {}
  bool hasImage() const override { return false; }
  QImage image() const override { return {}; }
  void setChangeListener(std::function<void()>) override {}
};
class NoSound final : public SoundPlayer {
 public:
  void play(const QString&) override {}
};

// PATH holds only a folder with (or without) a paint program for as long as it lives.
class PaintProgramOnPath {
 public:
  explicit PaintProgramOnPath(bool installed) : m_saved(qgetenv("PATH")) {
    if (installed) {
      QFile program(m_dir.filePath("kolourpaint"));
      program.open(QIODevice::WriteOnly);
      program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(m_dir.path()));
  }
  ~PaintProgramOnPath() { qputenv("PATH", m_saved); }

 private:
  QTemporaryDir m_dir;
  QByteArray m_saved;
};

struct OutputsWorld {
  test::OutputWorld w;
  FakeLauncher launcher;
  NoClipboard clipboard;
  NoSound sound;
  BusyGate gate;
  PaintHandoffFiles paintFiles{w.appDir + "PaintHandoff.dat"};
  HistoryStore history{w.paths.historyDat, w.paths.unsavedDir, w.clock};
  test::ManualTimerSource timers;
  DesktopCaptureOutputs outputs{{w.saver, clipboard, launcher, sound, gate, paintFiles, w.messenger, timers}};
  OutputsWorld() {
    outputs.setHistory(&history, [this] { return w.settings.intValue(keys::HistRecType); });
  }
};

// The file handed to the paint program goes when that program ends, or (no paint program: the default
// image handler, whose end cannot be seen) after the grace period of a minute; a file saved over in the
// meantime is the user's work and stays.
TEST(PaintHandOff, OnlyAnUnchangedFileIsDeleted) {
  for (const bool installed : {true, false}) {
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "paint program " << installed << ", changed " << changed);
      const PaintProgramOnPath path(installed);
      OutputsWorld o;
      o.outputs.sendToPaint(test::OutputWorld::picture());
      const QString file =
          installed ? o.launcher.started.value(0).arguments.value(0) : o.launcher.opened.value(0).toLocalFile();
      ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
      EXPECT_EQ(o.paintFiles.paths(), QStringList{file});
      if (changed) {
        ASSERT_TRUE(test::spill(file, "the user's drawing"));
      }
      if (installed) {
        o.launcher.exitHandlers.value(0)();
      } else {
        o.timers.advance(59999);
        EXPECT_EQ(o.paintFiles.paths(), QStringList{file});
        o.timers.advance(1);
      }
      EXPECT_TRUE(o.paintFiles.paths().isEmpty());
      EXPECT_EQ(QFileInfo::exists(file), changed);
      EXPECT_FALSE(QFileInfo::exists(o.w.appDir + "PaintHandoff.dat"));
    }
  }
}

// The program's capture entry stays closed for a second after the hand-off.
TEST(PaintHandOff, CapturesWaitASecond) {
  const PaintProgramOnPath path(true);
  OutputsWorld o;
  o.outputs.sendToPaint(test::OutputWorld::picture());
  EXPECT_FALSE(o.gate.isOpen());
  o.timers.advance(999);
  EXPECT_FALSE(o.gate.isOpen());
  o.timers.advance(1);
  EXPECT_TRUE(o.gate.isOpen());
}

// After a crash the record names the files handed off: the next start deletes the unchanged ones only.
TEST(PaintHandOff, AStartRemovesWhatACrashLeftUnchanged) {
  QTemporaryDir dir;
  const QString record = dir.filePath("PaintHandoff.dat");
  const QString untouched = dir.filePath("截图00.bmp");
  const QString drawnOn = dir.filePath("截图01.bmp");
  const QString notOurs = dir.filePath("截图02.bmp");
  for (const QString& path : {untouched, drawnOn, notOurs}) ASSERT_TRUE(test::spill(path, "BM picture"));
  {
    PaintHandoffFiles crashed(record);
    crashed.add(untouched);
    crashed.add(drawnOn);
  }
  ASSERT_TRUE(test::spill(drawnOn, "BM picture, drawn on"));
  PaintHandoffFiles next(record);
  EXPECT_EQ(next.paths(), (QStringList{untouched, drawnOn}));
  next.removeAllUnchanged();
  EXPECT_FALSE(QFileInfo::exists(untouched));
  EXPECT_TRUE(QFileInfo::exists(drawnOn));
  EXPECT_TRUE(QFileInfo::exists(notOurs));
  EXPECT_TRUE(next.paths().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(record));
}

// Printing is not there yet: the capture is kept in Unsaved/ (an entry as unsaved captures get one) and
// the user is told where.
TEST(PrinterOutput, KeepsTheCaptureAndSaysSo) {
  for (const int histRecType : {0, 1}) {
    SCOPED_TRACE(histRecType);
    OutputsWorld o;
    o.w.settings.setInt(keys::HistRecType, histRecType);
    o.outputs.print(test::OutputWorld::picture());
    const QStringList kept = QDir(o.w.paths.unsavedDir).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString path = o.w.paths.unsavedDir + kept.at(0);
    EXPECT_TRUE(kept.at(0).startsWith(QStringLiteral("未保存截图_")));
    EXPECT_EQ(o.history.entries(), histRecType == 0 ? QStringList{path} : QStringList{});
    ASSERT_EQ(o.w.messenger.messages.size(), 1);
    EXPECT_EQ(o.w.messenger.messages.at(0).title, applicationName());
    EXPECT_EQ(o.w.messenger.messages.at(0).text, printingUnavailableText(path));
    EXPECT_TRUE(o.w.messenger.messages.at(0).text.contains(path));
  }
}

}  // namespace
