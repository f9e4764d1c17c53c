#include "app/CaptureFlow.h"

#include "app/ProgramState.h"
#include "capture/CapturePipeline.h"
#include "core/BusyGate.h"
#include "selector/SelectorModel.h"

#include <utility>

namespace pictoly {

CaptureFlow::CaptureFlow(Parts parts, QObject* parent)
    : QObject(parent),
      m_pipeline(parts.pipeline),
      m_source(parts.source),
      m_windows(parts.windows),
      m_gate(parts.gate),
      m_state(parts.state) {
  // A capture that ends before its selector opens (cancelled in the countdown, a failed grab) takes
  // its one-off mode with it.
  connect(&m_pipeline, &CapturePipeline::captureFinished, this, [this] { m_oneOffMode.reset(); });
}

bool CaptureFlow::mayCapture() const {
  return m_startupComplete && m_gate.isOpen();
}

void CaptureFlow::captureInCurrentMode() {
  if (mayCapture()) m_pipeline.snapImg(m_pipeline.currentMode());
}

void CaptureFlow::repeatLastCapture() {
  if (mayCapture()) m_pipeline.laspSnapImg();
}

void CaptureFlow::captureForHotkey(HotkeyAction action) {
  if (!mayCapture()) return;
  switch (action) {
    case HotkeyAction::CaptureCurrentMode:
      m_pipeline.snapImg(m_pipeline.currentMode());
      break;
    case HotkeyAction::RepeatLastCapture:
      m_pipeline.laspSnapImg();
      break;
    case HotkeyAction::CaptureFullScreen:
      m_pipeline.snapImg(SnapMode::WholeScreen);
      break;
    case HotkeyAction::CaptureActiveWindow:
      m_pipeline.snapImg(SnapMode::ActiveWindow);
      break;
    case HotkeyAction::CaptureSelectedRegion:
      m_oneOffMode = SnapMode::Region;
      m_pipeline.snapImg(SnapMode::Region);
      break;
    case HotkeyAction::CaptureFixedRegion:
      m_oneOffMode = SnapMode::FixedRegion;
      m_pipeline.snapImg(SnapMode::FixedRegion);
      break;
  }
}

bool CaptureFlow::openRegionSelector(SnapMode captureMode) {
  // The one-off mode of the region hotkeys serves this capture only.
  const SnapMode mode = std::exchange(m_oneOffMode, std::nullopt).value_or(captureMode);
  if (!isSelectorMode(mode)) return false;
  m_gate.hold();
  m_windows.hideMainWindow();
  m_state.setPhase(ProgramState::Phase::Selector);
  m_windows.openRegionSelector(mode);
  return true;
}

void CaptureFlow::finishSelection(SnapMode mode, quintptr handle, QRect rect, bool directOutput) {
  m_state.setPhase(ProgramState::Phase::Capturing);
  m_gate.release();
  // A double click goes straight to the output: no preview for this finish, the option itself stays.
  const auto preview = directOutput ? CapturePipeline::Preview::Skip : CapturePipeline::Preview::AsSet;
  if (!m_pipeline.finishRegionCapture(mode, handle, rect, m_source.desktopBox(), preview)) m_pipeline.abandon();
}

void CaptureFlow::abandonSelection() {
  m_state.setPhase(ProgramState::Phase::Capturing);
  m_gate.release();
  // An open preview window is closed here once the editor exists.
  m_pipeline.abandon();
}

}  // namespace pictoly
