/*
 * Collects every folder that images are written into, removes the leftover temporary files of
 * interrupted writes from each, and returns how many were removed.
 */
#include "output/StaleFiles.h"

#include "common/SafeFile.h"
#include "core/AppPaths.h"
#include "settings/SettingValues.h"

#include <QDir>

namespace pictoly {

QStringList imageFolders(const AppPaths& paths, const SettingValues& settings) {
  QStringList folders{paths.appDir, paths.screenshotDir, paths.timedShotDir, paths.extEditShotDir, paths.unsavedDir};
  for (TextKey key : {keys::SaveDir, keys::SaveDir1, keys::ExtImgEditDir}) {
    const QString folder = settings.text(key);
    // Empty setting texts and "#" are skipped.
    if (!folder.isEmpty() && folder != QStringLiteral("#")) folders.append(folder);
  }
  for (QString& folder : folders) folder = QDir::cleanPath(folder);
  // Paths are cleaned first, so "D:/shots/" and "D:/shots" collapse into one entry and no folder
  // is scanned twice.
  folders.removeDuplicates();
  return folders;
}

int removeStalePartialFiles(const AppPaths& paths, const SettingValues& settings) {
  int removed = 0;
  for (const QString& folder : imageFolders(paths, settings)) removed += safefile::removeStaleTemporaries(folder);
  return removed;
}

}  // namespace pictoly
