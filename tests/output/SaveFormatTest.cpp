/*
 * Checks the save format table and the helpers built on it: extension lookup, turning a path from
 * the save dialog into a path and format, the filter strings for the open and save dialogs, and
 * the mapping from numbered save types to extensions and upper-case letters.
 */
#include "output/SaveFormat.h"
#include "settings/TestFiles.h"

#include <gtest/gtest.h>

using namespace pictoly;

namespace {

TEST(SaveFormats, ExtensionsAreRecognisedInAnyCase) {
  // Lookup ignores case and accepts the extension with or without its leading dot. An unknown
  // extension, an empty string or a lone dot gives no format.
  const std::pair<const char*, std::optional<SaveFormat>> rows[] = {
      {".bmp", SaveFormat::Bmp},  {".DIB", SaveFormat::Bmp},  {"gif", SaveFormat::Gif},   {".jpg", SaveFormat::Jpg},
      {".JPEG", SaveFormat::Jpg}, {".jpe", SaveFormat::Jpg},  {".jfif", SaveFormat::Jpg}, {".png", SaveFormat::Png},
      {".tif", SaveFormat::Tif},  {".TiFF", SaveFormat::Tif}, {".webp", std::nullopt},    {"", std::nullopt},
      {".", std::nullopt},
  };
  for (const auto& [ext, format] : rows) EXPECT_EQ(formatFromExtension(ext), format) << ext;
}

TEST(SaveFormats, DialogPathsGetAFormat) {
  struct Row {
    QString returned;
    QString path;
    SaveFormat format;
  };
  // A known extension keeps the path and sets the format. No extension, or an unknown one, gets
  // ".bmp" appended and the Bmp format. A dot in a folder name is not taken as an extension. A NUL
  // character and everything after it are dropped.
  const Row rows[] = {
      {"/d/a.png", "/d/a.png", SaveFormat::Png},
      {"/d/a.JPEG", "/d/a.JPEG", SaveFormat::Jpg},
      {"/d/a.tiff", "/d/a.tiff", SaveFormat::Tif},
      {"/d/a.dib", "/d/a.dib", SaveFormat::Bmp},
      {"/d/picture", "/d/picture.bmp", SaveFormat::Bmp},
      {"/d/a.txt", "/d/a.txt.bmp", SaveFormat::Bmp},
      {"/d.png/picture", "/d.png/picture.bmp", SaveFormat::Bmp},
      {QStringLiteral("/d/b.gif") + QChar(0) + "junk", "/d/b.gif", SaveFormat::Gif},
  };
  for (const Row& row : rows) {
    const SavePath p = savePathFromDialog(row.returned);
    EXPECT_EQ(p.path, row.path);
    EXPECT_EQ(p.format, row.format) << row.returned.toStdString();
  }
}

TEST(SaveFormats, FilterListsKeepTheirDescriptionsAndPatterns) {
  const QStringList save{
      QStringLiteral("BMP - Windows 位图 (*.bmp *.dib)"),
      QStringLiteral("GIF - 计算机服务 GIF (*.gif)"),
      QStringLiteral("JPG - JPEG 图像 (*.jpg *.jpeg *.jpe *.jfif)"),
      QStringLiteral("PNG - 便携式网络图像 (*.png)"),
      QStringLiteral("TIF - Tag 图像文件 (*.tif *.tiff)"),
  };
  // The filters come in save-type order, BMP through TIF, matching types 1 to 5 below.
  EXPECT_EQ(saveFilters(), save);
  // The open dialog puts one combined entry first, listing every save pattern in the same order,
  // and then the save filters.
  EXPECT_EQ(openFilters(),
            QStringList{QStringLiteral("所有支持的图像文件格式 (*.bmp *.dib *.gif *.jpg *.jpeg *.jpe *.jfif *.png "
                                       "*.tif *.tiff)")} +
                save);
}

TEST(SaveFormats, WrittenExtensionAndLetters) {
  const char* extensions[] = {".bmp", ".gif", ".jpg", ".png", ".tif"};
  const char* letters[] = {"BMP", "GIF", "JPG", "PNG", "TIF"};
  // Save type n maps to entry n - 1; for example, type 4 gives ".png" and "PNG".
  for (int type = 1; type <= kFormatCount; ++type) {
    const SaveFormat f = *formatFromSaveType(type);
    EXPECT_EQ(extensionOf(f), extensions[type - 1]);
    EXPECT_EQ(lettersOf(f), letters[type - 1]);
  }
  // Types outside 1 to kFormatCount, here 0 and 6, give no format.
  EXPECT_FALSE(formatFromSaveType(0));
  EXPECT_FALSE(formatFromSaveType(6));
}

}  // namespace
