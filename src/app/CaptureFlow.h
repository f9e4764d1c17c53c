#pragma once

#include "capture/CapturePorts.h"
#include "hotkeys/HotkeyCatalogue.h"

#include <QObject>
#include <QRect>
#include <optional>

namespace pictoly {

class BusyGate;
class CapturePipeline;
class ProgramState;

// The windows around a region selection: the main window steps aside and the selector opens over the
// frozen desktop of the running capture.
class SelectionWindows {
 public:
  virtual ~SelectionWindows() = default;
  virtual void hideMainWindow() = 0;
  virtual void openRegionSelector(SnapMode mode) = 0;
};

// The capture commands (the current mode, the repeat, the hotkeys' own modes), the one-off mode of the
// region hotkeys, and the hand-over to the region selector and back to the pipeline.
class CaptureFlow final : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    CapturePipeline& pipeline;
    CaptureSource& source;  // the desktop box a selection is cropped from
    SelectionWindows& windows;
    BusyGate& gate;
    ProgramState& state;
  };

  explicit CaptureFlow(Parts parts, QObject* parent = nullptr);

  // Every capture trigger waits for the end of start-up and an open busy gate.
  bool mayCapture() const;
  // The mode the next selector opens in instead of the capture's own, for this capture only.
  std::optional<SnapMode> oneOffMode() const { return m_oneOffMode; }

 public slots:
  // Start-up is done: captures may begin.
  void allowCaptures() { m_startupComplete = true; }
  void captureInCurrentMode();
  void repeatLastCapture();
  void captureForHotkey(HotkeyAction action);
  // The pipeline hands an interactive capture over here; false for a mode the selector does not serve.
  bool openRegionSelector(SnapMode captureMode);
  // The selector's result, once it has left the screen and the input.
  void finishSelection(SnapMode mode, quintptr handle, QRect rect, bool directOutput);
  void abandonSelection();

 private:
  CapturePipeline& m_pipeline;
  CaptureSource& m_source;
  SelectionWindows& m_windows;
  BusyGate& m_gate;
  ProgramState& m_state;
  bool m_startupComplete = false;
  std::optional<SnapMode> m_oneOffMode;
};

}  // namespace pictoly
