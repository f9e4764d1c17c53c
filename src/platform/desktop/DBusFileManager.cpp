#include "platform/desktop/DBusFileManager.h"

#include "platform/Launcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QUrl>

namespace pictoly {
namespace {

// A file manager started by D-Bus activation may need a while before it answers.
constexpr int kCallTimeoutMs = 10000;

// Sends `method` with the file's URL and calls `done` with whether the file manager took it. The
// reply is awaited from the event loop so the window keeps painting meanwhile.
void callFileManager(const QString& method, const QString& path, std::function<void(bool)> done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    done(false);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                     QStringLiteral("/org/freedesktop/FileManager1"),
                                                     QStringLiteral("org.freedesktop.FileManager1"), method);
  call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done = std::move(done)] {
    done(!watcher->isError());
    watcher->deleteLater();
  });
}

}  // namespace

void DBusFileManager::showItem(const QString& path) {
  Launcher* launcher = &m_launcher;
  const QString folder = QFileInfo(path).absolutePath();
  callFileManager(QStringLiteral("ShowItems"), path, [launcher, folder](bool shown) {
    if (!shown) launcher->openUrl(QUrl::fromLocalFile(folder));
  });
}

void DBusFileManager::showItemProperties(const QString& path, std::function<void(bool shown)> done) {
  callFileManager(QStringLiteral("ShowItemProperties"), path, std::move(done));
}

}  // namespace pictoly
