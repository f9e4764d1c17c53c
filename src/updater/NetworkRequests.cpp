/*
 * Shared request helpers for the downloads: addresses are accepted only with an http or https
 * scheme and a host, requests skip Qt's cache both ways, and replies are let go without later
 * signals reaching their receiver.
 */
#include "updater/NetworkRequests.h"

#include <QNetworkReply>

namespace pictoly {

bool isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

QNetworkRequest freshRequest(const QUrl& url, const QByteArray& userAgent) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // The headers ask servers and proxies too for no stored copy.
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  return request;
}

void abandonReply(QPointer<QNetworkReply>& reply, QObject* receiver) {
  if (!reply) return;
  QNetworkReply* going = reply;
  reply = nullptr;
  going->disconnect(receiver);
  if (going->isRunning()) going->abort();
  going->deleteLater();
}

}  // namespace pictoly
