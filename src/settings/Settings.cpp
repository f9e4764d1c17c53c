/*
 * Keeps every catalogued setting in memory as a typed variant, filled from the config file and
 * written through ConfigStore. The constructor seeds each key with a zero, or with its fixed
 * default when zero breaks its limits. loadAtStartup then reads every startup key through one
 * shared IniFile::Session, converting the text by the catalogue's type, limit and length rules,
 * and runs one-off migrations after certain keys. Setters update memory, write the key at once,
 * drop any pending startup write of it, and announce the change.
 */
#include "settings/Settings.h"

#include "settings/ConfigStore.h"
#include "settings/Conversions.h"

#include <QDir>
#include <QFileInfo>

namespace pictoly {
namespace {

QString section() {
  return ConfigStore::kSettingSection;
}

QString keyName(const char* key) {
  return QString::fromLatin1(key);
}

// A key is read at startup when it is not written-only and its default rule is neither Runtime nor
// None; refresh(group) uses the same test.
bool readAtStartup(const SettingSpec& spec) {
  return spec.readTime != ReadTime::WrittenOnly && spec.rule != DefaultRule::Runtime && spec.rule != DefaultRule::None;
}

// Limits are inclusive, and a spec without limits accepts any value.
bool withinLimits(const SettingSpec& spec, double value) {
  return !spec.limits || (value >= spec.limits->min && value <= spec.limits->max);
}

}  // namespace

Settings::Settings(const ConfigStore& store, SettingsContext context) : m_store(store), m_context(std::move(context)) {
  for (const SettingSpec& spec : settingsCatalogue()) {
    Value initial = zeroValue(spec.type);
    // A text key with limits never starts at zero. An Int key with limits -5..5 keeps 0, while one
    // with limits 1..10 takes its fixed default; if that fails to convert, the zero stays.
    const bool zeroAllowed = !spec.limits || (spec.type != SettingType::Text && withinLimits(spec, 0));
    if (!zeroAllowed) initial = convert(spec, QString::fromUtf8(spec.fixedDefault)).value_or(initial);
    // Assigned, not insert()ed: GCC 12 at -O3 takes QHash::emplace of this variant for uninitialised use.
    m_values[keyName(spec.key)] = initial;
  }
}

Settings::Value Settings::zeroValue(SettingType type) {
  switch (type) {
    case SettingType::Bool:
      return false;
    case SettingType::Int:
    case SettingType::Check:
    case SettingType::Colour:
      return qint32{0};
    case SettingType::Real:
      return 0.0;
    case SettingType::Text:
      break;
  }
  return QString();
}

Settings::Value Settings::normalise(const SettingSpec& spec, Value value) {
  // For onlyOneCounts keys any number but 1 becomes 0, so 2 or -1 are held as 0.
  if (spec.onlyOneCounts) {
    if (const auto* number = std::get_if<qint32>(&value); number && *number != 1) return qint32{0};
  }
  if (spec.maxLength > 0) {
    // Truncates to maxLength UTF-16 units, not bytes.
    if (auto* s = std::get_if<QString>(&value)) s->truncate(spec.maxLength);
  }
  return value;
}

// Returns nothing when the text does not parse for the type or is outside the limits; load then
// keeps the value already held.
std::optional<Settings::Value> Settings::convert(const SettingSpec& spec, const QString& text) {
  std::optional<Value> result;
  switch (spec.type) {
    case SettingType::Bool:
      if (const auto b = conversions::toBool(text)) result = *b;
      break;
    case SettingType::Int:
    case SettingType::Check:
    case SettingType::Colour:
      // Int, Check and Colour share the 32-bit parse and limit test; for example, "300" with
      // limits 0..255 gives nothing.
      if (const auto n = conversions::toInt32(text); n && withinLimits(spec, *n)) result = *n;
      break;
    case SettingType::Real:
      if (const auto r = conversions::toReal(text); r && withinLimits(spec, *r)) result = *r;
      break;
    case SettingType::Text:
      // Limits on a text key mean it holds a whole number in that range.
      if (spec.limits) {
        const auto n = conversions::toInt32(text);
        if (!n || !withinLimits(spec, *n)) break;
      }
      result = text;
      break;
  }
  if (!result) return std::nullopt;
  return normalise(spec, std::move(*result));
}

QString Settings::defaultText(IniFile::Session& session, const SettingSpec& spec, const QString& runtimeDefault) const {
  switch (spec.rule) {
    case DefaultRule::Fixed:
      return QString::fromUtf8(spec.fixedDefault);
    case DefaultRule::AppDir:
      return m_context.appDir;
    case DefaultRule::ScreenshotDir:
      return m_context.screenshotDir;
    case DefaultRule::EdBackColor: {
      // back is dereferenced unchecked, so edBackColor must be in the catalogue. Its default is
      // read, and written back as its spec says, through the same session.
      const SettingSpec* back = findSetting(keyName(keys::edBackColor));
      return session.read(section(), keyName(keys::edBackColor), QString::fromUtf8(back->fixedDefault),
                          back->writeBack);
    }
    case DefaultRule::EdForeColorOr255:
      // Gives the stored edForeColor, or 255 when it is missing or empty, without writing anything
      // back.
      return session.read(section(), keyName(keys::edForeColor), QStringLiteral("255"), WriteBack::No);
    case DefaultRule::Runtime:
      return runtimeDefault;
    case DefaultRule::None:
      break;
  }
  return QString();
}

void Settings::load(IniFile::Session& session, const SettingSpec& spec, const QString& runtimeDefault) {
  // The fallback is worked out before the read because session.read may write it back, and because
  // an undecodable text is swapped for it below.
  const QString fallback = defaultText(session, spec, runtimeDefault);
  QString text = session.read(section(), keyName(spec.key), fallback, spec.writeBack);
  // Bytes GB18030 cannot decode read as U+FFFD: such a text would name a folder or file nobody asked
  // for. The default is used instead; the file keeps what it holds.
  if (spec.type == SettingType::Text && text.contains(QChar::ReplacementCharacter)) {
    // Each key is listed only once in m_undecodable.
    if (!m_undecodable.contains(keyName(spec.key))) m_undecodable.append(keyName(spec.key));
    text = fallback;
  }
  // A text that fails to convert leaves the value in memory untouched, whether that is the seed or
  // an earlier load.
  if (const auto value = convert(spec, text)) m_values[keyName(spec.key)] = *value;
}

void Settings::loadAtStartup() {
  loadAtStartupKeepingWrites();
  commitStartupWrites();
}

void Settings::loadAtStartupKeepingWrites() {
  // Kept in a member so that setters called before commitStartupWrites can forget the pending
  // writes for their keys.
  m_startupWrites = std::make_unique<IniFile::Session>(m_store.configFile());
  for (const SettingSpec& spec : settingsCatalogue()) {
    if (!readAtStartup(spec)) continue;
    load(*m_startupWrites, spec);
    // A migration runs right after its key loads, so the catalogue order decides which other
    // values it sees as loaded.
    runMigrationsAfter(*m_startupWrites, spec);
  }
}

// Moving out of m_startupWrites clears it first. A second call then does nothing, and later
// setters stop calling forget; noteWrite gets the commit result.
void Settings::commitStartupWrites() {
  // The session reads the file afresh when it commits: writes made meanwhile are kept.
  if (const std::unique_ptr<IniFile::Session> session = std::move(m_startupWrites))
    m_store.noteWrite(session->commit());
}

void Settings::refresh(const char* key, const QString& runtimeDefault) {
  const SettingSpec* spec = findSetting(keyName(key));
  // Unknown keys and keys without a default rule are ignored. Each call has its own session, whose
  // destructor commits any write-back.
  if (!spec || spec->rule == DefaultRule::None) return;
  IniFile::Session session(m_store.configFile());
  load(session, *spec, runtimeDefault);
}

void Settings::refresh(ReadTime group) {
  IniFile::Session session(m_store.configFile());
  for (const SettingSpec& spec : settingsCatalogue()) {
    // Only keys of that read-time group that also pass the startup test are read.
    if (spec.readTime == group && readAtStartup(spec)) load(session, spec);
  }
}

template <typename T>
T Settings::get(const char* key) const {
  const auto it = m_values.constFind(keyName(key));
  // A missing key and a variant holding another type both give T's default, such as false or 0.
  if (it == m_values.cend()) return T{};
  const T* value = std::get_if<T>(&*it);
  return value ? *value : T{};
}

bool Settings::boolValue(BoolKey key) const {
  return get<bool>(key);
}
qint32 Settings::intValue(IntKey key) const {
  return get<qint32>(key);
}
double Settings::realValue(RealKey key) const {
  return get<double>(key);
}
QString Settings::text(TextKey key) const {
  return get<QString>(key);
}

bool Settings::store(const char* key, const Value& value, const QString& stored) {
  const SettingSpec* spec = findSetting(keyName(key));
  const auto it = m_values.find(keyName(key));
  // An unknown key or a value of another variant alternative is rejected before memory, file or
  // listeners are touched.
  if (!spec || it == m_values.end() || it->index() != value.index()) return false;
  *it = normalise(*spec, value);
  // Memory already holds the new value and keeps it when writeText fails.
  const bool written = m_store.writeText(keyName(key), stored);
  // Otherwise a pending startup write of this key would replace the user's newer value at commit.
  if (m_startupWrites) m_startupWrites->forget(section(), keyName(key));
  m_signals->announce(keyName(key));
  return written;
}

bool Settings::setBool(BoolKey key, bool value) {
  return store(key, value, conversions::boolText(value));
}
bool Settings::setInt(IntKey key, qint32 value) {
  return store(key, value, conversions::intText(value));
}
bool Settings::setReal(RealKey key, double value) {
  return store(key, value, conversions::realText(value));
}
bool Settings::setText(TextKey key, const QString& value) {
  return store(key, value, value);
}

void Settings::onChange(const char* key, const QObject* context, std::function<void()> onChanged) {
  QObject::connect(&m_signals->of(keyName(key)), &SettingSignal::changed, context, std::move(onChanged));
}

void Settings::remember(IniFile::Session& session, const char* key, const Value& value, const QString& stored) {
  // Sets memory directly, without normalise or announce, and only queues the file write in the
  // session.
  m_values[keyName(key)] = value;
  session.write(section(), keyName(key), stored);
}

void Settings::runMigrationsAfter(IniFile::Session& session, const SettingSpec& spec) {
  const QLatin1StringView key(spec.key);
  if (key == QLatin1StringView(keys::MDOK)) migrateDateStamp(session);
  if (key == QLatin1StringView(keys::ImgMBNew)) migrateTemplate(session);
  if (key == QLatin1StringView(keys::SaveTypeNew)) migrateFormat(session);
  if (key == QLatin1StringView(keys::SnapMonitor)) migrateMonitor(session);
  if (spec.fallbackFolder != FallbackFolder::None) migrateFolder(session, spec);
}

// Earlier versions had one date-stamp switch (MDOK); it now lives in isMarkDate under the watermark.
void Settings::migrateDateStamp(IniFile::Session& session) {
  // isMD7 marks this migration as done. The MDOK switch is carried over only when it is set.
  if (boolValue(keys::isMD7)) return;
  remember(session, keys::isMD7, true, conversions::boolText(true));
  if (!boolValue(keys::MDOK)) return;
  remember(session, keys::isMarkDate, true, conversions::boolText(true));
  remember(session, keys::isWM, true, conversions::boolText(true));
}

// The file-name templates earlier versions shipped as defaults give way to today's default, once.
void Settings::migrateTemplate(IniFile::Session& session) {
  const QString current = text(keys::ImgMB);
  // Only these two old defaults are replaced, and only while ImgMBNew is still "0". ImgMBNew
  // becomes "1" either way, so this runs once.
  if ((current == QStringLiteral("截屏###") || current == QStringLiteral("Image#####")) &&
      text(keys::ImgMBNew) == QStringLiteral("0")) {
    const QString replacement = QString::fromUtf8(findSetting(keyName(keys::ImgMB))->fixedDefault);
    remember(session, keys::ImgMB, replacement, replacement);
  }
  remember(session, keys::ImgMBNew, QStringLiteral("1"), QStringLiteral("1"));
}

// An installation of an earlier version is switched to PNG once; a later choice stays.
void Settings::migrateFormat(IniFile::Session& session) {
  constexpr qint32 kPng = 4;
  // kPng is stored unless SaveType is already 4 or SaveTypeNew is already "2". Setting SaveTypeNew
  // to "2" afterwards keeps it from running again.
  if (intValue(keys::SaveType) != kPng && text(keys::SaveTypeNew) != QStringLiteral("2")) {
    remember(session, keys::SaveType, kPng, conversions::intText(kPng));
  }
  remember(session, keys::SaveTypeNew, QStringLiteral("2"), QStringLiteral("2"));
}

// A monitor number above 99 is corrected in the file too, unlike other out-of-range values.
void Settings::migrateMonitor(IniFile::Session& session) {
  // Reads the raw stored text instead of the converted value, so a value convert rejected is still
  // seen; for example, "150.4" rounds to 150 and is stored as 0.
  const auto stored = conversions::toReal(session.read(section(), keyName(keys::SnapMonitor), {}, WriteBack::No));
  if (stored && conversions::roundHalfToEven(*stored) > 99) {
    remember(session, keys::SnapMonitor, qint32{0}, conversions::intText(0));
  }
}

void Settings::migrateFolder(IniFile::Session& session, const SettingSpec& spec) {
  const QString folder = get<QString>(spec.key);
  // An existing folder is kept. "#" or a path that is not a directory is replaced by the context's
  // folder, which is created first.
  if (folder != QStringLiteral("#") && QFileInfo(folder).isDir()) return;
  const QString replacement =
      spec.fallbackFolder == FallbackFolder::ScreenshotDir ? m_context.screenshotDir : m_context.extEditShotDir;
  QDir().mkpath(replacement);
  remember(session, spec.key, replacement, replacement);
}

}  // namespace pictoly
