#include "common/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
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
    // Locked while it is written: the start-up clean-up leaves locked files alone.
    if (fd >= 0) ::flock(fd, LOCK_EX);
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
  // Renamed while still open, so the lock is held until the file has its final name.
  if (error == 0 && ::rename(tempName.constData(), targetName.constData()) != 0) error = errno;
  if (error != 0) ::unlink(tempName.constData());
  if (std::fclose(file) != 0 && error == 0) error = errno;
  return error;
}

bool isTemporaryName(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-z]{1,7}\\.part$"));
  return pattern.match(fileName).hasMatch();
}

int removeStaleTemporaries(const QString& folder) {
  int removed = 0;
  const QDir dir(folder);
  const QStringList names =
      dir.entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& name : names) {
    if (!isTemporaryName(name)) continue;
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    // A lock that cannot be had belongs to a write under way, in this or another running program.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(path.constData()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace pictoly::atomicfile
