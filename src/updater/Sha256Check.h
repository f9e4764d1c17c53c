#pragma once

#include <QByteArray>
#include <QString>

namespace pictoly::sha256 {

// The hash a server publishes beside a file: the first word of the text ("<hex>" or the
// "<hex>  <name>" line of sha256sum), 64 hex digits in either case. Empty when the text holds none.
QByteArray parsePublished(const QByteArray& text);

// True when the file at `path` can be read and its SHA-256 equals `published` (as parsePublished gives).
bool fileMatches(const QString& path, const QByteArray& published);

}  // namespace pictoly::sha256
