#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Crash-safe whole-file writes: the new contents go to a temporary beside the file, are flushed to disk, and
// the temporary is renamed over the file. A crash or a failed write leaves either the old file or the new
// one, never a mix, and no partial file under the file's name.
namespace pictoly::safefile {

// Where the new contents wait for the rename.
enum class Staging {
  // The companion "<file>.bak" (truncated first, never appended to): one known name, so read() can recover
  // a missing file from it. For the program's own data files.
  Bak,
  // A hidden ".<file>.<random>.part", locked while it is written: writes into one folder never share it, a
  // name near the file system's 255-byte limit still fits, and removeStaleTemporaries() tells a killed
  // write from one under way. For image files in the user's folders.
  HiddenPart,
};

struct WriteResult {
  // 0, or the errno of the step that failed: EACCES for a file the user made read-only, EISDIR for a
  // folder in the file's place, EINVAL for another kind of non-regular file or an empty path.
  int error = 0;
  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
};

// The data reaches the disk before the rename whenever a file is replaced and always with Staging::Bak; a
// new file staged as HiddenPart (a new capture) is not flushed, so saving stays fast.
// On failure the file is untouched and no temporary is left. A file that is not a regular file or that
// the user made read-only (no write permission for its owner) is never replaced. A replaced file keeps
// its permissions.
WriteResult write(const QString& path, const QByteArray& contents, Staging staging = Staging::Bak);

QString bakPath(const QString& path);

// Whether `fileName` is one of the Staging::HiddenPart names (".<target>.<random>.part").
bool isTemporaryName(const QString& fileName);

// Removes the Staging::HiddenPart temporaries that killed writes left in `folder`; those of writes still
// under way (locked) stay. The number removed.
int removeStaleTemporaries(const QString& folder);

// A .bak is trusted for recovery only when this says it was written completely.
using CompletenessCheck = std::function<bool(const QByteArray&)>;
bool endsWithLineBreak(const QByteArray& contents);

// The file's contents. A missing file with a complete .bak beside it is first recovered from the
// .bak. Nothing when neither can be read.
std::optional<QByteArray> read(const QString& path, const CompletenessCheck& bakIsComplete = endsWithLineBreak);

}  // namespace pictoly::safefile
