/*
 * Maps registry keys to sections and values to entries of one INI file, which is read afresh on
 * every call through IniFile.
 */
#include "settings/RegistryStore.h"

namespace pictoly {

RegistryStore::RegistryStore(QString iniPath) : m_file(std::move(iniPath)) {}

QString RegistryStore::pathIn(const QString& appDir) {
  return appDir + QStringLiteral("registry.ini");
}

bool RegistryStore::keyExists(const QString& keyPath) const {
  return m_file.hasSection(keyPath);
}

QString RegistryStore::value(const QString& keyPath, const QString& name) const {
  // A missing value and a stored empty one both give "", and the value is returned whole, not cut
  // to the read limit.
  return m_file.load().value(keyPath, name).value_or(QString());
}

bool RegistryStore::setValue(const QString& keyPath, const QString& name, const QString& value) const {
  return m_file.write(keyPath, name, value);
}

}  // namespace pictoly
