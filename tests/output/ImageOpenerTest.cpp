/*
 * Tests ImageOpener against OutputWorld's fake dialogs and recorded settings: what the open dialog
 * is asked for, how a chosen file is decoded with its transparency flattened onto white, and when
 * the file's folder is written to OpenDir1. Pictures are written into a second temporary folder,
 * so a remembered folder can be told apart from the screenshot folder that OpenDir1 starts with.
 */
#include "codecs/ImageCodecs.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

class OpenImage : public ::testing::Test {
 protected:
  // w is declared before opener and so is built first; folder ends in a slash because file names
  // are appended to it directly.
  OpenImage() : opener(w.settings, w.dialogs, w.messenger) { folder = other.path() + "/"; }

  // A PNG whose left half is transparent.
  QString halfTransparentPng(const QString& name) {
    // Left two columns get alpha 0 and the right two stay opaque blue, so pixel (0,0) checks
    // blending and (3,1) an unchanged colour.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 255));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QString path = folder + name;
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }

  test::OutputWorld w;
  ImageOpener opener;
  QTemporaryDir other;
  QString folder;
};

TEST_F(OpenImage, DialogStartsInOpenDir1WithAllFormatsFirst) {
  // The fake cancels open dialogs by default, so no image comes back, yet OpenDir1 has already
  // been stored as the screenshot folder.
  EXPECT_FALSE(opener.openImage(nullptr));
  ASSERT_EQ(w.dialogs.openRequests.size(), 1);
  const FileDialogRequest& request = w.dialogs.openRequests.at(0);
  EXPECT_EQ(request.title, QStringLiteral("打开图像"));
  EXPECT_EQ(request.filters, openFilters());
  EXPECT_EQ(request.selectedFilter, 0);
  EXPECT_EQ(request.folder, w.paths.screenshotDir);
  EXPECT_EQ(request.defaultSuffix, "bmp");
  EXPECT_EQ(w.stored(keys::OpenDir1), w.paths.screenshotDir);
}

TEST_F(OpenImage, TransparentPartsComeOutWhiteAndTheFolderIsRemembered) {
  const QString path = halfTransparentPng(QStringLiteral("透明.png"));
  // The answer carries two trailing NUL characters that the expected path lacks, so openImage must
  // strip them.
  w.dialogs.answerOpen = [path](const FileDialogRequest&) { return std::optional(path + QChar(0) + QChar(0)); };
  const std::optional<OpenedImage> opened = opener.openImage(nullptr);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->path, path);
  ASSERT_FALSE(opened->image.isNull());
  EXPECT_EQ(opened->image.format(), QImage::Format_RGB32);
  EXPECT_EQ(opened->image.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(opened->image.pixel(3, 1), qRgb(0, 0, 255));
  EXPECT_EQ(w.stored(keys::OpenDir1), folder);

  // The second dialog starts in the folder remembered from the first.
  opener.openImage(nullptr);
  EXPECT_EQ(w.dialogs.openRequests.at(1).folder, folder);
}

// A file named like an unsaved capture still decodes but its folder is not stored; a file that
// fails to decode returns its path with a null image.
TEST_F(OpenImage, UnsavedCapturesAndUnreadableFiles) {
  const QString unsaved = halfTransparentPng(QStringLiteral("未保存截图_3.png"));
  EXPECT_FALSE(opener.openFile(unsaved).image.isNull());
  EXPECT_EQ(w.stored(keys::OpenDir1), w.paths.screenshotDir);

  const QString garbage = folder + "broken.png";
  ASSERT_TRUE(test::spill(garbage, "not a picture"));
  const OpenedImage opened = opener.openFile(garbage);
  EXPECT_TRUE(opened.image.isNull());
  EXPECT_EQ(opened.path, garbage);
  EXPECT_EQ(w.stored(keys::OpenDir1), w.paths.screenshotDir) << "a file that does not decode is not remembered";
}

}  // namespace
