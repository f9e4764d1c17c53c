#pragma once

#include <QString>

class QFile;

// Pictures are read only from regular files. A FIFO, a device or a socket named like a picture would
// block the reading thread (the UI thread) in open() or read() until some other program writes to it.
namespace pictoly::regularfile {

// True for a regular file, links followed; false for anything else and for a missing file.
bool isRegular(const QString& path);

// Opens `path` for reading when it is a regular file. Never waits: anything else is refused after a
// non-blocking open, so there is no moment between the check and the open.
bool openForReading(QFile& file, const QString& path);

}  // namespace pictoly::regularfile
