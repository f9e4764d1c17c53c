#pragma once

#include <QObject>
#include <functional>

namespace pictoly {

class AboutController;
class BusyGate;
class MainFrm;
class RegionSelectorHost;

// Where the main window is: the tray icon's click shows or hides it, a second start brings it (or an
// open selector) to the front, and a tray host that goes away leaves it minimised rather than lost.
class MainWindowController final : public QObject {
  Q_OBJECT
 public:
  MainWindowController(MainFrm& mainFrm, BusyGate& gate, AboutController& about, QObject* parent = nullptr);

  // The capture side, once it exists (it does not without an X server).
  void setCapture(std::function<bool()> captureInProgress, RegionSelectorHost* selector);

 public slots:
  void startupDone() { m_startupComplete = true; }
  // The tray's single-click action: hide a visible main window, bring back a hidden one.
  void toggleMainWindow();
  // The tray host came or went: where a closed main window goes follows it.
  void followTrayHost(bool available);
  void bringToFront();

 private:
  // Neither a dialog nor a capture holds the screen.
  bool idle() const;

  MainFrm& m_mainFrm;
  BusyGate& m_gate;
  AboutController& m_about;
  std::function<bool()> m_captureInProgress;
  RegionSelectorHost* m_selector = nullptr;
  bool m_startupComplete = false;
};

}  // namespace pictoly
