// PNG decoding of a 4K screenshot: our reader against libpng's simplified API and Qt's PNG reader (what
// opening a picture uses), on the same files in the same run. The files are the synthetic desktop written by
// our PngWriter and by libpng at its defaults.
// Run: QT_QPA_PLATFORM=offscreen build/bench/png/png_bench
#include <benchmark/benchmark.h>

#include <png.h>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <array>
#include <memory>
#include "BenchMain.h"

#include "SyntheticDesktop.h"
#include "codecs/PngWriter.h"
#include "png/PngDecoder.h"

namespace {

// libpng at its defaults: zlib level 6, adaptive filters.
QByteArray encodeWithLibpng(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = png_uint_32(rgb.width());
  out.height = png_uint_32(rgb.height());
  out.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&out, nullptr, &size, 0, rgb.constBits(), rgb.bytesPerLine(), nullptr)) return {};
  QByteArray bytes(qsizetype(size), '\0');
  if (!png_image_write_to_memory(&out, bytes.data(), &size, 0, rgb.constBits(), rgb.bytesPerLine(), nullptr)) {
    return {};
  }
  bytes.truncate(qsizetype(size));
  return bytes;
}

const std::array<QByteArray, 2>& files() {
  static const std::array<QByteArray, 2> encoded = [] {
    const QImage desktop = pictoly::bench::syntheticDesktop();
    return std::array<QByteArray, 2>{pictoly::png::encode(desktop, pictoly::png::Depth::Rgb),
                                     encodeWithLibpng(desktop)};
  }();
  return encoded;
}

const char* fileLabel(int64_t which) {
  return which == 0 ? "PngWriter file" : "libpng default file";
}

void BM_PngDecodeOurs(benchmark::State& state) {
  const QByteArray& file = files()[size_t(state.range(0))];
  for (auto _ : state) {
    const pictoly::png::DecodedPng decoded = pictoly::png::decodePng(file);
    if (decoded.image.isNull()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoded.image.constBits());
  }
  state.SetLabel(fileLabel(state.range(0)));
  state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_PngDecodeOurs)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// png_image_begin_read_from_memory / png_image_finish_read into 32-bit BGRA, the layout of a QImage, in a
// new buffer each time as a program opening a file has (as ours makes a new QImage).
void BM_PngDecodeLibpngSimplified(benchmark::State& state) {
  const QByteArray& file = files()[size_t(state.range(0))];
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.constData(), size_t(file.size()))) {
      state.SkipWithError("libpng refused the file");
      break;
    }
    image.format = PNG_FORMAT_BGRA;
    const std::unique_ptr<png_byte[]> pixels(new png_byte[PNG_IMAGE_SIZE(image)]);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) state.SkipWithError("libpng failed");
    benchmark::DoNotOptimize(pixels.get());
  }
  state.SetLabel(fileLabel(state.range(0)));
}
BENCHMARK(BM_PngDecodeLibpngSimplified)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// What opening a picture uses today: QImageReader with Qt's PNG plugin.
void BM_PngDecodeQt(benchmark::State& state) {
  QByteArray file = files()[size_t(state.range(0))];
  for (auto _ : state) {
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage image = reader.read();
    if (image.isNull()) state.SkipWithError("Qt failed");
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(fileLabel(state.range(0)));
}
BENCHMARK(BM_PngDecodeQt)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
