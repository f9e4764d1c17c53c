/*
 * Builds capture file names: by time, by a template with a counter, or as task names. FileNamer
 * picks one that is not yet taken, counting the template up past taken names or stepping time
 * names on by whole seconds. The counter is held only in memory.
 */
#include "output/FileNaming.h"

#include "core/Clock.h"
#include "settings/SettingValues.h"

#include <QFileInfo>

namespace pictoly {
namespace {

constexpr qint32 kTemplateNaming = 1;

QDateTime wholeSecond(const QDateTime& time) {
  QDateTime t = time;
  t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
  return t;
}

}  // namespace

QString timeName(const QDateTime& time) {
  const QDate d = time.date();
  const QTime t = time.time();
  // For example, year 99 is written 1999, while 2002 stays 2002.
  const int year = d.year() < 100 ? 1900 + d.year() : d.year();
  return QString::asprintf("%04d-%02d-%02d_%02d-%02d-%02d", year, d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// For example, "shot##" with counter 7 gives "shot07", and with 123 it gives "shot123", since
// rightJustified pads but does not cut.
QString templateName(const QString& pattern, qint32 counter) {
  const QString number = QString::number(counter);
  QString name;
  for (qsizetype i = 0; i < pattern.size();) {
    if (pattern[i] != QLatin1Char('#')) {
      name += pattern[i++];
      continue;
    }
    qsizetype run = 0;
    while (i < pattern.size() && pattern[i] == QLatin1Char('#')) ++run, ++i;
    name += number.rightJustified(run, QLatin1Char('0'));
  }
  return name;
}

QString taskName(const QDateTime& time) {
  // Every '-' is removed and the '_' kept, so 2002-11-28_08-12-36 becomes 20021128_081236.
  return QStringLiteral("定时截图") + timeName(time).remove(QLatin1Char('-'));
}

FileNamer::FileNamer(const SettingValues& settings, const Clock& clock) : m_settings(settings), m_clock(clock) {
  restartCounter();
}

void FileNamer::restartCounter() {
  m_counter = m_settings.intValue(keys::StartValue1);
}

bool FileNamer::namesByTemplate() const {
  return m_settings.intValue(keys::ImgMM) == kTemplateNaming;
}

bool FileNamer::templateCounts() const {
  return m_settings.text(keys::ImgMB).contains(QLatin1Char('#'));
}

QString FileNamer::makeName() const {
  return namesByTemplate() ? templateName(m_settings.text(keys::ImgMB), m_counter) : timeName(m_clock.now());
}

FileNamer::Candidate FileNamer::freeCandidate(const QString& folder, const QString& extension, bool task) {
  // A template without '#' skips the loop's check and returns its single name, even when that name
  // is taken.
  if (task || !namesByTemplate()) return firstFreeSecond(folder, extension, task);
  const bool counts = templateCounts();
  for (;;) {
    const QString name = makeName();
    const QString path = folder + name + extension;
    if (!counts || !QFileInfo::exists(path)) return {path, name};
    // The counter is left at the free name, so the next capture starts counting from there.
    advanceCounter();
  }
}

FileNamer::Candidate FileNamer::firstFreeSecond(const QString& folder, const QString& extension, bool task) const {
  // Steps up from the present second until the path is free. If 08-12-36 and 08-12-37 exist,
  // 08-12-38 is returned.
  for (QDateTime t = wholeSecond(m_clock.now());; t = t.addSecs(1)) {
    const QString name = task ? taskName(t) : timeName(t);
    const QString path = folder + name + extension;
    if (!QFileInfo::exists(path)) return {path, name};
  }
}

}  // namespace pictoly
