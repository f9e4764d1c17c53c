#pragma once

#include <benchmark/benchmark.h>
#include <QByteArray>
#include <QtGlobal>

namespace pictoly::bench {

// The main of a benchmark that needs an application object `App` (QCoreApplication, QGuiApplication or
// QApplication). Without a platform asked for, it runs headless.
// With `onScreen`, a benchmark that measures the X server too uses the one in DISPLAY when there is one.
template <class App>
int runBenchmarks(int argc, char** argv, bool onScreen = false) {
  const bool headless = !onScreen || qEnvironmentVariableIsEmpty("DISPLAY");
  if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace pictoly::bench
