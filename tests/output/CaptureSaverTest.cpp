/*
 * Tests three paths of CaptureSaver: saving a capture with or without the save dialog, writing the
 * paint hand-off BMP, and the editor's Save and Save As. OutputWorld supplies the settings and
 * paths, plus a fake dialog service that records requests and replays scripted answers. It also
 * provides a recording messenger and the namer whose counter numbers template names. Each check
 * reads the result, the files on disk and the stored settings, and formats are recognised by the
 * written bytes, not by the extension.
 */
#include "core/ProductInfo.h"
#include "output/OutputWorld.h"
#include "output/ReadOnlyFolder.h"
#include "output/SaveFolder.h"
#include "settings/TestFiles.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

using namespace pictoly;

namespace {

// The first bytes each written format starts with.
QByteArray magicOf(SaveFormat format) {
  // Returns the bytes each written format begins with, so checks judge a file by its content
  // rather than by its name.
  switch (format) {
    case SaveFormat::Bmp:
      return "BM";
    case SaveFormat::Gif:
      return "GIF8";
    case SaveFormat::Jpg:
      return "\xFF\xD8";
    case SaveFormat::Png:
      return "\x89PNG";
    case SaveFormat::Tif:
      return "II*";
  }
  return {};
}

bool isFormat(const QString& path, SaveFormat format) {
  return test::slurp(path).startsWith(magicOf(format));
}

class SaveCapture : public ::testing::Test {
 protected:
  // Saves the standard test picture; ask chooses whether the save dialog is shown. The last two
  // arguments are false and 0 here; the task test passes true and 2, which gives the timed folder
  // and GIF.
  SaveResult save(bool ask) { return w.saver.saveCaptureToFile(nullptr, test::OutputWorld::picture(), ask, false, 0); }
  QString shot(const QString& name) const { return w.paths.screenshotDir + name; }
  // The path the dialog proposed on its i-th request, counted from the first save of the test.
  QString proposal(int i) const { return w.dialogs.saveRequests.at(i).proposedPath; }

