#pragma once

#include "settings/IniFile.h"
#include "settings/SettingValues.h"
#include "settings/SettingsCatalogue.h"
#include "settings/SettingsSignals.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>

namespace pictoly {

class ConfigStore;

// Folders the defaults and migrations refer to; each ends with '/'.
struct SettingsContext {
  QString appDir;
  QString screenshotDir;
  QString extEditShotDir;
};

// The in-memory settings of the run, typed by the catalogue. The in-memory value is what the program
// uses; setters change it and write the key at once in its stored form.
//
// A stored value that does not convert, or a number outside its key's limits, leaves the in-memory
// value as it was (before the first load: the type's zero value, or the catalogue default where zero
// is not allowed) and the file is not corrected.
class Settings final : public SettingValues {
 public:
  Settings(const ConfigStore& store, SettingsContext context);

  const SettingsContext& context() const { return m_context; }

  // Reads, in catalogue order and in one pass over config.ini, every key that has a default of its own
  // (start-up, tray host, main window and editor keys, OpenDir1), writing missing defaults back where
  // the catalogue says so, and runs the one-time value migrations at their place among the reads.
  void loadAtStartup();
  // The same, but the defaults written back stay pending until commitStartupWrites(): a first start
  // then flushes config.ini to disk after its tray icon is up, not before.
  void loadAtStartupKeepingWrites();
  void commitStartupWrites();
  // Reads one key again with its catalogue rules, for keys read on demand. `runtimeDefault` is the
  // default of keys whose default only the caller knows (SaveDir1, wl, wt).
  void refresh(const char* key, const QString& runtimeDefault = {});
  // Reads again every key of a group that has a default of its own (e.g. the editor keys).
  void refresh(ReadTime group);

  bool boolValue(BoolKey key) const override;  // a key of another type gives the zero value
  qint32 intValue(IntKey key) const override;
  double realValue(RealKey key) const override;
  QString text(TextKey key) const override;

  // False also when the key has another type in the catalogue.
  bool setBool(BoolKey key, bool value) override;
  bool setInt(IntKey key, qint32 value) override;
  bool setReal(RealKey key, double value) override;
  bool setText(TextKey key, const QString& value) override;

  // Text keys whose stored bytes do not decode as GB18030, in the order met; their defaults are used.
  const QStringList& undecodableKeys() const { return m_undecodable; }

  // Emits the key of every change made through the setters.
  SettingsSignals& notifier() { return *m_signals; }

  using SettingValues::onChange;
  void onChange(const char* key, const QObject* context, std::function<void()> onChanged) override;

 private:
  using Value = std::variant<bool, qint32, double, QString>;

  static Value zeroValue(SettingType type);
  static std::optional<Value> convert(const SettingSpec& spec, const QString& text);
  static Value normalise(const SettingSpec& spec, Value value);

  QString defaultText(IniFile::Session& session, const SettingSpec& spec, const QString& runtimeDefault) const;
  void load(IniFile::Session& session, const SettingSpec& spec, const QString& runtimeDefault = {});
  void remember(IniFile::Session& session, const char* key, const Value& value, const QString& stored);
  bool store(const char* key, const Value& value, const QString& stored);

  // One-time value migrations, each run right after the key it follows has been read.
  void runMigrationsAfter(IniFile::Session& session, const SettingSpec& spec);
  void migrateDateStamp(IniFile::Session& session);
  void migrateTemplate(IniFile::Session& session);
  void migrateFormat(IniFile::Session& session);
  void migrateMonitor(IniFile::Session& session);
  void migrateFolder(IniFile::Session& session, const SettingSpec& spec);

  template <typename T>
  T get(const char* key) const;

  const ConfigStore& m_store;
  SettingsContext m_context;
  QHash<QString, Value> m_values;
  QStringList m_undecodable;
  std::unique_ptr<IniFile::Session> m_startupWrites;
  std::unique_ptr<SettingsSignals> m_signals = std::make_unique<SettingsSignals>();
};

}  // namespace pictoly
