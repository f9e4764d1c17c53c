/*
 * Builds PNG files byte by byte for the reader's tests: big-endian integers, chunks framed with
 * length and CRC, zlib streams and the signature. Whole files are plain concatenations, so a test
 * can insert, drop, reorder or damage any part.
 */
#pragma once

#include <zlib.h>

#include <QByteArray>
#include <QtEndian>
#include <initializer_list>

// Hand-made PNG files for the reader's tests: chunks with their CRC, zlib streams, whole files.
namespace pictoly::png::test {

inline QByteArray be32(quint32 v) {
  QByteArray out(4, '\0');
  qToBigEndian(v, out.data());
  return out;
}

inline QByteArray be16(quint16 v) {
  QByteArray out(2, '\0');
  qToBigEndian(v, out.data());
  return out;
}

// The CRC covers the four type bytes and the data but not the length. badCrc flips bits with a
// nonzero mask, so the stored CRC always differs from the correct one.
inline QByteArray chunk(const char* type, const QByteArray& data, bool badCrc = false) {
  QByteArray body = QByteArray(type, 4) + data;
  quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
  if (badCrc) crc ^= 0x5a5a5a5a;
  return be32(quint32(data.size())) + body + be32(crc);
}

// Thirteen data bytes: width, height, depth, colour type, compression, filter method and
// interlace.
inline QByteArray ihdr(quint32 width, quint32 height, int depth, int colorType, int interlace = 0) {
  QByteArray data = be32(width) + be32(height);
  data += char(depth);
  data += char(colorType);
  data += '\0';  // compression
  data += '\0';  // filter method
  data += char(interlace);
  return chunk("IHDR", data);
}

inline QByteArray zlibOf(const QByteArray& raw) {
  // compressBound sizes a buffer for any input; compress2 at level 9 writes the real length back
  // into size, which the truncate then uses.
  uLongf size = compressBound(uLong(raw.size()));
  QByteArray out(qsizetype(size), '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
            uLong(raw.size()), 9);
  out.truncate(qsizetype(size));
  return out;
}

inline QByteArray signature() {
  return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

inline QByteArray pngFile(std::initializer_list<QByteArray> chunks) {
  QByteArray out = signature();
  for (const QByteArray& c : chunks) out += c;
  return out;
}

inline QByteArray iend() {
  return chunk("IEND", {});
}

// IHDR, the given extra chunks before the data, one IDAT of `rows` (filter bytes included), IEND.
inline QByteArray simplePng(quint32 width, quint32 height, int depth, int colorType, const QByteArray& rows,
                            const QByteArray& extra = {}) {
  // No PLTE is added, so palette files must bring it in extra.
  return signature() + ihdr(width, height, depth, colorType) + extra + chunk("IDAT", zlibOf(rows)) + iend();
}

}  // namespace pictoly::png::test