  test::OutputWorld w;
};

// Template names take their number from the namer's counter. The first two saves propose 00 and
// 01; an existing 02 is skipped, so the third proposes 03, and the counter ends at 4, one past the
// last name used.
TEST_F(SaveCapture, DialogProposesTheNextTemplateNameAndSkipsTakenOnes) {
  const SaveResult first = save(true);
  ASSERT_TRUE(first.saved);
  EXPECT_EQ(first.path, shot(QStringLiteral("截图00.png")));
  EXPECT_EQ(first.lastSavedPath, first.path);
  EXPECT_TRUE(isFormat(first.path, SaveFormat::Png));

  const FileDialogRequest& request = w.dialogs.saveRequests.at(0);
  EXPECT_EQ(request.title, QStringLiteral("保存图像"));
  EXPECT_EQ(request.filters, saveFilters());
  // The preselected filter is the stored save type minus one: 3 for the default PNG type 4, and 0
  // after BMP, which is type 1.
  EXPECT_EQ(request.selectedFilter, 3);
  EXPECT_EQ(request.folder, w.paths.screenshotDir);
  EXPECT_TRUE(request.defaultSuffix.isEmpty());

  EXPECT_EQ(save(true).path, shot(QStringLiteral("截图01.png")));
  ASSERT_TRUE(test::OutputWorld::touch(shot(QStringLiteral("截图02.png"))));
  EXPECT_EQ(save(true).path, shot(QStringLiteral("截图03.png")));
  EXPECT_EQ(w.namer.counter(), 4);
}

TEST_F(SaveCapture, ChosenNameSetsFolderAndFormatForNextTime) {
  QTemporaryDir elsewhere;
  const QString folder = elsewhere.path() + "/";
  QSignalSpy changed(&w.saver, &CaptureSaver::storageSettingsChanged);
  // A name typed without an extension is saved as BMP. The choice becomes the new folder and type
  // 1, announced once by storageSettingsChanged.
  w.dialogs.answerSaveWith(folder + "picture");

  const SaveResult r = save(true);
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(r.path, folder + "picture.bmp");
  EXPECT_TRUE(isFormat(r.path, SaveFormat::Bmp));
  EXPECT_EQ(w.stored(keys::SaveType), "1");
  EXPECT_EQ(w.stored(keys::SaveDir), folder);
  EXPECT_EQ(changed.count(), 1);
  // The typed name is not the proposed one: the counter stays.
  EXPECT_EQ(w.namer.counter(), 0);

  w.dialogs.answerSaveWith(std::nullopt);
  save(true);
  // The next dialog opens in the chosen folder, proposes the template name with the remembered
  // .bmp and preselects filter 0.
  EXPECT_EQ(w.dialogs.saveRequests.at(1).folder, folder);
  EXPECT_EQ(proposal(1), folder + QStringLiteral("截图00.bmp"));
  EXPECT_EQ(w.dialogs.saveRequests.at(1).selectedFilter, 0);
}

TEST_F(SaveCapture, EveryTypedExtensionWritesItsFormat) {
  // Typed extensions pick the format whatever their spelling or case: JPEG and jfif write JPG,
  // tiff writes TIF and dib writes BMP. Each save stores that type.
  const std::pair<const char*, SaveFormat> rows[] = {
      {"a.gif", SaveFormat::Gif},  {"b.JPEG", SaveFormat::Jpg}, {"c.jfif", SaveFormat::Jpg},
      {"d.tiff", SaveFormat::Tif}, {"e.dib", SaveFormat::Bmp},  {"f.png", SaveFormat::Png},
  };
  for (const auto& [name, format] : rows) {
    w.dialogs.answerSaveWith(shot(name));
    const SaveResult r = save(true);
    ASSERT_TRUE(r.saved) << name;
    EXPECT_EQ(r.path, shot(name));
    EXPECT_TRUE(isFormat(r.path, format)) << name;
    EXPECT_EQ(w.settings.intValue(keys::SaveType), saveTypeOf(format));
  }
}

// A cancelled dialog leaves no file, no message, no counter step, and the type still at its
// default 4.
TEST_F(SaveCapture, CancelSavesNothingAndSaysNothing) {
  w.dialogs.answerSaveWith(std::nullopt);
  const SaveResult r = save(true);
  EXPECT_FALSE(r.saved);
  EXPECT_TRUE(r.lastSavedPath.isEmpty());
  EXPECT_TRUE(w.messenger.messages.isEmpty());
  EXPECT_TRUE(QDir(w.paths.screenshotDir).isEmpty());
  EXPECT_EQ(w.namer.counter(), 0);
  EXPECT_EQ(w.stored(keys::SaveType), "4");
}

TEST_F(SaveCapture, UnsavedMarkIsNotTheLastSavedFile) {
  // A file named with the unsaved-capture prefix is written, but lastSavedPath stays empty for it.
  w.dialogs.answerSaveWith(shot(QStringLiteral("未保存截图_7.png")));
  const SaveResult r = save(true);
  EXPECT_TRUE(r.saved);
  EXPECT_TRUE(QFileInfo::exists(r.path));
  EXPECT_TRUE(r.lastSavedPath.isEmpty());
}

TEST_F(SaveCapture, TwoCapturesInOneSecondWithoutDialog) {
  // Naming mode 0 uses the date and time, and type 3 gives JPG. Both saves fall in the same
  // second, so the second name is moved one second on, to 09-30-01.
  w.settings.setInt(keys::ImgMM, 0);
  w.settings.setInt(keys::SaveType, 3);
  EXPECT_EQ(save(false).path, shot("2026-12-13_09-30-00.jpg"));
  EXPECT_EQ(save(false).path, shot("2026-12-13_09-30-01.jpg"));
  EXPECT_TRUE(w.dialogs.saveRequests.isEmpty());
  EXPECT_TRUE(isFormat(shot("2026-12-13_09-30-01.jpg"), SaveFormat::Jpg));
}

TEST_F(SaveCapture, TemplateWithoutCounterOverwritesItsFile) {
  // A template without a counter gives the same name each time. The second save therefore replaces
  // the first, leaving one 9x9 file.
  w.settings.setText(keys::ImgMB, "shot");
  w.saver.saveCaptureToFile(nullptr, test::OutputWorld::picture(4, 3), false, false, 0);
  const SaveResult second = w.saver.saveCaptureToFile(nullptr, test::OutputWorld::picture(9, 9), false, false, 0);
  EXPECT_EQ(second.path, shot("shot.png"));
  EXPECT_EQ(QDir(w.paths.screenshotDir).entryList(QDir::Files), QStringList{"shot.png"});
  EXPECT_EQ(QImage(second.path).size(), QSize(9, 9));
}

TEST_F(SaveCapture, TasksGoToTheScheduledFolderAndChangeNothing) {
  QDir(w.paths.screenshotDir).removeRecursively();
  const QString saveDirBefore = w.stored(keys::SaveDir);
  for (const char* expected : {"定时截图20261213_093000.gif", "定时截图20261213_093001.gif"}) {
    // Task saves go to the timed folder under a date-time name and use format 2, GIF, taken from
    // the call. They show no dialog although ask is true, and change neither folder, type nor
    // counter. The second save in the same second gets the next second in its name.
    const SaveResult r = w.saver.saveCaptureToFile(nullptr, test::OutputWorld::picture(), true, true, 2);
    EXPECT_EQ(r.path, w.paths.timedShotDir + QString::fromUtf8(expected));
    EXPECT_TRUE(isFormat(r.path, SaveFormat::Gif));
  }
  EXPECT_TRUE(w.dialogs.saveRequests.isEmpty());
  EXPECT_EQ(w.stored(keys::SaveDir), saveDirBefore);
  EXPECT_EQ(w.stored(keys::SaveType), "4");
  EXPECT_EQ(w.namer.counter(), 0);
}

TEST_F(SaveCapture, VanishedFoldersAreReplacedOrRecreated) {
  // The capture folder itself vanished: it comes back.
  QDir(w.paths.screenshotDir).removeRecursively();
  EXPECT_EQ(save(false).path, shot(QStringLiteral("截图00.png")));

  // A chosen folder vanished: the capture folder takes its place.
  QTemporaryDir elsewhere;
  const QString gone = elsewhere.path() + "/gone/";
  QDir().mkpath(gone);
  w.settings.setText(keys::SaveDir, gone);
  QDir(gone).removeRecursively();
  // The vanished chosen folder is not recreated. The capture folder takes its place in the
  // settings and the counter goes on to 01, all without a message.
  EXPECT_EQ(save(false).path, shot(QStringLiteral("截图01.png")));
  EXPECT_FALSE(QFileInfo::exists(gone));
  EXPECT_EQ(w.stored(keys::SaveDir), w.paths.screenshotDir);
  EXPECT_TRUE(w.messenger.messages.isEmpty());
}

// Where no folder can be made read-only the test is skipped. Every type from 1 to kFormatCount
// must fail with a single warning that names its letters and the system's reason. The folder must
// stay empty, and no setting may change except the type the test set last, 5.
TEST_F(SaveCapture, ReadOnlyFolderShowsTheFailureAndChangesNothing) {
  QTemporaryDir elsewhere;
  const QString folder = elsewhere.path() + "/locked/";
  test::ReadOnlyFolder locked(folder);
  if (!locked.holds()) GTEST_SKIP() << "no way to make a folder read-only here";
  w.settings.setText(keys::SaveDir, folder);

  for (int type = 1; type <= kFormatCount; ++type) {
    w.settings.setInt(keys::SaveType, type);
    w.messenger.messages.clear();
    const SaveResult r = save(false);
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(w.messenger.messages.size(), 1);
    const auto& m = w.messenger.messages.at(0);
    EXPECT_EQ(m.icon, MessageIcon::Warning);
    EXPECT_EQ(m.title, productName());
    // The message is this prefix, the reason and a closing full stop. A length above prefix plus
    // one shows that a reason is present.
    const QString start = QStringLiteral("无法将图像保存为 ") + lettersOf(*formatFromSaveType(type)) + " 格式，";
    EXPECT_TRUE(m.text.startsWith(start)) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(QStringLiteral("。")));
    EXPECT_GT(m.text.size(), start.size() + 1) << "the system's reason is missing";
  }
  EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  EXPECT_EQ(w.stored(keys::SaveDir), folder);
  EXPECT_EQ(w.stored(keys::SaveType), "5");  // only what the test itself chose
  EXPECT_EQ(w.namer.counter(), 0);
}

