#pragma once

#include "settings/IniFile.h"
#include "settings/SettingKeys.h"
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
class Settings {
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

  // Stored values. For WithMouse and WithPreview these are the stored (inverted) values; use
  // withMouse()/withPreview() for the option itself. A key of another type gives the zero value.
  bool boolValue(const char* key) const;
  qint32 intValue(const char* key) const;  // Int, Check and Colour keys
  double realValue(const char* key) const;
  QString text(const char* key) const;

  // Update memory and write the key. False when the key is not in the catalogue, has another type, or
  // the write failed (memory is updated anyway then: the run goes on with the user's choice).
  bool setBool(const char* key, bool value);
  bool setInt(const char* key, qint32 value);
  bool setReal(const char* key, double value);
  bool setText(const char* key, const QString& value);

  // The two inverted options. Stored "WithMouse=True" means captures do NOT include the cursor, and
  // "WithPreview=True" means the preview window is NOT shown; these return and take the effective
  // option and store its complement.
  bool withMouse() const { return !boolValue(keys::WithMouse); }
  bool withPreview() const { return !boolValue(keys::WithPreview); }
  bool setWithMouse(bool includeCursor) { return setBool(keys::WithMouse, !includeCursor); }
  bool setWithPreview(bool showPreview) { return setBool(keys::WithPreview, !showPreview); }

  // Text keys whose stored bytes do not decode as GB18030, in the order met; their defaults are used.
  const QStringList& undecodableKeys() const { return m_undecodable; }

  // Emits the key of every change made through the setters.
  SettingsSignals& notifier() { return *m_signals; }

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
