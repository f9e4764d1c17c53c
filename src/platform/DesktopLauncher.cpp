/*
 * Starts programs and opens links through Qt; a detached process outlives this one, and each call
 * returns whether the start succeeded.
 */
#include "platform/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>

namespace pictoly {

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::openUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace pictoly
