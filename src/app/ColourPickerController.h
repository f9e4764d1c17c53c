#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace pictoly {

class BusyGate;
class CaptureHost;
class Clipboard;
class FrmGetColor;
class ScreenSource;
class SettingValues;
class StepAside;
class TimerSource;

// The screen colour picker: the main window steps aside, the screen is frozen under FrmGetColor, and
// the main window comes back as it was when the picker closes. Captures wait meanwhile.
class ColourPickerController final : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    ScreenSource* screen;  // none without an X server: the picker is not offered
    CaptureHost& host;
    BusyGate& gate;
    QWidget& mainWindow;
    TimerSource& timers;
    Clipboard& clipboard;
    SettingValues& settings;
  };
  explicit ColourPickerController(Parts parts, QObject* parent = nullptr);
  ~ColourPickerController() override;

  // The open picker, if any.
  FrmGetColor* picker() const;

 public slots:
  void openPicker();

 private:
  void showPicker();

  Parts m_parts;
  std::unique_ptr<StepAside> m_stepAside;
  bool m_opening = false;
  QPointer<FrmGetColor> m_picker;
};

}  // namespace pictoly
