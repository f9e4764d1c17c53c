/*
 * Walks a PNG file chunk by chunk after its 8-byte signature and gathers into a PngChunks what
 * later decoding needs. It parses the first IHDR into a header and keeps PLTE, tRNS, bKGD, gAMA
 * and tIME. It collects tEXt text, inflates zTXt text under the size cap below, and appends each
 * IDAT into one stream. Unknown chunks are skipped and nothing past IEND is read. isValidHeader
 * judges a parsed header separately; readChunks does not call it.
 */
#include "png/PngChunks.h"

#include <cstring>

#include "png/PngInflate.h"

namespace pictoly::png {

namespace {

// Text chunks inflate to at most this much each: their text is informative, a bomb there would be all cost.
constexpr qsizetype kMaxTextBytes = 1 << 20;

// Reads through unsigned char so that bytes of 0x80 and above do not sign-extend: 00 00 01 2C
// gives 300.
quint32 bigEndian32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

int bigEndian16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (u[0] << 8) | u[1];
}

// IHDR data is width (4 bytes) and height (4), then one byte each for depth, colour type,
// compression, filter and interlacing, 13 in all. Shorter data gives no header, extra bytes are
// ignored, and the values are not checked here.
std::optional<PngHeader> headerOf(QByteArrayView data) {
  if (data.size() < 13) return std::nullopt;
  const char* p = data.data();
  PngHeader h;
  h.width = bigEndian32(p);
  h.height = bigEndian32(p + 4);
  h.bitDepth = static_cast<unsigned char>(p[8]);
  h.colorType = static_cast<unsigned char>(p[9]);
  h.compression = static_cast<unsigned char>(p[10]);
  h.filter = static_cast<unsigned char>(p[11]);
  h.interlacing = static_cast<unsigned char>(p[12]);
  return h;
}

// tIME is a 2-byte year followed by one byte each for month, day, hour, minute and second; fewer
// than 7 bytes gives no time.
std::optional<PngTime> timeOf(QByteArrayView data) {
  if (data.size() < 7) return std::nullopt;
  const char* p = data.data();
  return PngTime{bigEndian16(p),
                 static_cast<unsigned char>(p[2]),
                 static_cast<unsigned char>(p[3]),
                 static_cast<unsigned char>(p[4]),
                 static_cast<unsigned char>(p[5]),
                 static_cast<unsigned char>(p[6])};
}

// keyword NUL compression-method zlib-stream -> keyword NUL inflated-text NUL
void appendZText(PngChunks& chunks, QByteArrayView data) {
  const qsizetype nul = data.indexOf('\0');
  // Both the NUL and the method byte after it must fit: "key\0" alone has its NUL at 3 and needs 5
  // bytes, so it is dropped. The method byte is skipped, not read.
  if (nul < 0 || nul + 2 > data.size()) return;
  const Inflated text = inflateZlib(data.sliced(nul + 2), kMaxTextBytes);
  chunks.zText += data.first(nul + 1);
  chunks.zText += text.data;
  chunks.zText += '\0';
  // Once any zTXt has had a tree error, the flag stays set.
  chunks.zTextTreeError = chunks.zTextTreeError || text.treeError;
}

}  // namespace

bool isValidHeader(const PngHeader& h) {
  // Sizes above 2^31 - 1 are refused, so width and height fit a signed int later on.
  if (h.width == 0 || h.height == 0 || h.width > 0x7fffffffu || h.height > 0x7fffffffu) return false;
  if (h.compression != 0 || h.filter != 0 || h.interlacing > 1) return false;
  const int d = h.bitDepth;
  switch (h.colorType) {
    case 0:
      return d == 1 || d == 2 || d == 4 || d == 8 || d == 16;
    case 3:
      return d == 1 || d == 2 || d == 4 || d == 8;
    case 2:
    case 4:
    case 6:
      return d == 8 || d == 16;
    default:
      return false;
  }
}

PngChunks readChunks(QByteArrayView file) {
  PngChunks chunks;
  if (file.size() < qsizetype(kSignature.size()) ||
      std::memcmp(file.data(), kSignature.data(), kSignature.size()) != 0) {
    chunks.error = PngError::NotPng;
    return chunks;
  }
  qsizetype pos = kSignature.size();
  // Each chunk is a 4-byte length, a 4-byte type, its data and a CRC. Running out of bytes without
  // an IEND ends the loop with no error.
  while (pos < file.size()) {
    if (file.size() - pos < 8) {
      chunks.error = PngError::ChunkPastEnd;
      return chunks;
    }
    const quint32 length = bigEndian32(file.data() + pos);
    const QByteArrayView type = file.sliced(pos + 4, 4);
    pos += 8;
    // The comparison is made in 64 bits, so a length near 2^32 cannot wrap. With 20 bytes left
    // after the type, a length of 21 gives ChunkPastEnd.
    if (length > quint64(file.size() - pos)) {
      chunks.error = PngError::ChunkPastEnd;
      return chunks;
    }
    const QByteArrayView data = file.sliced(pos, length);
    pos += length;
    pos += qMin<qsizetype>(4, file.size() - pos);  // the CRC, not verified; a file may end without it
    if (type == "IEND") break;
    if (type == "IDAT") {
      chunks.imageData += data;
    } else if (type == "IHDR") {
      // Only the first IHDR counts, but a later PLTE, tRNS or bKGD replaces the one before it.
      if (!chunks.header) chunks.header = headerOf(data);
    } else if (type == "PLTE") {
      // Bytes that do not make a whole entry are dropped: 10 bytes keep 9, which is 3 entries.
      chunks.palette = data.first(data.size() - data.size() % 3).toByteArray();
    } else if (type == "tRNS") {
      chunks.transparency = data.toByteArray();
    } else if (type == "bKGD") {
      chunks.background = data.toByteArray();
    } else if (type == "gAMA") {
      // A gAMA shorter than 4 bytes leaves gamma at 0.
      if (data.size() >= 4) chunks.gamma = bigEndian32(data.data());
    } else if (type == "tIME") {
      chunks.time = timeOf(data);
    } else if (type == "tEXt") {
      chunks.text += data;
      chunks.text += '\0';
    } else if (type == "zTXt") {
      appendZText(chunks, data);
    }
  }
  return chunks;
}

}  // namespace pictoly::png
