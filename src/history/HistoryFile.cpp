/*
 * Converts between the list of history paths and the file's scrambled bytes, and sends disk access
 * through safefile. parse unscrambles, cuts lines and decodes each one; serialize trims, encodes
 * and ends every path with CR LF before scrambling; isComplete is handed to safefile::read to
 * judge a leftover backup.
 */
#include "history/HistoryFile.h"

#include "common/Gb18030.h"
#include "common/SafeFile.h"

namespace pictoly::historyfile {
namespace {

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

}  // namespace

QByteArray scramble(QByteArray bytes) {
  char* p = bytes.data();
  const qsizetype n = bytes.size();
  // XOR is its own inverse, so the same loop scrambles and unscrambles.
  for (qsizetype i = 0; i < n; ++i) p[i] = static_cast<char>(p[i] ^ kKeyByte);
  return bytes;
}

QString trimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  // Gives back the original string when nothing was trimmed; only spaces and tabs count, so other
  // whitespace stays in the path.
  return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

QStringList parse(const QByteArray& fileBytes) {
  const QByteArray plain = scramble(fileBytes);
  QStringList paths;
  qsizetype start = 0;
  const qsizetype n = plain.size();
  // Lines are cut on the raw bytes: CR and LF never occur inside a GB18030 sequence, so a damaged
  // line cannot swallow its neighbours.
  for (qsizetype i = 0; i <= n; ++i) {
    // i == n is visited too, so a last line without CR LF is still kept. For "a\r\n\r\nb" the
    // paths are "a" and "b"; the empty spans between CR and LF fail i > start.
    if (i < n && plain[i] != '\r' && plain[i] != '\n') continue;
    if (i > start) {
      const QString path = trimBlanks(gb18030::decode(plain.mid(start, i - start)));
      if (!path.isEmpty()) paths.append(path);
    }
    start = i + 1;
  }
  return paths;
}

QByteArray serialize(const QStringList& paths) {
  QByteArray plain;
  // An empty list still writes CR LF, so the file passes isComplete, which needs two bytes at
  // least.
  if (paths.isEmpty()) plain = "\r\n";
  for (const QString& path : paths) {
    plain += gb18030::encode(trimBlanks(path));
    plain += "\r\n";
  }
  return scramble(std::move(plain));
}

bool isComplete(const QByteArray& fileBytes) {
  return fileBytes.size() >= 2 && char(fileBytes[fileBytes.size() - 2] ^ kKeyByte) == '\r' &&
         char(fileBytes[fileBytes.size() - 1] ^ kKeyByte) == '\n';
}

std::optional<QStringList> read(const QString& historyDat) {
  const std::optional<QByteArray> bytes = safefile::read(historyDat, isComplete);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

bool write(const QString& historyDat, const QStringList& paths) {
  return safefile::write(historyDat, serialize(paths)).ok();
}

}  // namespace pictoly::historyfile
