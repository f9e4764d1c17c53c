#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <array>
#include <optional>

namespace pictoly::png {

// What OpenPNG reports in ErrorNumber. 1, 3 and 4 are the classic ones; 5 and 6 refuse a header that cannot
// describe a picture or describes one too large to decode.
enum class PngError {
  None = 0,
  NotPng = 1,        // the 8-byte signature is wrong
  ChunkPastEnd = 3,  // a chunk's data would run past the end of the file
  NoImageData = 4,   // IEND (or the end of the file) before any IDAT
  BadHeader = 5,     // no IHDR, or one with a size, depth or method no PNG has; a palette picture without PLTE
  TooLarge = 6,      // decoded, the picture would pass the program's size limit
};

struct PngHeader {
  quint32 width = 0;
  quint32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  int compression = 0;
  int filter = 0;
  int interlacing = 0;
};

struct PngTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The chunks of a file as read in order, before any pixel is decoded. Chunk CRCs are not verified.
struct PngChunks {
  PngError error = PngError::None;
  std::optional<PngHeader> header;
  QByteArray palette;                      // PLTE data, 3 bytes an entry
  std::optional<QByteArray> transparency;  // tRNS data
  std::optional<QByteArray> background;    // bKGD data
  quint32 gamma = 0;                       // gAMA, gamma x 100000
  std::optional<PngTime> time;             // tIME
  QByteArray text;                         // every tEXt: keyword NUL text, then NUL
  QByteArray zText;                        // every zTXt: keyword NUL inflated-text NUL
  bool zTextTreeError = false;             // a zTXt stream whose Huffman tables could not be built
  QByteArray imageData;                    // all IDAT data, one zlib stream
};

inline constexpr std::array<char, 8> kSignature = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};

// Reads the chunks of `file` up to IEND. On NotPng or ChunkPastEnd the rest is what had been read.
PngChunks readChunks(QByteArrayView file);

// Whether the header's depth, colour type and methods are ones PNG defines, for a picture of at least 1 x 1.
bool isValidHeader(const PngHeader& header);

}  // namespace pictoly::png
