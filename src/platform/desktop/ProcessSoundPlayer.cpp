/*
 * Plays a WAV file by starting the first player found on the PATH, detached, without waiting for
 * it to finish.
 */
#include <QProcess>
#include <QStandardPaths>

#include "platform/desktop/ProcessSoundPlayer.h"

namespace pictoly {

void ProcessSoundPlayer::play(const QString& wavPath) {
  // Searched once per process, so a player installed later is not seen until the program starts
  // again.
  static const QString player = [] {
    for (const char* name : {"paplay", "pw-play", "aplay"}) {
      const QString found = QStandardPaths::findExecutable(QLatin1String(name));
      if (!found.isEmpty()) return found;
    }
    return QString();
  }();
  if (player.isEmpty()) return;
  QStringList arguments{wavPath};
  if (player.endsWith(QLatin1String("aplay"))) arguments.prepend(QStringLiteral("-q"));
  QProcess::startDetached(player, arguments);
}

}  // namespace pictoly
