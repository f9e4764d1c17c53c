#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pictoly::png {

// Shown when a compressed block's Huffman tables cannot be built; decoding ends there.
QString treeErrorText();

struct Inflated {
  QByteArray data;         // what was decoded, at most the limit; on corrupt data the part before the fault
  bool complete = false;   // the stream ended properly or filled the limit
  bool treeError = false;  // a block's Huffman tables could not be built
};

// Inflates a zlib stream (RFC 1950): the 2-byte header is skipped and the Adler-32 trailer is not checked.
// Output stops at `limit` bytes.
Inflated inflateZlib(QByteArrayView stream, qsizetype limit);

}  // namespace pictoly::png
