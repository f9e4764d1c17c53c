/*
 * Routes reads and writes to two IniFile objects, config.ini and the skins catalogue, with the
 * single-key overloads using the Setting section. Every config.ini write result passes through
 * noteWrite, which latches the first failure and calls the handler once.
 */
#include "settings/ConfigStore.h"

#include "settings/Conversions.h"

namespace pictoly {

ConfigStore::ConfigStore(QString configIniPath, QString skinsCataloguePath)
    : m_config(std::move(configIniPath)), m_skins(std::move(skinsCataloguePath)) {}

QString ConfigStore::readText(const QString& key, const QString& fallback, WriteBack writeBack) const {
  return m_config.read(kSettingSection, key, fallback, writeBack);
}

QString ConfigStore::readText(const QString& section, const QString& key, const QString& fallback,
                              WriteBack writeBack) const {
  return m_config.read(section, key, fallback, writeBack);
}

bool ConfigStore::writeText(const QString& key, const QString& value) const {
  return noteWrite(m_config.write(kSettingSection, key, value));
}

bool ConfigStore::writeText(const QString& section, const QString& key, const QString& value) const {
  return noteWrite(m_config.write(section, key, value));
}

bool ConfigStore::noteWrite(bool written) const {
  // m_writeFailed is mutable so const writers can latch it; a later success does not reset it, so
  // the handler runs at most once per store.
  if (!written && !m_writeFailed) {
    m_writeFailed = true;
    // An unset handler is skipped; the failure is still latched.
    if (m_onWriteFailure) m_onWriteFailure();
  }
  return written;
}

qint32 ConfigStore::readSkinsNumber(const QString& section, const QString& key, const QString& fallback,
                                    WriteBack writeBack) const {
  // Text that is not a number or falls outside 32 bits reads as 0; "2.5" reads as 2.
  return conversions::toInt32(m_skins.read(section, key, fallback, writeBack)).value_or(0);
}

}  // namespace pictoly
