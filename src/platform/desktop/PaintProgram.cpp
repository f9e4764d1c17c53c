/*
 * Picks the paint program by searching the PATH in a fixed order of preference, and falls back to
 * the desktop's default handler.
 */
#include "platform/desktop/PaintProgram.h"

#include "platform/Launcher.h"

#include <QStandardPaths>
#include <QUrl>

namespace pictoly {

QString findPaintProgram() {
  for (const char* name : {"kolourpaint", "pinta", "mtpaint", "gimp"}) {
    const QString found = QStandardPaths::findExecutable(QLatin1String(name));
    if (!found.isEmpty()) return found;
  }
  return {};
}

bool openInPaintProgram(Launcher& launcher, const QString& file, std::function<void()> onExit) {
  const QString program = findPaintProgram();
  // onExit is dropped here because the default handler's end is not watched.
  if (program.isEmpty()) return launcher.openUrl(QUrl::fromLocalFile(file));
  return launcher.startProgramWatched(program, {file}, std::move(onExit));
}

}  // namespace pictoly
