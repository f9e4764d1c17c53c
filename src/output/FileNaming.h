#pragma once

#include <QDateTime>
#include <QString>

namespace pictoly {

class Clock;
class SettingValues;

// "2002-11-28_08-12-36" in the time's own (local) reading; a two-digit year counts from 1900.
QString timeName(const QDateTime& time);
// The template with each run of n '#' replaced by the counter, padded with '0' to n digits (never cut).
QString templateName(const QString& pattern, qint32 counter);
// "定时截图20021128_081236": the name of a scheduled capture.
QString taskName(const QDateTime& time);

// Names capture files by the user's rule (ImgMM: 0 by time, 1 by template ImgMB) and keeps the
// template's counter, which lives for the run only: it starts at StartValue1 and never is written.
class FileNamer {
 public:
  FileNamer(const SettingValues& settings, const Clock& clock);

  qint32 counter() const { return m_counter; }
  void setCounter(qint32 value) { m_counter = value; }
  void advanceCounter() { ++m_counter; }
  // Back to StartValue1 (start-up, a confirmed template dialog).
  void restartCounter();

  bool namesByTemplate() const;
  // The template has a counter field, so a taken name can be skipped by counting on.
  bool templateCounts() const;

  // A name by the current rule at the clock's present second.
  QString makeName() const;

  // A file name in `folder` (ends with '/') with `extension` (".png") that is not taken yet:
  // - template with '#': the counter goes up past every taken name;
  // - template without '#': its one name, taken or not (the file is overwritten);
  // - time (and task) names: a taken name waits for the next second. Rather than waiting, the next
  //   second whose name is free is taken at once; the names are those waiting would have given.
  struct Candidate {
    QString path;
    QString name;  // without folder and extension
  };
  Candidate freeCandidate(const QString& folder, const QString& extension, bool task);

 private:
  Candidate firstFreeSecond(const QString& folder, const QString& extension, bool task) const;

  const SettingValues& m_settings;
  const Clock& m_clock;
  qint32 m_counter = 0;
};

}  // namespace pictoly
