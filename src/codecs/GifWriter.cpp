/*
 * Turns a picture into a single-frame GIF in memory. quantize() reduces it to a palette and one
 * index a pixel, colourMap() turns that palette into giflib's map, and encode() writes the screen
 * descriptor, one image descriptor and then each row of indices through giflib. giflib's output
 * callback appends every block to the QByteArray passed as user data.
 */
#include "codecs/GifWriter.h"

#include <gif_lib.h>
#include <memory>
#include <vector>

#include "codecs/GifQuantizer.h"

namespace pictoly::gif {
namespace {

// giflib's write callback; returning the full length reports the whole block as written.
int appendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib wants a palette whose size is a power of two; the unused entries stay black.
std::unique_ptr<ColorMapObject, MapDeleter> colourMap(const std::vector<QRgb>& palette) {
  // Doubles up from 2: a 5-entry palette gets 8 slots, and a one-colour palette still gets 2.
  int size = 2;
  while (size < int(palette.size())) size *= 2;
  std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i) {
    colours[i] =
        GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])), GifByteType(qBlue(palette[i]))};
  }
  return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(size, colours.data()));
}

}  // namespace

QByteArray encode(const QImage& image) {
  // GIF stores each side in 16 bits.
  if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) return {};
  IndexedImage indexed = quantize(image);
  auto map = colourMap(indexed.palette);
  if (!map) return {};

  QByteArray out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendToBuffer, &error);
  if (!gif) return {};
  // A colour resolution of 8 bits, background index 0 and the palette as the global map; the image
  // covers the whole screen, is not interlaced and has no local map.
  bool ok = EGifPutScreenDesc(gif, indexed.width, indexed.height, 8, 0, map.get()) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < indexed.height; ++y) {
    ok = EGifPutLine(gif, indexed.indices.data() + size_t(y) * size_t(indexed.width), indexed.width) == GIF_OK;
  }
  // Close runs first so the handle is freed even after a failed write; the result counts only if
  // the close and all earlier writes succeeded.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  return ok ? out : QByteArray();
}

}  // namespace pictoly::gif
