// Our PNG writer against libpng at its default settings, on a 3840x2160 synthetic desktop.
// Run: QT_QPA_PLATFORM=offscreen build/bench/output/output_bench
#include <benchmark/benchmark.h>
#include <png.h>
#include <QGuiApplication>
#include <array>
#include <vector>

#include "SyntheticDesktop.h"
#include "codecs/BmpWriter.h"
#include "codecs/GifWriter.h"
#include "codecs/JpegWriter.h"
#include "codecs/PngWriter.h"
#include "codecs/TiffWriter.h"

namespace {

// Built on first use; that needs the QGuiApplication that main creates before any benchmark runs.
const QImage& desktop() {
  static const QImage image = pictoly::bench::syntheticDesktop();
  return image;
}

// libpng output callback: the vector given to png_set_write_fn comes back through png_get_io_ptr
// and each chunk is appended to it.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output stays in memory, so there is nothing to flush.
void noFlush(png_structp) {}

// libpng as most programs call it: RGB 8-bit, default compression level and filter choice.
bool encodeWithLibpng(const QImage& image, std::vector<unsigned char>* out) {
  // No error callbacks are given, so a libpng error jumps back to the setjmp below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Reached a second time only through a libpng error: both structs are freed and the encode
  // reports failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, appendBytes, noFlush);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Qt's RGB32 pixel is a 32-bit 0xffRRGGBB word, stored as B,G,R,0xff bytes on a little-endian
  // machine; swapping to BGR and stripping the trailing filler lets each scan line be passed to
  // libpng unchanged.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void BM_PngLibpngDefault(benchmark::State& state) {
  const QImage& image = desktop();
  size_t size = 0;
  for (auto _ : state) {
    std::vector<unsigned char> out;
    // Reserving 8 MiB up front keeps most vector regrowth out of the timed loop.
    out.reserve(8 << 20);
    // On failure the run is marked skipped; size still records whatever was written.
    if (!encodeWithLibpng(image, &out)) state.SkipWithError("libpng failed");
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // Output size of the last iteration, to compare compression with the other encoders.
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_PngLibpngDefault)->Unit(benchmark::kMillisecond)->MinTime(3);

// Args: depth (0 5-bit, 1 RGB, 2 RGBA), libdeflate level.
void BM_PngPictoly(benchmark::State& state) {
  const QImage& image = desktop();
  const auto depth = pictoly::png::Depth(state.range(0));
  const int level = int(state.range(1));
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray out = pictoly::png::encode(image, depth, level);
    if (out.isEmpty()) state.SkipWithError("encode failed");
    size = out.size();
    benchmark::DoNotOptimize(out.constData());
  }
  state.counters["bytes"] = double(size);
}
// The default level at each of the three depths, then RGB at levels 1, 3, 4 and 6.
BENCHMARK(BM_PngPictoly)
    ->ArgNames({"depth", "level"})
    ->Args({1, pictoly::png::kDefaultLevel})
    ->Args({0, pictoly::png::kDefaultLevel})
    ->Args({2, pictoly::png::kDefaultLevel})
    ->Args({1, 1})
    ->Args({1, 3})
    ->Args({1, 4})
    ->Args({1, 6})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// The other formats on the same picture, for scale (GIF includes the palette reduction).
void BM_OtherFormats(benchmark::State& state) {
  const QImage& image = desktop();
  qsizetype size = 0;
  for (auto _ : state) {
    QByteArray out;
    // The range values 0 to 3 select the encoder; the label array below uses the same order.
    switch (state.range(0)) {
      case 0:
        out = pictoly::bmp::encode24(image);
        break;
      case 1:
        out = pictoly::gif::encode(image);
        break;
      case 2:
        out = pictoly::jpeg::encode(image, 80);
        break;
      default:
        out = pictoly::tiff::encode(image, 24, 6);
        break;
    }
    if (out.isEmpty()) state.SkipWithError("encode failed");
    size = out.size();
    benchmark::DoNotOptimize(out.constData());
  }
  // Indexed by the same range value as the switch, so the label names the encoder that ran.
  state.SetLabel(std::array{"bmp", "gif", "jpg q80", "tif 24"}[size_t(state.range(0))]);
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_OtherFormats)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Offscreen platform unless the caller already chose one; it must be set before QGuiApplication
  // reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // With --save-desktop and a path, the picture is written to the file and the program exits (0 on
  // success, 1 on failure) without running any benchmark.
  if (argc > 1 && QByteArray(argv[1]) == "--save-desktop" && argc > 2) return desktop().save(argv[2]) ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
