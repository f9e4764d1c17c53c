#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pictoly {

// The file formats captures are written in, numbered as SaveType stores them.
enum class SaveFormat { Bmp = 1, Gif = 2, Jpg = 3, Png = 4, Tif = 5 };

inline constexpr int kFormatCount = 5;

// SaveType 1..5 as a format; anything else is nothing.
std::optional<SaveFormat> formatFromSaveType(int saveType);
inline int saveTypeOf(SaveFormat format) {
  return static_cast<int>(format);
}

// ".bmp", ".gif", ".jpg", ".png", ".tif": the extension a new file of the format gets.
QString extensionOf(SaveFormat format);
// "BMP", "GIF", ...: the format's letters as the captions and messages show them.
QString lettersOf(SaveFormat format);

// The format an extension (with or without the dot, any letter case) is recognised as.
std::optional<SaveFormat> formatFromExtension(const QString& extension);
// The lower-case extension of a path's file name with its dot; empty when the name has none.
QString extensionOfPath(const QString& path);

// A path returned by a save dialog: cut at the first NUL, then, unless its extension names a format,
// ".bmp" appended (the file is then written as BMP).
struct SavePath {
  QString path;
  SaveFormat format = SaveFormat::Bmp;
};
SavePath savePathFromDialog(const QString& returned);

// Drops everything from the first NUL character on.
QString cutAtNul(const QString& text);

// The save dialogs' filters, one per format in SaveType order, as Qt filter strings.
QStringList saveFilters();
// The open dialog's filters: all supported formats first, then one per format.
QStringList openFilters();

}  // namespace pictoly
