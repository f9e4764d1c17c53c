/*
 * Checks for dropped content. Text becomes a URL only when, once trimmed, it starts with one of
 * five scheme prefixes in any case. A path is accepted only when it names an existing file whose
 * last extension is in a fixed list.
 */
#include "output/DropRules.h"

#include <QFileInfo>

namespace pictoly {

std::optional<QUrl> linkFromDroppedText(const QString& text) {
  const QString trimmed = text.trimmed();
  const QString lower = trimmed.toLower();
  for (const char* scheme : {"file:///", "http://", "https://", "mailto:", "ftp://"}) {
    if (lower.startsWith(QLatin1String(scheme))) return QUrl(trimmed);
  }
  return std::nullopt;
}

bool isDroppableImageFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  // The dot may sit in a folder name. For example, "/a.b/c" gives ".b/c", which matches no entry.
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  const QString extension = path.mid(dot).toLower();
  for (const char* accepted : {".bmp", ".dib", ".gif", ".jpg", ".jpeg", ".jpe", ".jfif", ".png", ".tif", ".tiff"}) {
    if (extension == QLatin1String(accepted)) return true;
  }
  return false;
}

}  // namespace pictoly
