#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace pictoly {

class BusyGate;
class CaptureHost;
class ScreenSource;
class StepAside;
class TimerSource;

// The screen test tool: the main window steps aside while the tool covers the screen, and comes back
// as it was when the tool closes. Captures wait meanwhile.
class ScreenTestController final : public QObject {
  Q_OBJECT
 public:
  // No screen (no X server): the tool is not offered.
  ScreenTestController(ScreenSource* screen, CaptureHost& host, BusyGate& gate, QWidget& mainWindow,
                       TimerSource& timers, QObject* parent = nullptr);
  ~ScreenTestController() override;

 public slots:
  void openScreenTest();

 private:
  ScreenSource* m_screen;
  CaptureHost& m_host;
  BusyGate& m_gate;
  QWidget& m_mainWindow;
  std::unique_ptr<StepAside> m_stepAside;
};

}  // namespace pictoly
