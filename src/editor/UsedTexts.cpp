#include "editor/UsedTexts.h"

#include "common/Gb18030.h"
#include "common/SafeFile.h"

#include <utility>

namespace pictoly {

namespace {

const QString kLineBreakMark = QStringLiteral("<!-rtn->");
const QString kCrLf = QStringLiteral("\r\n");

// One line for the drop-down, cut at a character boundary to fit `width` with "..." after it.
QString fitted(const QString& line, const TextAdvance& advance, int width) {
  if (advance(line) <= width) return line;
  const QString dots = QStringLiteral("...");
  // A cut never splits a surrogate pair.
  const auto boundary = [&line](qsizetype n) {
    return n > 0 && n < line.size() && line.at(n).isLowSurrogate() ? n - 1 : n;
  };
  // The longest prefix that fits lies in [low, high].
  qsizetype low = 0;
  qsizetype high = line.size();
  while (low < high) {
    const qsizetype mid = (low + high + 1) / 2;
    if (advance(line.left(boundary(mid)) + dots) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return line.left(boundary(low)) + dots;
}

}  // namespace

UsedTexts::UsedTexts(QString path) : m_path(std::move(path)) {}

void UsedTexts::load() {
  const std::optional<QByteArray> bytes = safefile::read(m_path);
  m_entries = bytes ? parse(*bytes) : QStringList();
}

void UsedTexts::add(const QString& text, bool remove) {
  m_entries.removeOne(text);
  if (!remove) m_entries.append(text);
  safefile::write(m_path, serialise(m_entries));
}

void UsedTexts::clear() {
  m_entries.clear();
  safefile::write(m_path, kCrLf.toLatin1());
}

QStringList UsedTexts::parse(const QByteArray& bytes) {
  QStringList entries;
  // Split before decoding, so a damaged character cannot swallow a line end.
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    entries.append(gb18030::decode(line).replace(kLineBreakMark, kCrLf));
  }
  return entries;
}

QByteArray UsedTexts::serialise(const QStringList& entries) {
  QByteArray bytes;
  for (QString entry : entries) {
    if (entry.isEmpty()) continue;
    // A lone CR or LF would split the entry too.
    entry.replace(kCrLf, kLineBreakMark).replace('\r', kLineBreakMark).replace('\n', kLineBreakMark);
    bytes += gb18030::encode(entry) + "\r\n";
  }
  return bytes;
}

QStringList usedTextItems(const QStringList& entries, const TextAdvance& advance, int width) {
  QStringList items{QString()};
  for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
    QString line = *it;
    line.replace(kCrLf, QStringLiteral("　")).replace('\r', QStringLiteral("　")).replace('\n', QStringLiteral("　"));
    items.append(fitted(line, advance, width));
  }
  return items;
}

}  // namespace pictoly
