#pragma once

#include "settings/IniFile.h"

#include <QLatin1StringView>
#include <QString>
#include <functional>

namespace pictoly {

// The one access layer to config.ini (section "Setting" unless named) and the skins catalogue.
// No cache: see IniFile. The first failed write of config.ini calls the write-failure handler (the
// run goes on with its settings in memory); the result is for callers that care.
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

  // Called once, at the first write of config.ini that fails (through writeText or noteWrite).
  void setWriteFailureHandler(std::function<void()> handler) { m_onWriteFailure = std::move(handler); }
  // Reports the result of a write made on configFile() directly (an IniFile::Session commit).
  bool noteWrite(bool written) const;

  // The skins catalogue's value as a 32-bit number; 0 when it is not a number.
  qint32 readSkinsNumber(const QString& section, const QString& key, const QString& fallback,
                         WriteBack writeBack) const;

 private:
  IniFile m_config;
  IniFile m_skins;
  std::function<void()> m_onWriteFailure;
  mutable bool m_writeFailed = false;
};

}  // namespace pictoly
