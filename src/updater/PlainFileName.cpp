/*
 * Keeps the text after the last '/' or '\', then drops control characters and outer blanks;
 * "dir\a.exe " gives "a.exe".
 */
#include "updater/PlainFileName.h"

namespace pictoly {

QString plainFileName(const QString& name) {
  QString last = name;
  const qsizetype cut = std::max(last.lastIndexOf(u'/'), last.lastIndexOf(u'\\'));
  if (cut >= 0) last = last.mid(cut + 1);
  QString clean;
  clean.reserve(last.size());
  for (const QChar c : last) {
    if (c.category() != QChar::Other_Control) clean.append(c);
  }
  clean = clean.trimmed();
  // Trimming comes first, so " .. " is refused as well.
  if (clean == u"." || clean == u"..") return {};
  return clean;
}

}  // namespace pictoly
