// Feeds arbitrary bytes to the PNG reader: it must refuse or decode without crashing, hanging or reading out of
// bounds, and a decoded picture must match its header.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "png/PngChunks.h"
#include "png/PngComposite.h"
#include "png/PngDecoder.h"
#include "png/cLoadPNG.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Pictures up to the program's limit decode the same way at any size; large ones only make runs slow.
constexpr quint64 kMaxFuzzPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictoly::png;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const PngChunks chunks = readChunks(bytes);
  if (chunks.header && quint64(chunks.header->width) * chunks.header->height > kMaxFuzzPixels) return 0;

  for (const DecodeOptions options : {DecodeOptions{true, true}, DecodeOptions{false, false}}) {
    const DecodedPng decoded = decodePng(bytes, options);
    if (decoded.error != PngError::None) {
      check(decoded.image.isNull());
      continue;
    }
    check(decoded.image.width() == int(decoded.header.width));
    check(decoded.image.height() == int(decoded.header.height));
    check(isValidHeader(decoded.header));
    if (!options.alpha && !options.trans) check(decoded.image.format() == QImage::Format_RGB32);
  }

  // As the editor calls it, over a picture smaller than most decoded ones so that it has to grow.
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::white);
  cLoadPNG loader;
  loader.setOntoPicture(&picture);
  loader.openPNGData(bytes);
  if (loader.errorNumber() == 0) check(picture.size() == QSize(loader.width(), loader.height()));
  return 0;
}
