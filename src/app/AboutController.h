#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QWidget;

namespace pictoly {

class FrmAbout;
class Launcher;
class WindowCaptureHost;

// The about window (one at a time, owned by the main window while that shows) and the online help.
class AboutController final : public QObject {
  Q_OBJECT
 public:
  AboutController(Launcher& launcher, QWidget& mainWindow, QObject* parent = nullptr);

  void setProductPage(const QUrl& page) { m_productPage = page; }
  // The about window leaves the screen with the main window before a grab.
  void setCaptureHost(WindowCaptureHost* host) { m_captureHost = host; }
  // The about window while it exists.
  FrmAbout* window() const;

 public slots:
  void showAbout();
  void closeAbout();
  void openHelp();

 private:
  Launcher& m_launcher;
  QWidget& m_mainWindow;
  WindowCaptureHost* m_captureHost = nullptr;
  QUrl m_productPage;
  QPointer<FrmAbout> m_about;
};

}  // namespace pictoly
