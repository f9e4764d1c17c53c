#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace pictoly::png {

// Shown when a compressed block's Huffman tables cannot be built; decoding ends there.
QString treeErrorText();

struct Inflated {
  QByteArray data;         // what was decoded, at most the limit; on corrupt data the part before the fault
  bool treeError = false;  // a block's Huffman tables could not be built
};

// Inflates a zlib stream (RFC 1950): the 2-byte header is skipped and the Adler-32 trailer is not checked.
// Output stops at `limit` bytes.
Inflated inflateZlib(QByteArrayView stream, qsizetype limit);

struct InflatedInto {
  qsizetype size = 0;  // bytes written
  bool treeError = false;
};

// The same into `out`, which holds `limit` bytes.
InflatedInto inflateZlibInto(QByteArrayView stream, std::uint8_t* out, qsizetype limit);

}  // namespace pictoly::png
