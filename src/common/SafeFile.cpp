#include "common/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace pictoly::safefile {
namespace {

bool writeAll(int fd, const QByteArray& contents) {
  const char* p = contents.constData();
  qsizetype left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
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

bool write(const QString& path, const QByteArray& contents) {
  const QByteArray target = QFile::encodeName(path);
  struct stat old {};
  const bool replacing = ::stat(target.constData(), &old) == 0;
  // Only a regular file is replaced, and never one the user made read-only (root could write it anyway).
  if (replacing && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0 || ::access(target.constData(), W_OK) != 0))
    return false;
  const QByteArray bak = QFile::encodeName(bakPath(path));
  const int fd = ::open(bak.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, contents);
  // The replacement keeps the file's permissions.
  if (replacing) ok = ::fchmod(fd, old.st_mode & 07777) == 0 && ok;
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(bak.constData(), target.constData()) != 0) {
    ::unlink(bak.constData());
    return false;
  }
  syncFolderOf(path);
  return true;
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
