#pragma once

#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

class QNetworkReply;
class QObject;

namespace pictoly {

// Only web addresses: a file or ftp address would fetch programs from places nobody vouches for.
bool isWebAddress(const QUrl& url);

// A request fetched fresh from the server, never from a cache, with the agent name every download of
// both programs sends.
QNetworkRequest freshRequest(const QUrl& url, const QByteArray& userAgent);

// Lets a reply go: disconnected from `receiver`, stopped when still running, deleted later; the
// pointer is cleared first, so handlers running meanwhile see no reply.
void abandonReply(QPointer<QNetworkReply>& reply, QObject* receiver);

}  // namespace pictoly
