/*
 * Starts a downloaded installer. A .deb file, in any letter case, is opened as a local file URL
 * through the launcher; anything else is made owner-readable and executable, then run from its own
 * folder.
 */
#include "updater/InstallerStart.h"

#include "platform/Launcher.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace pictoly {

bool startInstaller(Launcher& launcher, const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  if (info.suffix().compare(QStringLiteral("deb"), Qt::CaseInsensitive) == 0) {
    return launcher.openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
  }
  QFile file(path);
  if (!file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ReadOwner)) return false;
  return launcher.startProgram(info.absoluteFilePath(), {}, info.absolutePath());
}

}  // namespace pictoly
