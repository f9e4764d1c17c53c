#include "updater/Sha256Check.h"

#include <QCryptographicHash>
#include <QFile>

namespace pictoly::sha256 {

namespace {
constexpr qsizetype kHexDigits = 64;
}

QByteArray parsePublished(const QByteArray& text) {
  const QByteArray trimmed = text.trimmed();
  qsizetype end = 0;
  while (end < trimmed.size() && !QChar::isSpace(static_cast<uchar>(trimmed[end]))) ++end;
  const QByteArray word = trimmed.left(end).toLower();
  if (word.size() != kHexDigits) return {};
  for (const char c : word) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
  }
  return word;
}

bool fileMatches(const QString& path, const QByteArray& published) {
  if (published.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return false;
  return hash.result().toHex() == published;
}

}  // namespace pictoly::sha256
