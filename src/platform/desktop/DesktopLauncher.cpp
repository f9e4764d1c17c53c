/*
 * Starts programs and opens addresses for the real desktop through Qt. A detached start is
 * forgotten at once, while a watched start keeps a heap QProcess alive until the program ends.
 */
#include "platform/desktop/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>

namespace pictoly {

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::startProgramWatched(const QString& program, const QStringList& arguments,
                                          std::function<void()> onExit) {
  // Has no parent: it deletes itself after finished, or is deleted here when the start fails.
  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments(arguments);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, process, [process, onExit] {
    if (onExit) onExit();
    process->deleteLater();
  });
  process->start();
  // Blocks up to five seconds; when the start fails, onExit is never called.
  if (process->waitForStarted(5000)) return true;
  delete process;
  return false;
}

bool DesktopLauncher::openUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace pictoly
