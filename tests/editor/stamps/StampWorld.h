#pragma once

#include "editor/stamps/StampLibrary.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace pictoly::test {

// A program folder with its settings and a stamp library over it; pictures are written as the test
// needs them.
struct StampWorld {
  StampWorld() { settings.loadAtStartup(); }

  QString appDir() const { return dir.path() + u'/'; }
  QString category(const QString& name) const { return appDir() + QStringLiteral("Stamps/") + name + u'/'; }
  void makeCategory(const QString& name) const { QDir().mkpath(category(name)); }
  // A `size` picture of one colour at `path`, in the format its extension names.
  static void writePicture(const QString& path, QSize size = QSize(8, 6), QColor color = Qt::red) {
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    picture.save(path);
  }
  static void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
  }
  StampLibrary& library() {
    if (!lib) lib = std::make_unique<StampLibrary>(settings, appDir());
    return *lib;
  }

  QTemporaryDir dir;
  ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
  Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
  std::unique_ptr<StampLibrary> lib;
};

}  // namespace pictoly::test
