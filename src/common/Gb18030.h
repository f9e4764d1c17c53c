#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text files of the program are GB18030: byte-identical to code page 936 for every character that
// code page has, and able to hold every other character too.
namespace pictoly::gb18030 {

QByteArray encode(const QString& text);

// Undecodable bytes become U+FFFD one byte at a time; a cut sequence at the end becomes one U+FFFD.
QString decode(const QByteArray& bytes);

// Length of the longest prefix of `bytes` of at most `maxBytes` that ends on a character boundary.
qsizetype prefixLength(const QByteArray& bytes, qsizetype maxBytes);

// The character's code in code page 936 as a signed 16-bit number (double-byte characters are
// negative), or nothing when code page 936 cannot hold it.
std::optional<int> cp936Code(char32_t character);

// The inverse of cp936Code; nothing for codes that name no character.
std::optional<char32_t> fromCp936Code(int code);

}  // namespace pictoly::gb18030
