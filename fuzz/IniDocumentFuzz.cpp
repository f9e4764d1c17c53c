// Feeds arbitrary bytes to the INI parser and checks what a rewrite must keep.
#include "settings/IniDocument.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

QList<QByteArray> linesOf(const QByteArray& serialised) {
  QList<QByteArray> lines = serialised.split('\n');
  lines.removeLast();  // after the final line end
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  pictoly::IniDocument doc = pictoly::IniDocument::parse(bytes);

  // Serialising is stable: a parsed rewrite parses back to itself.
  const QByteArray once = doc.serialise();
  check(pictoly::IniDocument::parse(once).serialise() == once);

  // Reads never exceed the limit, whatever the file holds.
  for (const char* section : {"Setting", "setting", "", "S"}) {
    for (const char* key : {"SnapMode", "k", "", "a"}) {
      const QString value = doc.read(section, key, QStringLiteral("d"));
      check(value.size() <= pictoly::IniDocument::kReadLimitBytes);
      (void)doc.hasValue(section, key);
    }
  }

  // A write replaces one line, inserts one, or appends a section with its entry; every other line
  // stays, byte for byte and in order.
  doc.setValue("Setting", "SnapMode", QStringLiteral("3\n[x]"));
  const QList<QByteArray> before = linesOf(once);
  const QList<QByteArray> after = linesOf(doc.serialise());
  qsizetype p = 0;
  while (p < before.size() && p < after.size() && before[p] == after[p]) ++p;
  if (after == before) {
    // The key already held exactly this value.
  } else if (after.size() == before.size()) {
    check(p < before.size() && after.mid(p + 1) == before.mid(p + 1));
  } else if (after.size() == before.size() + 1) {
    check(after.mid(p + 1) == before.mid(p));
  } else {
    check(after.size() == before.size() + 2 && p == before.size());
  }
  check(doc.read("Setting", "SnapMode", {}) == QStringLiteral("3 [x]"));
  return 0;
}
