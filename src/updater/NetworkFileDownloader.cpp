#include "updater/NetworkFileDownloader.h"

#include "updater/FileDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>

namespace pictoly {

namespace {
// The system's proxy settings (http_proxy, no_proxy, desktop settings) for this manager only.
class SystemProxyFactory final : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};
}  // namespace

NetworkFileDownloader::NetworkFileDownloader(const QString& skinsDir, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_skinsDir(skinsDir) {
  m_network->setProxyFactory(new SystemProxyFactory);
}

NetworkFileDownloader::~NetworkFileDownloader() {
  // Transfers go before the manager their replies belong to.
  qDeleteAll(findChildren<FileDownload*>(Qt::FindDirectChildrenOnly));
}

void NetworkFileDownloader::download(const QUrl& url, const QString& targetPath, Done done) {
  auto* transfer = new FileDownload(*m_network, this);
  connect(transfer, &FileDownload::finished, this, [transfer, done = std::move(done)](qint64 bytes) {
    transfer->deleteLater();
    if (done) done(bytes);
  });
  transfer->start(url, targetPath, m_skinsDir);
}

}  // namespace pictoly