// The failed write's own error is the reason shown: a name too long for the file system, a full disk (a file
// size limit fails the write part-way the same way).
TEST_F(SaveCapture, FailureNamesTheErrorOfTheWrite) {
  struct Row {
    const char* name;
    int error;
  };
  for (const Row& row : {Row{"too long", ENAMETOOLONG}, Row{"disk full", EFBIG}}) {
    SCOPED_TRACE(row.name);
    w.messenger.messages.clear();
    SaveResult r;
    if (row.error == ENAMETOOLONG) {
      // Ninety three-byte characters make a 270-byte name, longer than common file systems allow
      // for a single name.
      w.dialogs.answerSaveWith(shot(QString(90, QChar(0x56fe)) + ".png"));  // 270 bytes in UTF-8
      r = save(true);
    } else {
      // The limit object lives only for this save, which makes the PNG write fail part-way with
      // EFBIG.
      const test::FileSizeLimit limit(16);
      r = save(false);
    }
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(w.messenger.messages.size(), 1);
    // The text is built from the same errno the write hit, and no partial file may be left behind.
    EXPECT_EQ(w.messenger.messages.at(0).text, saveFailureText("PNG", qt_error_string(row.error)));
    EXPECT_TRUE(QDir(w.paths.screenshotDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  }
}

// A bare typed name gets ".bmp": the question about replacing is asked about that file, in both save dialogs.
TEST(ReplaceQuestion, IsAskedAboutTheNameWritten) {
  // Runs both the capture dialog and the editor's Save As, with the replace answer refused and
  // then accepted, in a fresh world each time. The bare name foo becomes foo.bmp, which already
  // exists, so the question must name foo.bmp. On refusal the user's file stays untouched. The
  // dialog then reopens proposing foo.bmp with filter 0, and the scripted answer cancels it.
  for (const bool editor : {false, true}) {
    for (const bool replace : {false, true}) {
      SCOPED_TRACE(testing::Message() << "editor " << editor << ", replace " << replace);
      test::OutputWorld w;
      QTemporaryDir folder;
      const QString typed = folder.path() + "/foo";
      const QString written = typed + ".bmp";
      ASSERT_TRUE(test::spill(written, "the user's file"));
      // First the bare name; when refused, the dialog comes back on the final name and is cancelled.
      w.dialogs.answerSave = [&](const FileDialogRequest&) {
        return w.dialogs.saveRequests.size() == 1 ? std::optional<QString>(typed) : std::nullopt;
      };
      w.dialogs.replaceAnswer = replace;
      const SaveResult r =
          editor ? w.saver.saveImageAs(nullptr, test::OutputWorld::picture(), false, w.paths.screenshotDir + "x.png")
                 : w.saver.saveCaptureToFile(nullptr, test::OutputWorld::picture(), true, false, 0);
      EXPECT_EQ(w.dialogs.replaceQuestions, QStringList{written});
      EXPECT_EQ(r.saved, replace);
      EXPECT_EQ(isFormat(written, SaveFormat::Bmp), replace);
      if (!replace) {
        EXPECT_EQ(test::slurp(written), "the user's file");
        ASSERT_EQ(w.dialogs.saveRequests.size(), 2);
        EXPECT_EQ(w.dialogs.saveRequests.at(1).proposedPath, written);
        EXPECT_EQ(w.dialogs.saveRequests.at(1).selectedFilter, 0);
      }
    }
  }
  // Only the file name appears in the question, not its folder.
  EXPECT_EQ(replaceQuestionText("/a/foo.bmp"), QStringLiteral("foo.bmp 已存在。\n要替换它吗？"));
}

// A free final name is written without a question.
TEST(ReplaceQuestion, IsNotAskedForANewFile) {
  test::OutputWorld w;
  QTemporaryDir folder;
  // The bare name new becomes new.bmp, which does not exist, so no question is asked.
  w.dialogs.answerSaveWith(folder.path() + "/new");
  EXPECT_TRUE(w.saver.saveCaptureToFile(nullptr, test::OutputWorld::picture(), true, false, 0).saved);
  EXPECT_TRUE(w.dialogs.replaceQuestions.isEmpty());
}

TEST(SaveFailureText, NamesTheFormatAndTheReason) {
  // An empty reason still gets the comma and the closing full stop.
  EXPECT_EQ(saveFailureText("PNG", ""), QStringLiteral("无法将图像保存为 PNG 格式，。"));
  EXPECT_EQ(saveFailureText("TIF", "Permission denied"),
            QStringLiteral("无法将图像保存为 TIF 格式，Permission denied。"));
}

class PaintHandOff : public SaveCapture {};

// The hand-off takes the next free template name with .bmp. 00 is taken, so it writes 01, and the
// next choice is 02. In date-time mode an existing 09-30-00 moves the choice one second on.
TEST_F(PaintHandOff, WritesAFreeBmpByTheNamingRule) {
  ASSERT_TRUE(test::OutputWorld::touch(shot(QStringLiteral("截图00.bmp"))));
  const std::optional<QString> first = w.saver.writePaintFile(test::OutputWorld::picture());
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, shot(QStringLiteral("截图01.bmp")));
  EXPECT_TRUE(isFormat(*first, SaveFormat::Bmp));
  EXPECT_EQ(w.saver.choosePaintPath(), shot(QStringLiteral("截图02.bmp")));

  w.settings.setInt(keys::ImgMM, 0);
  ASSERT_TRUE(test::OutputWorld::touch(shot("2026-12-13_09-30-00.bmp")));
  EXPECT_EQ(w.saver.choosePaintPath(), shot("2026-12-13_09-30-01.bmp"));
  // The hand-off is no save: folder and format stay.
  EXPECT_EQ(w.stored(keys::SaveType), "4");
}

class EditorSave : public ::testing::Test {
 protected:
  // The editor's current file lives in its own temp folder, and its name contains a space and a
  // non-ASCII character.
  void SetUp() override {
    folder = other.path() + "/";
    current = folder + QStringLiteral("图 1.png");
  }
  SaveResult saveAs(bool silent) { return w.saver.saveImageAs(nullptr, test::OutputWorld::picture(), silent, current); }

  test::OutputWorld w;
  QTemporaryDir other;
  QString folder;
  QString current;
};

// A silent save writes straight to the current path, in the format its extension names (tiff gives
// TIF), and records that folder as SaveDir1.
TEST_F(EditorSave, SaveWritesTheCurrentFileWithoutAsking) {
  current = folder + "photo.tiff";
  const SaveResult r = saveAs(true);
  EXPECT_EQ(r.path, current);
  EXPECT_TRUE(isFormat(current, SaveFormat::Tif));
  EXPECT_TRUE(w.dialogs.saveRequests.isEmpty());
  EXPECT_EQ(w.stored(keys::SaveDir1), folder);
}

// Save As opens in SaveDir1, proposes the current file name with filter 3 and remembers the folder
// chosen; a bare name again becomes BMP. The capture type setting stays at 4. A cancelled second
// dialog still opens in the remembered folder.
TEST_F(EditorSave, SaveAsStartsInSaveDir1AndRemembersTheFolder) {
  QTemporaryDir target;
  w.dialogs.answerSaveWith(target.path() + "/picture");
  const SaveResult r = saveAs(false);
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(r.path, target.path() + "/picture.bmp");
  EXPECT_TRUE(isFormat(r.path, SaveFormat::Bmp));

  const FileDialogRequest& request = w.dialogs.saveRequests.at(0);
  EXPECT_EQ(request.title, QStringLiteral("图像另存为"));
  EXPECT_EQ(request.filters, saveFilters());
  EXPECT_EQ(request.selectedFilter, 3);
  EXPECT_EQ(request.folder, folder);  // SaveDir1 defaults to the file's own folder
  EXPECT_EQ(request.proposedPath, folder + QStringLiteral("图 1.png"));
  EXPECT_EQ(w.stored(keys::SaveDir1), target.path() + "/");
  // The capture saver's settings are not the editor's.
  EXPECT_EQ(w.stored(keys::SaveType), "4");

  w.dialogs.answerSaveWith(std::nullopt);
  EXPECT_FALSE(saveAs(false).saved);
  EXPECT_EQ(w.dialogs.saveRequests.at(1).folder, target.path() + "/");
}

TEST_F(EditorSave, VanishedSaveDir1GivesWayToTheCaptureFolder) {
  // A SaveDir1 that does not exist is replaced by the capture folder, which is stored and created
  // if needed.
  w.settings.setText(keys::SaveDir1, folder + "gone/");
  w.dialogs.answerSaveWith(std::nullopt);
  saveAs(false);
  EXPECT_EQ(w.dialogs.saveRequests.at(0).folder, w.paths.screenshotDir);
  EXPECT_EQ(w.stored(keys::SaveDir1), w.paths.screenshotDir);
  EXPECT_TRUE(QFileInfo(w.paths.screenshotDir).isDir());
}

TEST_F(EditorSave, FailuresNameTheFormatTried) {
  // An extension the saver cannot write fails with a message naming WEBP. The jpe extension is
  // named JPG when its write into a read-only folder fails; that part is checked only where the
  // folder can be locked. A failed save does not move SaveDir1.
  current = folder + "x.webp";
  EXPECT_FALSE(saveAs(true).saved);
  QTemporaryDir elsewhere;
  test::ReadOnlyFolder locked(elsewhere.path() + "/locked");
  w.dialogs.answerSaveWith(elsewhere.path() + "/locked/y.jpe");
  if (locked.holds()) {
    EXPECT_FALSE(saveAs(false).saved);
  }

  ASSERT_GE(w.messenger.messages.size(), 1);
  EXPECT_TRUE(w.messenger.messages.at(0).text.startsWith(QStringLiteral("无法将图像保存为 WEBP 格式，")));
  if (locked.holds()) {
    ASSERT_EQ(w.messenger.messages.size(), 2);
    EXPECT_TRUE(w.messenger.messages.at(1).text.startsWith(QStringLiteral("无法将图像保存为 JPG 格式，")));
  }
  EXPECT_NE(w.stored(keys::SaveDir1), elsewhere.path() + "/locked/");
}

}  // namespace
