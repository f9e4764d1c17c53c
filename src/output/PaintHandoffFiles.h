#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pictoly {

// The BMP files handed to the paint program, recorded with their identity (device, inode, size and
// modification time) in a small file of the program folder, so that even after a crash only files this
// program wrote and nobody changed since are deleted. A file the paint program saved over is the
// user's work and stays.
class PaintHandoffFiles {
 public:
  explicit PaintHandoffFiles(QString recordPath);

  // Notes `path` as written just now.
  void add(const QString& path);
  // Forgets `path` and deletes it when it is still the file written; true when it was deleted.
  bool removeIfUnchanged(const QString& path);
  // removeIfUnchanged for every recorded file: at start-up for those a crash left, at exit for the rest.
  void removeAllUnchanged();

  QStringList paths() const;

 private:
  struct Entry {
    QString path;
    QString identity;
  };
  void read();
  void write() const;

  QString m_recordPath;
  std::vector<Entry> m_entries;
};

}  // namespace pictoly
