#include "output/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

namespace pictoly::atomicfile {
namespace {

// The temporary file is hidden and starts with the target's name, so a leftover from a crash is recognisable;
// a name near the file system's limit of 255 bytes gets a short stand-in.
int openTemporary(const QString& path, QByteArray* tempName) {
  const QFileInfo target(path);
  const QString stem =
      QFile::encodeName(target.fileName()).size() > 200 ? QStringLiteral("pictoly") : target.fileName();
  const QString prefix = target.absolutePath() + QStringLiteral("/.") + stem + QStringLiteral(".");
  for (int attempt = 0; attempt < 64; ++attempt) {
    *tempName = QFile::encodeName(prefix + QString::number(QRandomGenerator::global()->generate(), 36) +
                                  QStringLiteral(".part"));
    const int fd = ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

int write(const QString& path, const QByteArray& contents) {
  if (path.isEmpty()) return EINVAL;
  QByteArray tempName;
  const int fd = openTemporary(path, &tempName);
  if (fd < 0) return errno;

  const QByteArray targetName = QFile::encodeName(path);
  struct stat old {};
  const bool replacing = ::stat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode);
  FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    ::unlink(tempName.constData());
    return error;
  }
  int error = 0;
  if (std::fwrite(contents.constData(), 1, size_t(contents.size()), file) != size_t(contents.size()) ||
      std::fflush(file) != 0) {
    error = errno;
  }
  // A replaced file keeps its permissions. Only when an existing file is replaced must the new data be on disk
  // before the rename; a new capture does not pay for the flush.
  if (error == 0 && replacing) {
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fdatasync(fd) != 0) error = errno;
  }
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tempName.constData(), targetName.constData()) != 0) error = errno;
  if (error != 0) ::unlink(tempName.constData());
  return error;
}

}  // namespace pictoly::atomicfile
