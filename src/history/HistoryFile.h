#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// History.dat: GB18030 text, one image path a line, CR LF line ends, every byte XORed with one key
// byte. No header and no checksum, so reading keeps whatever lines it can make out.
namespace pictoly::historyfile {

inline constexpr char kKeyByte = char(0x6B);

// XOR with the key byte; the same call scrambles and unscrambles.
QByteArray scramble(QByteArray bytes);

// The paths in file order: lines split at CR or LF, blanks trimmed, empty lines skipped. Never fails;
// undecodable bytes become U+FFFD inside their line.
QStringList parse(const QByteArray& fileBytes);

// The scrambled file for `paths`: each path trimmed, followed by CR LF ("\r\n" alone for no paths).
QByteArray serialize(const QStringList& paths);

// A leftover History.dat.bak is trusted only when its plain text ends with CR LF, which a write
// always puts last.
bool isComplete(const QByteArray& fileBytes);

// Leading and trailing spaces and tabs removed.
QString trimBlanks(const QString& text);

// The file's paths. A missing file with a complete .bak is recovered first; nothing when neither
// can be read.
std::optional<QStringList> read(const QString& historyDat);

// Whole-file rewrite through History.dat.bak (never appended to); false when it failed, the old file
// then stays as it was.
bool write(const QString& historyDat, const QStringList& paths);

}  // namespace pictoly::historyfile
