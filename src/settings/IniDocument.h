#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace pictoly {

// Whether a read that falls back to its default also stores that default.
enum class WriteBack : bool { No = false, Yes = true };

// One profile (INI) text held in memory, with the Windows profile rules: section and key look-up
// ignores case, blanks around a value are not part of it, an existing key is replaced in place, a new
// key goes after its section's last entry, a missing section is added at the end. Only the first
// section of a name and the first entry of a key count. Lines that are not touched keep their bytes,
// so comments, garbage and undecodable bytes survive a rewrite; the text is GB18030 and is written
// with CR LF line ends.
class IniDocument {
 public:
  // Longest value a read returns, in bytes, cut at a character boundary.
  static constexpr qsizetype kReadLimitBytes = 1023;

  IniDocument() = default;
  // Accepts any bytes; lines end with LF or CR LF.
  static IniDocument parse(const QByteArray& bytes);
  QByteArray serialise() const;

  bool hasSection(const QString& section) const;
  // The stored value, blanks trimmed, whole; nothing when the key is missing (an empty value is "").
  std::optional<QString> value(const QString& section, const QString& key) const;
  // Stores the value; line breaks in any argument become blanks so the file keeps its shape.
  void setValue(const QString& section, const QString& key, const QString& value);

  // True when the key is there with a non-empty value; an empty value counts as missing.
  bool hasValue(const QString& section, const QString& key) const;
  // A profile read: the stored value cut to kReadLimitBytes, or the fallback (cut the same way) when
  // the key is missing or empty. Writing the fallback back is the caller's choice (IniFile::Session).
  QString read(const QString& section, const QString& key, const QString& fallback) const;

 private:
  enum class Kind { Other, Comment, Section, Entry };
  struct Line {
    QByteArray bytes;  // without the line end
    Kind kind = Kind::Other;
    QString name;              // section name or key, trimmed
    qsizetype valueStart = 0;  // entries: first byte after '='
  };
  // Half-open range of line indices: the section's header and its body.
  struct SectionRange {
    std::size_t header;
    std::size_t end;
  };

  static Line parseLine(QByteArray bytes);
  std::optional<SectionRange> findSection(const QString& section) const;
  std::optional<std::size_t> findEntry(const SectionRange& range, const QString& key) const;
  std::optional<QByteArray> storedBytes(const QString& section, const QString& key) const;

  std::vector<Line> m_lines;
};

}  // namespace pictoly
