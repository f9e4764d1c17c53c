/*
 * Maps the five capture formats to their letters, dialog descriptions and recognised extensions
 * through one static table. The extension lookups, the dialog path handling and the Qt filter
 * lists are all derived from that table. Rows are in SaveType order, so a format's row is found by
 * index rather than by search.
 */
#include "output/SaveFormat.h"

#include <QFileInfo>
#include <array>

namespace pictoly {
namespace {

struct FormatRow {
  SaveFormat format;
  const char* letters;
  const char* description;
  std::array<const char*, 4> extensions;  // the first is the one written
};

// Built once, on the first call. Row i must hold the format with SaveType i + 1, because rowOf
// depends on that order and formatFromExtension returns the row's own format field.
const std::array<FormatRow, kFormatCount>& formatTable() {
  static const std::array<FormatRow, kFormatCount> table{{
      {SaveFormat::Bmp, "BMP", "BMP - Windows 位图", {".bmp", ".dib", nullptr, nullptr}},
      {SaveFormat::Gif, "GIF", "GIF - 计算机服务 GIF", {".gif", nullptr, nullptr, nullptr}},
      {SaveFormat::Jpg, "JPG", "JPG - JPEG 图像", {".jpg", ".jpeg", ".jpe", ".jfif"}},
      {SaveFormat::Png, "PNG", "PNG - 便携式网络图像", {".png", nullptr, nullptr, nullptr}},
      {SaveFormat::Tif, "TIF", "TIF - Tag 图像文件", {".tif", ".tiff", nullptr, nullptr}},
  }};
  return table;
}

const FormatRow& rowOf(SaveFormat format) {
  return formatTable()[static_cast<std::size_t>(saveTypeOf(format) - 1)];
}

QStringList patternsOf(const FormatRow& row) {
  QStringList patterns;
  // Unused extension slots are nullptr and are skipped, so Tif gives "*.tif" and "*.tiff".
  for (const char* ext : row.extensions) {
    if (ext) patterns.append(QLatin1Char('*') + QLatin1String(ext));
  }
  return patterns;
}

// Qt spells "desc|*.a;*.b" as "desc (*.a *.b)".
QString qtFilter(const QString& description, const QStringList& patterns) {
  return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

std::optional<SaveFormat> formatFromSaveType(int saveType) {
  // Values outside 1..kFormatCount, such as 0 or 6, are rejected before the cast, so no enum value
  // outside the five formats is ever made.
  if (saveType < 1 || saveType > kFormatCount) return std::nullopt;
  return static_cast<SaveFormat>(saveType);
}

QString extensionOf(SaveFormat format) {
  return QLatin1String(rowOf(format).extensions[0]);
}

QString lettersOf(SaveFormat format) {
  return QLatin1String(rowOf(format).letters);
}

std::optional<SaveFormat> formatFromExtension(const QString& extension) {
  QString ext = extension.toLower();
  // Example: "JPEG" becomes ".jpeg" and matches the Jpg row.
  if (!ext.startsWith(QLatin1Char('.'))) ext.prepend(QLatin1Char('.'));
  for (const FormatRow& row : formatTable()) {
    for (const char* known : row.extensions) {
      if (known && ext == QLatin1String(known)) return row.format;
    }
  }
  return std::nullopt;
}

QString extensionOfPath(const QString& path) {
  // Only the file name is searched, so a dot in a folder name, as in "a.b/shot", gives no
  // extension.
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

QString cutAtNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}

SavePath savePathFromDialog(const QString& returned) {
  const QString path = cutAtNul(returned);
  if (const auto format = formatFromExtension(extensionOfPath(path))) return {path, *format};
  // A path without a known extension gets ".bmp" added: "shot.webp" becomes "shot.webp.bmp" and is
  // written as BMP.
  return {path + extensionOf(SaveFormat::Bmp), SaveFormat::Bmp};
}

QStringList saveFilters() {
  QStringList filters;
  for (const FormatRow& row : formatTable())
    filters.append(qtFilter(QString::fromUtf8(row.description), patternsOf(row)));
  return filters;
}

QStringList openFilters() {
  QStringList all;
  for (const FormatRow& row : formatTable()) all += patternsOf(row);
  return QStringList{qtFilter(QStringLiteral("所有支持的图像文件格式"), all)} + saveFilters();
}

}  // namespace pictoly
