// Feeds arbitrary bytes to the History.dat reader and checks what a rewrite must keep.
#include "history/HistoryFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/Gb18030.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace hf = pictoly::historyfile;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList paths = hf::parse(bytes);

  // Every entry is one trimmed, non-empty line.
  for (const QString& path : paths) {
    check(!path.isEmpty() && hf::trimBlanks(path) == path);
    check(!path.contains(u'\r') && !path.contains(u'\n'));
  }

  // A rewrite is complete and reads back to the same entries.
  const QByteArray rewritten = hf::serialize(paths);
  check(hf::isComplete(rewritten));
  check(hf::parse(rewritten) == paths);

  // Whatever came before, a whole line after it is read intact.
  const QString known = QStringLiteral("/屏幕截图/截图 1.png");
  const QByteArray tail = hf::scramble("\r\n" + pictoly::gb18030::encode(known) + "\r\n");
  const QStringList withTail = hf::parse(bytes + tail);
  check(!withTail.isEmpty() && withTail.last() == known);
  return 0;
}
