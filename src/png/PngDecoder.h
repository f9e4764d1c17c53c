#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include "png/PngChunks.h"

namespace pictoly::png {

struct DecodeOptions {
  bool alpha = true;  // keep the alpha of grey+alpha and RGBA pictures (otherwise they come out opaque)
  bool trans = true;  // honour tRNS: transparent palette entries, grey level or RGB colour
};

// A decoded file: its header facts, its chunks of information and its pixels.
struct DecodedPng {
  PngError error = PngError::None;
  PngHeader header;
  bool haveAlpha = false;         // colour types 4 and 6
  bool haveTransparence = false;  // a tRNS chunk was present
  bool hasBkgdChunk = false;
  quint32 bkgdColor = 0;  // 0x00BBGGRR, 0 when absent or unusable
  quint32 gamma = 0;      // gAMA x 100000, not applied
  QString modiTime;       // tIME as dd.MM.yyyy hh:mm:ss, empty without one
  QByteArray text;        // tEXt chunks, keyword NUL text NUL each
  QByteArray zText;       // zTXt chunks, keyword inflated-text NUL each
  QString message;        // a damaged compressed stream: the text the user is shown; the picture is partial
  // Format_ARGB32 (not premultiplied) when alpha or tRNS is in play, else Format_RGB32. Samples of 16 bits
  // keep their high byte, smaller grey samples are spread over 0-255. Null unless error is None.
  QImage image;
};

DecodedPng decodePng(QByteArrayView file, const DecodeOptions& options = {});

// The bKGD colour as 0x00BBGGRR, or 0 when the chunk does not fit the header.
quint32 backgroundColour(const PngHeader& header, QByteArrayView bkgd, QByteArrayView palette);

}  // namespace pictoly::png
