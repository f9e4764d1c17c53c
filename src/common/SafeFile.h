#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Whole-file rewrites through the companion "<file>.bak": the new contents go to the .bak (truncated
// first, never appended to), are flushed to disk, and the .bak is renamed over the file. A crash
// leaves either the old file or the new one, never a mix.
namespace pictoly::safefile {

QString bakPath(const QString& path);

// False when any step fails; the original file is then untouched. A file that is not a regular file or
// that the user made read-only (no write permission for its owner) is never replaced. A replaced file
// keeps its permissions.
bool write(const QString& path, const QByteArray& contents);

// A .bak is trusted for recovery only when this says it was written completely.
using CompletenessCheck = std::function<bool(const QByteArray&)>;
bool endsWithLineBreak(const QByteArray& contents);

// The file's contents. A missing file with a complete .bak beside it is first recovered from the
// .bak. Nothing when neither can be read.
std::optional<QByteArray> read(const QString& path, const CompletenessCheck& bakIsComplete = endsWithLineBreak);

}  // namespace pictoly::safefile
