#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace pictoly {

// DownloadToFile as the logic sees it.
class FileDownloader {
 public:
  using Done = std::function<void(qint64 bytesWritten)>;
  virtual ~FileDownloader() = default;
  // Fetches `url` into `targetPath`; `done` runs exactly once, later, from the event loop, with the
  // number of bytes written (0 on any failure).
  virtual void download(const QUrl& url, const QString& targetPath, Done done) = 0;
};

}  // namespace pictoly
