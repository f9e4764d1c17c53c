#pragma once

#include <QMainWindow>

class QTabWidget;

namespace pictoly {

// The main window. Its settings pages arrive with later work; for now it carries the product caption,
// the capture command and the close-button rule.
class MainFrm final : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainFrm(QWidget* parent = nullptr);

  // 1: the close button ends the program; 0: it hides the window to the tray.
  void setCloseButtonExits(bool exits) { m_closeButtonExits = exits; }
  void setTrayAvailable(bool available) { m_trayAvailable = available; }

  // Shows, restores, raises and activates the window.
  void bringToFront();
  // A settings page behind its tab label.
  void addPage(const QString& tab, QWidget* page);
  // The page shown first: `page`, or the tools page when it is null.
  void selectPage(QWidget* page);

 signals:
  void exitRequested();
  void captureRequested();
  void openImageRequested();
  void openCaptureFolderRequested();
  void screenTestRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void addToolsPage();

  bool m_closeButtonExits = false;
  bool m_trayAvailable = true;
  QTabWidget* m_pages;
};

}  // namespace pictoly
