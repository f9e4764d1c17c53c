#include "app/CommandLineOpen.h"

#include <QRegularExpression>
#include <QStringList>

namespace pictoly {

std::optional<OpenRequest> openRequestFromCommandLine(const QString& commandLine) {
  QString path = commandLine;
  path.remove(u'"');
  const qsizetype dot = path.lastIndexOf(u'.');
  const QString extension = dot < 0 ? QString() : path.mid(dot).toLower();
  static const QStringList kImageTypes = {".bmp", ".dib",  ".gif", ".jpg", ".jpeg",
                                          ".jpe", ".jfif", ".png", ".tif", ".tiff"};
  if (!kImageTypes.contains(extension)) return std::nullopt;
  return OpenRequest{path, path.left(path.lastIndexOf(u'/') + 1)};
}

// A whole word only: Linux paths are full of "/r" ("/root/a.png" must not start the program hidden).
bool asksForTrayStart(const QString& commandLine) {
  const QStringList words = commandLine.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
  return words.contains(QStringLiteral("/R"), Qt::CaseInsensitive);
}

}  // namespace pictoly
