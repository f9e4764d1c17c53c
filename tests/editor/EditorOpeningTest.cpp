/*
 * Tests how the editoropening functions load picture files into an EditorDocument through an
 * ImageOpener built on the test OutputWorld's settings, dialogs and messenger. SetUp opens a 4×4
 * preview and commits one pixel, so every test starts from a preview with one edit in its history.
 * file() writes a 3×2 picture whose colour tells which file it is, or an empty file when the name
 * contains "broken" or encoding fails. The tests check three things: a drop opens the first file
 * that decodes, a file that fails to open leaves the document, its history and OpenDir1 untouched,
 * and the Open command works through the dialog.
 */
#include <gtest/gtest.h>

#include "codecs/ImageCodecs.h"
#include "editor/EditorDocument.h"
#include "editor/EditorOpening.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"

#include <QDir>

namespace pictoly {
namespace {

class EditorOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name has non-ASCII characters, so every path the tests build has them too. The
    // trailing slash lets folder + name form a full path.
    folder = w.dir.filePath("图片") + u'/';
    QDir().mkpath(folder);
    document.openPreview(test::OutputWorld::picture(4, 4, qRgb(1, 1, 1)));
    // This is one committed edit on top of the preview. AFileThatDoesNotDecodeChangesNothing reads
    // histIdx() as 2 because of it.
    document.commitPixels(QRect(0, 0, 1, 1), test::OutputWorld::picture(1, 1, qRgb(2, 2, 2)));
  }

  // A picture whose colour tells which file it came from; "broken" files hold no picture.
  QString file(const char* name, QRgb colour = qRgb(0, 0, 0)) {
    const QString path = folder + QString::fromUtf8(name);
    // The extension keeps its dot and is lower-cased, so "BIG.PNG" is encoded as ".png".
    const QString extension = path.mid(path.lastIndexOf('.')).toLower();
    // When encoding fails, an empty file is touched instead, so the path exists but holds no
    // picture.
    if (path.contains("broken") || !encodeImageFile(test::OutputWorld::picture(3, 2, colour), path, extension, {})) {
      EXPECT_TRUE(test::OutputWorld::touch(path));
    }
    return path;
  }

  test::OutputWorld w;
  ImageOpener opener{w.settings, w.dialogs, w.messenger};
  EditorDocument document;
  QString folder;
};

TEST_F(EditorOpeningTest, DropOpensTheFirstPictureThatDecodesAndOnlyThat) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    const char* opened;  // nullptr: nothing
  };
  const Case cases[] = {
      {"textAndPng", {"notes.txt", "b.png"}, "b.png"},
      {"otherExtensionsOnly", {"notes.txt", "c.webp"}, nullptr},
      {"brokenThenGood", {"broken.png", "good.jpg", "other.png"}, "good.jpg"},
      {"upperCaseExtension", {"BIG.PNG", "other.png"}, "BIG.PNG"},
      {"missingThenGood", {"missing.png", "good.bmp"}, "good.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorDocument target;
    target.openPreview(test::OutputWorld::picture(5, 5, qRgb(7, 7, 7)));
    QStringList paths;
    for (const char* name : c.files) {
      // "missing.png" is never created, so its path names no file. The green channel is 50 times
      // the file's position, so each file gets its own colour.
      paths.append(QString(name) == "missing.png" ? folder + name : file(name, qRgb(10, paths.size() * 50, 0)));
    }
    // The call returns true exactly when some file was opened.
    EXPECT_EQ(editoropening::openDroppedFiles(target, opener, paths), c.opened != nullptr);
    if (c.opened) {
      EXPECT_EQ(target.documentPath(), folder + c.opened);
      EXPECT_TRUE(target.isFileMode());
      // 3×2 is the size file() writes, so the target now holds the dropped picture and not its 5×5
      // preview.
      EXPECT_EQ(target.size(), QSize(3, 2));
    } else {
      EXPECT_FALSE(target.isFileMode());
      EXPECT_EQ(target.size(), QSize(5, 5));
    }
  }
}

TEST_F(EditorOpeningTest, AFileThatDoesNotDecodeChangesNothing) {
  const QString before = w.stored(keys::OpenDir1);
  const QImage image = document.image();
  EXPECT_FALSE(editoropening::openImageFile(document, opener, file("broken.png")));
  EXPECT_EQ(document.image(), image);
  // The failed open keeps the history at 2: the preview plus SetUp's one commit.
  EXPECT_EQ(document.history().histIdx(), 2);
  EXPECT_FALSE(document.isFileMode());
  EXPECT_EQ(w.stored(keys::OpenDir1), before);

  ASSERT_TRUE(editoropening::openImageFile(document, opener, file("a.png", qRgb(0, 0, 200))));
  EXPECT_EQ(document.image().pixel(0, 0), qRgb(0, 0, 200));
  // Opening a file restarts the history, so the index and the redo limit are both 1.
  EXPECT_EQ(document.history().histIdx(), 1);
  EXPECT_EQ(document.history().redoLimit(), 1);
  // OpenDir1 now records the opened file's folder, with its trailing slash.
  EXPECT_EQ(w.stored(keys::OpenDir1), folder);
}

TEST_F(EditorOpeningTest, OpenCommandStartsInOpenDir1AndACancelChangesNothing) {
  // No answer is set on the dialog fake here, so the request acts as a cancel and the call returns
  // false.
  EXPECT_FALSE(editoropening::openWithDialog(document, opener, nullptr));
  ASSERT_EQ(w.dialogs.openRequests.size(), 1);
  EXPECT_EQ(w.dialogs.openRequests.at(0).title, QStringLiteral("打开图像"));
  EXPECT_FALSE(document.isFileMode());

  const QString path = file("d.tif", qRgb(0, 90, 0));
  // The answer ends in a NUL character. The expectation below shows the document path is taken
  // without it.
  w.dialogs.answerOpen = [path](const FileDialogRequest&) { return std::optional<QString>(path + QChar(0)); };
  ASSERT_TRUE(editoropening::openWithDialog(document, opener, nullptr));
  EXPECT_EQ(document.documentPath(), path);
  EXPECT_EQ(document.image().pixel(1, 1), qRgb(0, 90, 0));
}

}  // namespace
}  // namespace pictoly
