/*
 * Turns a stored folder text into a folder that exists. usableFolder cuts the text back to its
 * last '/' and keeps it only when it is an absolute, existing directory; otherwise it creates the
 * fallback and returns that. normaliseSaveDir applies this to SaveDir and writes the fallback
 * back.
 */
#include "output/SaveFolder.h"

#include "platform/Launcher.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pictoly {

QString cutToFolder(const QString& text) {
  constexpr int kMaxCuts = 1001;
  QString folder = text;
  for (int cuts = 0; cuts < kMaxCuts && !folder.isEmpty() && !folder.endsWith(QLatin1Char('/')); ++cuts) folder.chop(1);
  return folder;
}

QString folderOf(const QString& path) {
  // With no '/' in the path, lastIndexOf gives -1, so left(0) returns an empty text.
  return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isUnsavedCaptureName(const QString& path) {
  return QFileInfo(path).fileName().startsWith(QStringLiteral("未保存截图_"));
}

UsableFolder usableFolder(const QString& stored, const QString& fallback) {
  const QString folder = cutToFolder(stored);
  const bool isFolder = folder.endsWith(QLatin1Char('/')) && QDir::isAbsolutePath(folder);
  if (isFolder && QFileInfo(folder).isDir()) return {folder, false};
  QDir().mkpath(fallback);
  return {fallback, true};
}

QString normaliseSaveDir(Settings& settings) {
  const UsableFolder usable = usableFolder(settings.text(keys::SaveDir), settings.context().screenshotDir);
  if (usable.replaced) settings.setText(keys::SaveDir, usable.folder);
  return usable.folder;
}

bool openFolder(const QString& folder, Launcher& launcher) {
  QDir().mkpath(folder);
  return launcher.openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace pictoly
