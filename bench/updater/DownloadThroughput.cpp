// Downloads one address with the update program's transfer, as its windows do (part file, SHA-256 on
// the way, rename at the end), and prints one JSON line: bytes, seconds, progress reports and their
// rate. Used by bench/download_throughput.py beside curl on the same file.
#include "updater/DownloadTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>

#include <cstdio>

using namespace pictoly;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: download_throughput URL FILE [SHA256]\n");
    return 2;
  }
  QNetworkAccessManager network;
  DownloadTransfer transfer(network);
  const QByteArray hash = argc > 3 ? QByteArray(argv[3]) : QByteArray();
  int reports = 0;
  qint64 firstReportMs = -1;
  qint64 lastReportMs = -1;
  QElapsedTimer clock;
  QObject::connect(&transfer, &DownloadTransfer::progress, [&] {
    ++reports;
    lastReportMs = clock.elapsed();
    if (firstReportMs < 0) firstReportMs = lastReportMs;
  });
  int exitCode = 1;
  QObject::connect(&transfer, &DownloadTransfer::finished, [&](DownloadTransfer::Outcome outcome, qint64 bytes) {
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double span = static_cast<double>(lastReportMs - firstReportMs) / 1000.0;
    std::printf(
        "{\"outcome\": %d, \"bytes\": %lld, \"seconds\": %.4f, \"reports\": %d, \"reports_per_second\": %.2f}\n",
        static_cast<int>(outcome), static_cast<long long>(bytes), seconds, reports,
        span > 0 ? (reports - 1) / span : 0.0);
    exitCode = outcome == DownloadTransfer::Outcome::Complete ? 0 : 1;
    app.quit();
  });
  clock.start();
  if (!transfer.start(
          {QUrl(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]), !hash.isEmpty(), hash})) {
    return 1;
  }
  app.exec();
  return exitCode;
}
