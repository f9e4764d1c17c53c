/*
 * Looks up paint programs on the executable search path in a fixed order of preference.
 */
#include "platform/PaintProgram.h"

#include <QStandardPaths>

namespace pictoly {

QString findPaintProgram() {
  // The first name found wins.
  for (const char* name : {"kolourpaint", "pinta", "mtpaint", "gimp"}) {
    const QString found = QStandardPaths::findExecutable(QLatin1String(name));
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace pictoly
