// Watermarks on a 3840x2160 capture, as a finished capture gets them (the picture file read each time).
// Run: build/bench/watermark/watermark_bench
#include "core/Clock.h"
#include "output/SyntheticDesktop.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "watermark/WatermarkMarker.h"
#include "watermark/WatermarkRenderer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>
#include "BenchMain.h"

namespace {

using namespace pictoly;

// Built once, on first call, and shared by every benchmark; each run then copies it once into its
// own QImage.
const QImage& desktop() {
  static const QImage image = bench::syntheticDesktop(QSize(3840, 2160));
  return image;
}

// A program folder with a 256 x 128 logo (soft alpha) and the settings of `marks` in config.ini.
struct Folder {
  // Writes logo.png and config.ini into the temporary folder, then builds the store and settings
  // so that loadAtStartup reads that file. config.ini holds a [Setting] section with the logo at
  // MarkPicPos=8, followed by the caller's lines, all CRLF-terminated.
  explicit Folder(const QString& lines) {
    const QString app = dir.path() + u'/';
    QImage logo(256, 128, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 120, 220, 200));
    painter.drawRoundedRect(logo.rect().adjusted(4, 4, -4, -4), 24, 24);
    painter.end();
    logo.save(app + QStringLiteral("logo.png"), "PNG");
    QFile config(app + QStringLiteral("config.ini"));
    config.open(QIODevice::WriteOnly);
    config.write((QStringLiteral("[Setting]\r\nMarkPicFileName=logo.png\r\nMarkPicPos=8\r\n") + lines).toUtf8());
    config.close();
    store = std::make_unique<ConfigStore>(app + QStringLiteral("config.ini"), app + QStringLiteral("skins.sc"));
    settings = std::make_unique<Settings>(*store, SettingsContext{app, app + QStringLiteral("shots/"), app});
    settings->loadAtStartup();
  }
  // Declared before store and settings, so it is destroyed after them and the files outlive the
  // objects that read them.
  QTemporaryDir dir;
  std::unique_ptr<ConfigStore> store;
  std::unique_ptr<Settings> settings;
};

// Prefixes every case with isWM=True. The FakeClock pins the time, so the date mark shows the same
// text in every iteration.
void run(benchmark::State& state, const QString& lines) {
  Folder folder(QStringLiteral("isWM=True\r\n") + lines);
  const FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(9, 5)));
  WatermarkMarker marker(*folder.settings, clock);
  // Marking the same capture again costs the same; copying 33 MB each time would be measured too.
  QImage image = desktop();
  for (auto _ : state) {
    // Marks in place, so each iteration draws over the marks of the previous one.
    marker.mark(image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// range(0) becomes MarkDateStyle and range(1) becomes MarkTextFontAngle. ArgsProduct yields four
// cases: (0,0), (0,30), (1,0) and (1,30).
void BM_AllThreeMarks(benchmark::State& state) {
  run(state, QStringLiteral("isMarkPic=True\r\nisMarkText=True\r\nisMarkDate=True\r\nMarkDateStyle=%1\r\n"
                            "MarkTextFontAngle=%2\r\n")
                 .arg(state.range(0))
                 .arg(state.range(1)));
  // Any nonzero style is labelled high-contrast and 0 is labelled classic.
  state.SetLabel(QStringLiteral("%1 stamp, text at %2 degrees")
                     .arg(state.range(0) ? QStringLiteral("high-contrast") : QStringLiteral("classic"))
                     .arg(state.range(1))
                     .toStdString());
}
BENCHMARK(BM_AllThreeMarks)->ArgsProduct({{0, 1}, {0, 30}})->Unit(benchmark::kMillisecond);

// range(0) picks one mark line and its label; DenseRange(0, 2) keeps the index within both
// three-entry tables.
void BM_OneMark(benchmark::State& state) {
  static const char* const kLines[] = {"isMarkPic=True\r\n", "isMarkText=True\r\n", "isMarkDate=True\r\n"};
  run(state, QString::fromLatin1(kLines[state.range(0)]));
  state.SetLabel(std::array{"picture", "text", "classic stamp"}[std::size_t(state.range(0))]);
}
BENCHMARK(BM_OneMark)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// onScreen is left false, so the benchmark runs offscreen unless QT_QPA_PLATFORM is already set.
int main(int argc, char** argv) {
  return pictoly::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
