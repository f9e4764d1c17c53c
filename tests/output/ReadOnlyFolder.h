#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace pictoly::test {

// A folder no one can create files in while this lives. Tests run as root too, where permissions do
// not stop writes; the immutable attribute does, when the file system and the rights allow it.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString path) : m_path(std::move(path)) {
    QDir().mkpath(m_path);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther);
    if (writable()) m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
  }
  ~ReadOnlyFolder() {
    if (m_immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // False when this machine would not keep the folder read-only: the test cannot run here.
  bool holds() const { return !writable(); }

 private:
  bool writable() const {
    QFile probe(m_path + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.remove();
    return true;
  }

  QString m_path;
  bool m_immutable = false;
};

}  // namespace pictoly::test
