#include "png/PngDecoder.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/LoadLimit.h"
#include "png/PngInflate.h"
#include "png/PngSamples.h"
#include "png/PngUnfilter.h"

namespace pictoly::png {

namespace {

// What the inflater may produce beyond the rows, as the classic reader allows.
constexpr qsizetype kInflateMargin = 100;

struct Pass {
  quint32 x0, y0, dx, dy;
};
constexpr std::array<Pass, 7> kAdam7 = {
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
constexpr Pass kWhole = {0, 0, 1, 1};

quint32 passSize(quint32 full, quint32 start, quint32 step) {
  return full > start ? (full - start + step - 1) / step : 0;
}

qsizetype rowBytes(quint32 width, int bits) {
  return (qsizetype(width) * bits + 7) / 8;
}

std::vector<Pass> passesOf(const PngHeader& h) {
  if (h.interlacing == 0) return {kWhole};
  return {kAdam7.begin(), kAdam7.end()};
}

// Bytes of all filtered rows (filter byte included) of every pass.
qsizetype filteredSize(const PngHeader& h) {
  qsizetype total = 0;
  for (const Pass& p : passesOf(h)) {
    const quint32 w = passSize(h.width, p.x0, p.dx);
    const quint32 rows = passSize(h.height, p.y0, p.dy);
    if (w && rows) total += qsizetype(rows) * (1 + rowBytes(w, bitsPerPixel(h)));
  }
  return total;
}

QString timeText(const PngTime& t) {
  auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  return two(t.day) + u'.' + two(t.month) + u'.' + QString::number(t.year) + u' ' + two(t.hour) + u':' + two(t.minute) +
         u':' + two(t.second);
}

quint32 bgr(unsigned r, unsigned g, unsigned b) {
  return r | (g << 8) | (b << 16);
}

// Unfilters and converts the rows of every pass from `data` into 32-bit lines of `pixels`. Each row is copied
// out before its line is written, so the lines may overwrite rows already read.
void decodePasses(const PngHeader& h, const std::uint8_t* data, const SampleConverter& converter,
                  std::uint8_t* pixels) {
  const int bits = bitsPerPixel(h);
  const int pixelBytes = qMax(1, bits / 8);
  const qsizetype stride = qsizetype(h.width) * 4;
  std::vector<QRgb> spread;
  std::vector<std::uint8_t> rows(2 * size_t(rowBytes(h.width, bits)));
  for (const Pass& p : passesOf(h)) {
    const quint32 w = passSize(h.width, p.x0, p.dx);
    const quint32 count = passSize(h.height, p.y0, p.dy);
    if (!w || !count) continue;
    const qsizetype length = rowBytes(w, bits);
    if (p.dx != 1) spread.resize(w);
    std::uint8_t* prior = nullptr;
    for (quint32 r = 0; r < count; ++r) {
      std::uint8_t* row = rows.data() + (r % 2) * size_t(length);
      std::memcpy(row, data + 1, size_t(length));
      unfilterRow(row, prior, length, pixelBytes, data[0]);
      auto* line = reinterpret_cast<QRgb*>(pixels + qsizetype(p.y0 + r * p.dy) * stride);
      if (p.dx == 1) {
        converter.convert(row, w, line);
      } else {
        converter.convert(row, w, spread.data());
        for (quint32 i = 0; i < w; ++i) line[p.x0 + i * p.dx] = spread[i];
      }
      prior = row;
      data += 1 + length;
    }
  }
}

}  // namespace

quint32 backgroundColour(const PngHeader& h, QByteArrayView bkgd, QByteArrayView palette) {
  if (!isValidHeader(h)) return 0;  // the depth scales the samples
  const auto* b = reinterpret_cast<const std::uint8_t*>(bkgd.data());
  const int depth = h.bitDepth;
  const unsigned maxSample = (1u << depth) - 1;
  switch (h.colorType) {
    case 0:
    case 4: {
      if (bkgd.size() < 2) return 0;
      const unsigned v = (b[0] << 8) | b[1];
      if (v > maxSample) return 0;
      const unsigned g = depth == 16 ? v >> 8 : v * 255 / maxSample;
      return bgr(g, g, g);
    }
    case 2:
    case 6: {
      if (bkgd.size() < 6) return 0;
      auto scaled = [&](qsizetype i) {
        const unsigned v = (b[2 * i] << 8) | b[2 * i + 1];
        return unsigned(qMin<long>(255, std::lround(double(v) / maxSample * 255.0)));
      };
      return bgr(scaled(0), scaled(1), scaled(2));
    }
    case 3: {
      if (bkgd.isEmpty() || 3 * qsizetype(b[0]) + 3 > palette.size()) return 0;
      const auto* p = reinterpret_cast<const std::uint8_t*>(palette.data()) + 3 * qsizetype(b[0]);
      return bgr(p[0], p[1], p[2]);
    }
    default:
      return 0;
  }
}

DecodedPng decodePng(QByteArrayView file, const DecodeOptions& options) {
  DecodedPng out;
  PngChunks chunks = readChunks(file);
  if (chunks.header) {
    out.header = *chunks.header;
    out.haveAlpha = out.header.colorType == 4 || out.header.colorType == 6;
  }
  out.haveTransparence = chunks.transparency.has_value();
  out.hasBkgdChunk = chunks.background.has_value();
  if (chunks.background && chunks.header)
    out.bkgdColor = backgroundColour(out.header, *chunks.background, chunks.palette);
  out.gamma = chunks.gamma;
  if (chunks.time) out.modiTime = timeText(*chunks.time);
  out.text = chunks.text;
  out.zText = chunks.zText;

  if (chunks.error != PngError::None) {
    out.error = chunks.error;
    return out;
  }
  if (chunks.imageData.isEmpty()) {
    out.error = PngError::NoImageData;
    return out;
  }
  const PngHeader& h = out.header;
  if (!chunks.header || !isValidHeader(h) || (h.colorType == 3 && chunks.palette.isEmpty())) {
    out.error = PngError::BadHeader;
    return out;
  }
  // Before anything is allocated: a file of a few hundred bytes can claim gigabytes.
  if (exceedsLoadBytes(h.width, h.height)) {
    out.error = PngError::TooLarge;
    return out;
  }

  // One buffer holds the pixels and the inflated rows. Without interlacing the rows go to its tail and the
  // lines are written behind the reader, so a 4K picture costs its own size and no second one; interlaced
  // rows go after the pixels. What lies beyond the pixels is given back before the picture is made.
  const qsizetype filtered = filteredSize(h);
  const qsizetype imageBytes = qsizetype(h.width) * h.height * 4;
  const qsizetype streamAt = h.interlacing ? imageBytes : qMax(imageBytes, filtered) - filtered;
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(size_t(streamAt + filtered + kInflateMargin)));
  if (!buffer) {
    out.error = PngError::TooLarge;
    return out;
  }
  std::uint8_t* stream = buffer + streamAt;
  const InflatedInto inflated = inflateZlibInto(chunks.imageData, stream, filtered + kInflateMargin);
  chunks.imageData.clear();
  if (inflated.treeError || chunks.zTextTreeError) out.message = treeErrorText();
  // Rows the stream did not reach decode as zero bytes.
  if (inflated.size < filtered) std::memset(stream + inflated.size, 0, size_t(filtered - inflated.size));

  const std::optional<QByteArray>& trns = options.trans ? chunks.transparency : std::nullopt;
  const SampleConverter converter(h, chunks.palette, trns ? &*trns : nullptr, options.alpha);
  decodePasses(h, stream, converter, buffer);
  if (auto* shrunk = static_cast<std::uint8_t*>(std::realloc(buffer, size_t(imageBytes)))) buffer = shrunk;
  QImage image(buffer, int(h.width), int(h.height), qsizetype(h.width) * 4,
               converter.producesAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32, std::free, buffer);
  if (image.isNull()) {
    std::free(buffer);
    out.error = PngError::TooLarge;
    return out;
  }
  out.image = std::move(image);
  return out;
}

}  // namespace pictoly::png
