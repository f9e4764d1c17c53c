#include "SyntheticDesktop.h"

#include <QGuiApplication>
#include <cstdio>

// Writes the synthetic 4K desktop to a file, for whole-program benchmarks that show it on a screen.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_synthetic_desktop out.png\n");
    return 2;
  }
  return pictoly::bench::syntheticDesktop().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
