#include "common/SafeFile.h"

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

namespace pictoly::safefile {
namespace {

int writeAll(int fd, const QByteArray& contents) {
  const char* p = contents.constData();
  qsizetype left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= n;
  }
  return 0;
}

// 0 when `target` may be replaced (or does not exist yet); `old` then tells whether it exists.
int checkReplaceable(const QByteArray& target, struct stat* old, bool* replacing) {
  *replacing = ::stat(target.constData(), old) == 0;
  if (!*replacing) return 0;
  if (S_ISDIR(old->st_mode)) return EISDIR;
  if (!S_ISREG(old->st_mode)) return EINVAL;
  // Never one the user made read-only (root could write it anyway).
  if ((old->st_mode & S_IWUSR) == 0 || ::access(target.constData(), W_OK) != 0) return EACCES;
  return 0;
}

int openBak(const QString& path, QByteArray* tempName) {
  *tempName = QFile::encodeName(bakPath(path));
  return ::open(tempName->constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Hidden and starting with the target's name, so a leftover from a crash is recognisable; a name near the
// file system's limit gets a short stand-in.
int openHiddenPart(const QString& path, QByteArray* tempName) {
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
  errno = EEXIST;
  return -1;
}

void syncFolderOf(const QString& path) {
  const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

QString bakPath(const QString& path) {
  return path + QStringLiteral(".bak");
}

WriteResult write(const QString& path, const QByteArray& contents, Staging staging) {
  if (path.isEmpty()) return {EINVAL};
  const QByteArray target = QFile::encodeName(path);
  struct stat old {};
  bool replacing = false;
  if (const int refused = checkReplaceable(target, &old, &replacing)) return {refused};

  QByteArray tempName;
  const int fd = staging == Staging::Bak ? openBak(path, &tempName) : openHiddenPart(path, &tempName);
  if (fd < 0) return {errno};
  int error = writeAll(fd, contents);
  // The replacement keeps the file's permissions.
  if (error == 0 && replacing && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  // Settings and lists always reach the disk before the rename. A new picture does not pay for the flush
  // (about 14 ms for a 4K PNG): a crash can lose it, never a file that was there before.
  const bool mustReachDisk = staging == Staging::Bak || replacing;
  if (error == 0 && mustReachDisk && ::fsync(fd) != 0) error = errno;
  // Renamed while still open, so a hidden temporary's lock is held until the file has its final name.
  if (error == 0 && ::rename(tempName.constData(), target.constData()) != 0) error = errno;
  if (error != 0) ::unlink(tempName.constData());
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && mustReachDisk) syncFolderOf(path);
  return {error};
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

bool endsWithLineBreak(const QByteArray& contents) {
  return contents.endsWith('\n');
}

std::optional<QByteArray> read(const QString& path, const CompletenessCheck& bakIsComplete) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) return file.readAll();
  if (QFileInfo::exists(path)) return std::nullopt;  // there but unreadable

  QFile bak(bakPath(path));
  if (!bak.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray contents = bak.readAll();
  bak.close();
  if (contents.isEmpty() || !bakIsComplete(contents)) return std::nullopt;
  QFile::rename(bakPath(path), path);
  return contents;
}

}  // namespace pictoly::safefile
