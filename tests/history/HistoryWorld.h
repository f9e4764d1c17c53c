#pragma once

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Clock.h"
#include "history/HistoryFile.h"
#include "history/HistoryLoader.h"
#include "history/HistoryStore.h"

// Readable failures for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pictoly::test {

// A program folder in a temp dir: History.dat, Unsaved/ and a folder of capture files.
class HistoryWorld : public ::testing::Test {
 protected:
  QString historyDat() const { return m_dir.filePath(QStringLiteral("History.dat")); }
  QString unsavedDir() const { return m_dir.filePath(QStringLiteral("Unsaved/")); }
  QString capturePath(const QString& name) const { return m_dir.filePath(QStringLiteral("屏幕截图/") + name); }

  // A capture file, last modified at `modified` (now when invalid).
  QString makeCapture(const QString& name, const QDateTime& modified = {}) {
    const QString path = capturePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();  // the write would otherwise land at close() and stamp the time again
    if (modified.isValid()) {
      EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    return path;
  }

  void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  QByteArray readRaw(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void writeHistory(const QStringList& paths) { writeRaw(historyDat(), historyfile::serialize(paths)); }
  QStringList historyOnDisk() const { return historyfile::parse(readRaw(historyDat())); }

  // Every row a loader gives, in order, taken in small batches as the page does.
  static QStringList loadAll(HistoryLoader loader, int batch = 3) {
    QStringList paths;
    while (!loader.atEnd()) {
      for (const HistoryRow& row : loader.next(batch)) paths.append(row.path);
    }
    return paths;
  }

  QTemporaryDir m_dir;
  FakeClock m_clock;  // 2026-12-13 09:30
};

}  // namespace pictoly::test
