#pragma once

#include "updater/FileDownloader.h"

#include <QObject>

class QNetworkAccessManager;

namespace pictoly {

// The real downloader: Qt Network with the desktop's proxy settings. Transfers still running when
// it is destroyed are abandoned without calling their continuation.
class NetworkFileDownloader final : public QObject, public FileDownloader {
  Q_OBJECT

 public:
  explicit NetworkFileDownloader(const QString& skinsDir, QObject* parent = nullptr);
  ~NetworkFileDownloader() override;

  void download(const QUrl& url, const QString& targetPath, Done done) override;

 private:
  QNetworkAccessManager* m_network;
  QString m_skinsDir;
};

}  // namespace pictoly
