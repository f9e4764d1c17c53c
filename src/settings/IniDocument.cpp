/*
 * Keeps an INI file as its raw byte lines, each tagged as section, comment or entry, so lines it
 * does not understand and the file's own spellings survive a rewrite. parse splits on '\n' and
 * drops a trailing '\r'; serialise writes every line back ending in CRLF. Lookups take the first
 * section with a matching name and the first matching entry within it, comparing names
 * case-insensitively. Values stay GB18030 bytes until value or read decodes them; setValue edits
 * an entry in place, inserts it after the section's last entry, or appends a new section.
 */
#include "settings/IniDocument.h"

#include "common/Gb18030.h"

namespace pictoly {
namespace {

bool sameName(const QString& a, const QString& b) {
  // Section and key names match regardless of letter case.
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value, key or section name with a line break would split its line and change the file's shape.
QString oneLine(QString text) {
  // Line breaks become spaces.
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

// Most lines are ASCII; they need no trip through the converter.
QString decodeLine(const QByteArray& bytes) {
  for (const char b : bytes) {
    // Any byte of 0x80 or above sends the whole line through the GB18030 decoder; ASCII-only lines
    // give the same characters through Latin-1.
    if (static_cast<unsigned char>(b) >= 0x80) return gb18030::decode(bytes);
  }
  return QString::fromLatin1(bytes);
}

QByteArray cutToReadLimit(const QByteArray& bytes) {
  // The bytes are cut at the length gb18030::prefixLength gives for kReadLimitBytes.
  return bytes.left(gb18030::prefixLength(bytes, IniDocument::kReadLimitBytes));
}

}  // namespace

IniDocument::Line IniDocument::parseLine(QByteArray bytes) {
  Line line;
  line.bytes = std::move(bytes);
  qsizetype first = 0;
  while (first < line.bytes.size() && (line.bytes[first] == ' ' || line.bytes[first] == '\t')) ++first;
  const char lead = first < line.bytes.size() ? line.bytes[first] : '\0';
  if (lead == '[') {
    // ']' can be the second byte of a double-byte character: find it in the decoded text.
    line.kind = Kind::Section;
    const QString text = decodeLine(line.bytes.mid(first + 1));
    const qsizetype close = text.indexOf(u']');
    // Without ']' the rest of the line is the name; "[Setting] x" names "Setting".
    line.name = text.left(close < 0 ? text.size() : close).trimmed();
    return line;
  }
  // Lines that are neither section, comment nor entry, blank ones included, keep the default kind
  // and no name.
  if (lead == ';') {
    line.kind = Kind::Comment;
    return line;
  }
  // '=' (0x3D) is never part of a multi-byte GB18030 character, so the byte split is safe.
  const qsizetype eq = line.bytes.indexOf('=');
  if (eq >= 0) {
    line.kind = Kind::Entry;
    line.name = decodeLine(line.bytes.left(eq)).trimmed();
    // The first '=' splits the line: "a=b=c" has key "a" and value "b=c".
    line.valueStart = eq + 1;
  }
  return line;
}

IniDocument IniDocument::parse(const QByteArray& bytes) {
  IniDocument doc;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    // A last line with no '\n' is still taken; input ending in "\n" adds no empty line after it,
    // and empty input gives no lines.
    const qsizetype next = end < 0 ? bytes.size() : end + 1;
    if (end < 0) end = bytes.size();
    qsizetype contentEnd = end;
    // A '\r' is removed only directly before the line's end, so both LF and CRLF files read alike.
    if (contentEnd > start && bytes[contentEnd - 1] == '\r') --contentEnd;
    doc.m_lines.push_back(parseLine(bytes.mid(start, contentEnd - start)));
    start = next;
  }
  return doc;
}

QByteArray IniDocument::serialise() const {
  QByteArray out;
  qsizetype size = 0;
  // Each line plus two bytes for its CRLF.
  for (const Line& line : m_lines) size += line.bytes.size() + 2;
  out.reserve(size);
  for (const Line& line : m_lines) {
    out += line.bytes;
    out += "\r\n";
  }
  return out;
}

std::optional<IniDocument::SectionRange> IniDocument::findSection(const QString& section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].kind != Kind::Section || !sameName(m_lines[i].name, section)) continue;
    std::size_t end = i + 1;
    while (end < m_lines.size() && m_lines[end].kind != Kind::Section) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::findEntry(const SectionRange& range, const QString& key) const {
  // The search starts after the header and stops at the section's end.
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    if (m_lines[i].kind == Kind::Entry && sameName(m_lines[i].name, key)) return i;
  }
  return std::nullopt;
}

std::optional<QByteArray> IniDocument::storedBytes(const QString& section, const QString& key) const {
  const auto range = findSection(section);
  if (!range) return std::nullopt;
  const auto entry = findEntry(*range, key);
  if (!entry) return std::nullopt;
  const Line& line = m_lines[*entry];
  // The value is the bytes after '=' with surrounding whitespace trimmed.
  return line.bytes.mid(line.valueStart).trimmed();
}

bool IniDocument::hasSection(const QString& section) const {
  return findSection(section).has_value();
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const auto bytes = storedBytes(section, key);
  if (!bytes) return std::nullopt;
  return gb18030::decode(*bytes);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
  // Key, value and section are forced onto one line before they are stored or matched.
  const QString cleanKey = oneLine(key).trimmed();
  const QByteArray encodedValue = gb18030::encode(oneLine(value));
  const auto range = findSection(oneLine(section).trimmed());
  if (!range) {
    // A missing section is appended at the end of the file with the new entry under it.
    m_lines.push_back(parseLine(gb18030::encode(QStringLiteral("[%1]").arg(oneLine(section).trimmed()))));
    m_lines.push_back(parseLine(gb18030::encode(cleanKey) + '=' + encodedValue));
    return;
  }
  if (const auto entry = findEntry(*range, cleanKey)) {
    Line& line = m_lines[*entry];
    // Keep the key as the file spells it.
    line = parseLine(line.bytes.left(line.valueStart - 1).trimmed() + '=' + encodedValue);
    return;
  }
  std::size_t insertAt = range->header + 1;
  for (std::size_t i = range->header + 1; i < range->end; ++i) {
    // insertAt ends after the section's last entry, so comments or blank lines that follow it stay
    // after it; a section with no entries gets the new one right after its header.
    if (m_lines[i].kind == Kind::Entry) insertAt = i + 1;
  }
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 parseLine(gb18030::encode(cleanKey) + '=' + encodedValue));
}

bool IniDocument::hasValue(const QString& section, const QString& key) const {
  const auto stored = storedBytes(section, key);
  // An entry with an empty value counts as absent.
  return stored && !stored->isEmpty();
}

QString IniDocument::read(const QString& section, const QString& key, const QString& fallback) const {
  const auto stored = storedBytes(section, key);
  // An empty stored value falls back just as a missing one does.
  const QByteArray bytes = stored && !stored->isEmpty() ? *stored : gb18030::encode(fallback);
  return gb18030::decode(cutToReadLimit(bytes));
}

}  // namespace pictoly
