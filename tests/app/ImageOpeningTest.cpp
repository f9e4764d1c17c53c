/*
 * Exercises ImageOpening over a real ImageOpener, recorded dialogs and messages, and a fake
 * launcher. SetUp fills a temporary folder with two decodable pictures of different sizes, a named
 * pipe and two files created by touch. Each way in (command line, open dialog, dropped URLs, paint
 * request) is checked for which file ends up in the editor, which messages appear and whether
 * OpenDir1 moves.
 */
#include "app/ImageOpening.h"
#include "fakes/FakeLauncher.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>

using namespace pictoly;

namespace {

// The real opener over recorded dialogs and messages, pictures in a folder of their own.
class ImageOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash lets names be appended directly and matches the OpenDir1 value expected
    // after a successful open.
    folder = pictures.path() + u'/';
    fifo = folder + "pipe.png";
    // The FIFO exists under a .png name but is not a regular file, the case the not-regular
    // message is about; mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(test::OutputWorld::picture().save(folder + "a.png", "PNG"));
    ASSERT_TRUE(test::OutputWorld::picture(6, 5).save(folder + "b.png", "PNG"));
    ASSERT_TRUE(test::OutputWorld::touch(folder + "broken.png"));
    ASSERT_TRUE(test::OutputWorld::touch(folder + "notes.txt"));
  }

  QStringList messageTexts() const {
    QStringList texts;
    // Title and text are joined with '|' so a whole message compares as one string.
    for (const auto& m : w.messenger.messages) texts.append(m.title + u'|' + m.text);
    return texts;
  }
  QString notRegularText(const QString& path) const {
    // The expected message carries the path in native separators.
    return QStringLiteral("紫晶鹿截屏|无法打开 ") + QDir::toNativeSeparators(path) +
           QStringLiteral("，它不是一个普通的图像文件（可能是管道或设备）。");
  }

  test::OutputWorld w;
  ImageOpener opener{w.settings, w.dialogs, w.messenger};
  FakeLauncher launcher;
  ImageOpening opening{opener, w.settings, w.messenger, launcher};
  QTemporaryDir pictures;
  QString folder;
  QString fifo;
};

}  // namespace

TEST_F(ImageOpeningTest, CommandLineOpensAPictureAndPassesOverAnythingElseSilently) {
  const QString before = w.stored("OpenDir1");
  for (const QString& name : {QStringLiteral("pipe.png"), QStringLiteral("broken.png"), QStringLiteral("gone.png"),
                              QStringLiteral("notes.txt")}) {
    // Each path is quoted as a command line would carry it; none of these four may reach the
    // editor, and none may produce a message.
    opening.oleOpen(u'"' + folder + name + u'"');
    EXPECT_TRUE(opening.editorFileName().isEmpty()) << name.toStdString();
  }
  EXPECT_EQ(w.stored("OpenDir1"), before);  // a file that does not decode leaves it alone
  EXPECT_TRUE(w.messenger.messages.isEmpty());

  // Only a decoded picture updates OpenDir1, here to its folder with the trailing slash.
  opening.oleOpen(u'"' + folder + "a.png\"");
  EXPECT_EQ(opening.editorFileName(), folder + "a.png");
  EXPECT_EQ(w.settings.text(keys::OpenDir1), folder);
}

TEST_F(ImageOpeningTest, OpenCommandTellsAboutAFileThatIsNoRegularFile) {
  // The dialog returns the pipe: one message, nothing opened.
  w.dialogs.answerOpen = [this](const FileDialogRequest&) { return std::optional<QString>(fifo); };
  opening.openImage();
  EXPECT_EQ(messageTexts(), QStringList{notRegularText(fifo)});
  EXPECT_TRUE(opening.editorFileName().isEmpty());

  w.dialogs.answerOpen = [this](const FileDialogRequest&) { return std::optional<QString>(folder + "b.png"); };
  opening.openImage();
  EXPECT_EQ(opening.editorFileName(), folder + "b.png");
  // The successful open adds no message, so the count stays at the one left by the pipe.
  EXPECT_EQ(w.messenger.messages.size(), 1);
}

TEST_F(ImageOpeningTest, DroppedFilesOpenOneAfterAnotherAndTheLastPictureStays) {
  // The web URL, the pipe, notes.txt, broken.png and the folder itself are passed over; b.png is
  // the last one that opens, and the pipe's message is the first one recorded.
  opening.openDroppedFiles({QUrl("https://example.org/c.png"), QUrl::fromLocalFile(folder + "a.png"),
                            QUrl::fromLocalFile(fifo), QUrl::fromLocalFile(folder + "notes.txt"),
                            QUrl::fromLocalFile(folder + "b.png"), QUrl::fromLocalFile(folder + "broken.png"),
                            QUrl::fromLocalFile(pictures.path())});
  EXPECT_EQ(opening.editorFileName(), folder + "b.png");
  EXPECT_EQ(messageTexts().first(), notRegularText(fifo));
}

TEST_F(ImageOpeningTest, HistoryEntriesGoToThePaintProgramOrTheImageHandler) {
  opening.openInPaint(folder + "a.png");
  ASSERT_EQ(launcher.started.size() + launcher.opened.size(), 1);
  // Which launcher route is used is left open; either way a single launch carries exactly this
  // file.
  if (launcher.started.isEmpty())
    EXPECT_EQ(launcher.opened.first(), QUrl::fromLocalFile(folder + "a.png"));
  else
    EXPECT_EQ(launcher.started.first().arguments, QStringList{folder + "a.png"});
}
