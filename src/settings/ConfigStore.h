#pragma once

#include "settings/IniFile.h"

#include <QLatin1StringView>
#include <QString>

namespace pictoly {

// The one access layer to config.ini (section "Setting" unless named) and the skins catalogue.
// No cache: see IniFile. Write failures are not reported to the user; the result is for callers that
// care.
class ConfigStore {
 public:
  static constexpr QLatin1StringView kSettingSection{"Setting"};

  ConfigStore(QString configIniPath, QString skinsCataloguePath);

  const IniFile& configFile() const { return m_config; }
  bool configExists() const { return m_config.exists(); }

  QString readText(const QString& key, const QString& fallback, WriteBack writeBack = WriteBack::Yes) const;
  QString readText(const QString& section, const QString& key, const QString& fallback,
                   WriteBack writeBack = WriteBack::Yes) const;
  bool writeText(const QString& key, const QString& value) const;
  bool writeText(const QString& section, const QString& key, const QString& value) const;

  // The skins catalogue's value as a 32-bit number; 0 when it is not a number.
  qint32 readSkinsNumber(const QString& section, const QString& key, const QString& fallback,
                         WriteBack writeBack) const;

 private:
  IniFile m_config;
  IniFile m_skins;
};

}  // namespace pictoly
