#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace pictoly {

// The texts the text tool has rendered, oldest first, kept in "UsedText.dat" in the program folder:
// GB18030, one entry a line ended by CR LF, a line break inside an entry written as "<!-rtn->".
// Empty lines are skipped on reading and never written. The whole file is rewritten at each change
// through the crash-safe writer; when that fails the list in memory changes all the same.
class UsedTexts {
 public:
  explicit UsedTexts(QString path);

  // Reads the file; a missing or unreadable one gives an empty list.
  void load();
  const QStringList& entries() const { return m_entries; }
  // The first entry equal to `text` goes; then, unless `remove`, `text` joins at the end.
  void add(const QString& text, bool remove = false);
  // Empties the list; the file keeps one empty line.
  void clear();

  // The file's entries (line breaks "\r\n"); undecodable bytes spoil only their own line.
  static QStringList parse(const QByteArray& bytes);
  static QByteArray serialise(const QStringList& entries);

 private:
  QString m_path;
  QStringList m_entries;
};

// The drop-down of used texts: an empty first item, then the entries newest first, each on one line
// (line breaks shown as the full-width space "　") and, when wider than `width` pixels, cut to fit
// with "..." at its end; `advance` measures a text in the drop-down's font.
using TextAdvance = std::function<int(const QString&)>;
QStringList usedTextItems(const QStringList& entries, const TextAdvance& advance, int width);

}  // namespace pictoly
