#pragma once

#include "platform/WebBrowser.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <set>

namespace pictoly {

class DevToolsConnection;

// A Chromium-family browser started by us with remote debugging on 127.0.0.1 (a port of its own,
// written by the browser into its profile folder) and a profile folder of its own. It is started
// detached: its windows stay when the program ends, and the next run reaches it again.
class ChromiumBrowser final : public QObject, public WebBrowser {
  Q_OBJECT
 public:
  struct Installed {
    QString program;  // the executable's path; empty when none is installed
    QString name;     // as the user knows it
  };
  // The first Chromium-family browser found on the PATH.
  static Installed findInstalled();

  ChromiumBrowser(QString profileFolder, QString startPage, QObject* parent = nullptr);
  ~ChromiumBrowser() override;

  QString name() const override { return m_installed.name; }
  bool open() override;
  std::shared_ptr<WebPage> pageIn(quint32 window, const QRect& rect) override;
  int debuggingPort() const override { return m_port; }

 private:
  bool connectToRunning();
  bool startBrowser();
  QString sessionFor(const QString& targetId);
  void onEvent(const QString& method, const QJsonObject& params, const QString& session);

  Installed m_installed;
  QString m_profile;
  QString m_startPage;
  int m_port = 0;
  std::shared_ptr<DevToolsConnection> m_connection;
  std::map<QString, QString> m_sessions;                             // target -> attached session
  std::shared_ptr<std::map<QString, std::set<QString>>> m_requests;  // session -> requests in flight
};

}  // namespace pictoly
