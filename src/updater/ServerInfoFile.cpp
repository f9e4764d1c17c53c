/*
 * Reads a server description file whole into an IniDocument and serves its values cut to
 * kMaxValueLength, with numbers parsed from that cut text.
 */
#include "updater/ServerInfoFile.h"

#include <QFile>

namespace pictoly {

ServerInfoFile ServerInfoFile::read(const QString& path) {
  QFile file(path);
  // An unreadable or oversized file yields an empty document, so every value reads as empty.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return {};
  return parse(file.readAll());
}

ServerInfoFile ServerInfoFile::parse(const QByteArray& bytes) {
  ServerInfoFile result;
  result.m_document = IniDocument::parse(bytes);
  return result;
}

QString ServerInfoFile::value(const QString& section, const QString& key) const {
  return m_document.value(section, key).value_or(QString()).left(kMaxValueLength);
}

int ServerInfoFile::number(const QString& section, const QString& key, int fallback) const {
  bool ok = false;
  const int result = value(section, key).toInt(&ok);
  return ok ? result : fallback;
}

}  // namespace pictoly
