#pragma once

#include "settings/IniDocument.h"

#include <QString>

namespace pictoly {

// A small INI file the update server describes something with (VerInfo.ini, an application
// description). Read once; values are trimmed and cut to kMaxValueLength characters.
class ServerInfoFile {
 public:
  static constexpr qsizetype kMaxValueLength = 5119;
  // Larger files are not descriptions: they are read as empty.
  static constexpr qint64 kMaxFileBytes = 1024 * 1024;

  static ServerInfoFile read(const QString& path);
  static ServerInfoFile parse(const QByteArray& bytes);

  QString value(const QString& section, const QString& key) const;
  // The value as a number; text that is not a number counts as `fallback`.
  int number(const QString& section, const QString& key, int fallback) const;

 private:
  IniDocument m_document;
};

}  // namespace pictoly
