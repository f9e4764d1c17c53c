// Feeds arbitrary bytes to the reader of the update server's small INI files (VerInfo.ini and the
// application descriptions) and checks what the downloads rely on.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "updater/AppDescription.h"
#include "updater/ReleaseInfo.h"
#include "updater/ServerInfoFile.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// A name the file is saved under: never a path, never a way out of its folder.
void checkPlainName(const QString& name) {
  check(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)));
  check(name != QStringLiteral(".") && name != QStringLiteral(".."));
}

// The hash a download is checked against: none, or 64 lower-case hex digits.
void checkHash(const QByteArray& hash) {
  if (hash.isEmpty()) return;
  check(hash.size() == 64);
  for (const char c : hash) check((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictoly;
  const ServerInfoFile file =
      ServerInfoFile::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

  if (const std::optional<ReleaseInfo> release = readReleaseInfo(file, QStringLiteral("紫晶鹿截屏"))) {
    checkPlainName(release->setup);
    checkHash(release->sha256);
    check(!release->title.isEmpty());
  }
  if (const std::optional<AppDescription> app = readAppDescription(file)) {
    check(!app->name.isEmpty() && !app->url.isEmpty());
    checkPlainName(app->setup);
    checkHash(app->sha256);
    check(app->countdown >= 0 && app->countdown <= AppDescription::kMaxCountdown);
  }
  return 0;
}
