#pragma once

#include "settings/IniFile.h"

#include <QString>

namespace pictoly {

// The stand-in for the registry values the program once kept there: "registry.ini" in the program
// folder, one section per key path (e.g. "HKEY_CURRENT_USER\Software\...\Setting") holding that key's
// values. A key exists when its section exists.
class RegistryStore {
 public:
  explicit RegistryStore(QString iniPath);
  // appDir ends with '/'.
  static QString pathIn(const QString& appDir);

  bool keyExists(const QString& keyPath) const;
  // The value's text; empty when the key or the value is missing.
  QString value(const QString& keyPath, const QString& name) const;
  bool setValue(const QString& keyPath, const QString& name, const QString& value) const;

 private:
  IniFile m_file;
};

}  // namespace pictoly
