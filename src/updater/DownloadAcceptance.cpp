/*
 * Decides whether a finished download is kept. The update program needs more than kMinimumBytes; a
 * skin library must also be a file of exactly kSkinLibrarySize bytes.
 */
#include "updater/DownloadAcceptance.h"

#include <QFileInfo>

namespace pictoly::download {

bool isUpdateProgramAccepted(qint64 bytesArrived) {
  return bytesArrived > kMinimumBytes;
}

bool isSkinLibraryIntact(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.size() == kSkinLibrarySize;
}

bool isSkinLibraryAccepted(qint64 bytesArrived, const QString& path) {
  return bytesArrived > kMinimumBytes && isSkinLibraryIntact(path);
}

}  // namespace pictoly::download
