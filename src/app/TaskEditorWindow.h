#pragma once

#include <QString>
#include <functional>

#include "app/TaskPageController.h"

class QWidget;

namespace pictoly {

class AdjustableFrameController;
class Clock;
class FileDialogs;
class FrmSetTask;
class Launcher;
class Messenger;
class ScreenSource;
class SoundPlayer;
class TimerSource;
class WatermarkSettingsController;

// What the task editor dialog is opened with in the program.
struct TaskEditorParts {
  Messenger& messenger;
  FileDialogs& fileDialogs;
  TimerSource& timers;
  const Clock& clock;
  QString programFolder;
  AdjustableFrameController& frame;
  WatermarkSettingsController& watermarks;
  ScreenSource* screen;  // none without an X server
  SoundPlayer* sound;    // none: the play button does nothing
  Launcher& launcher;
  QWidget* owner;
  std::function<void(FrmSetTask& dialog)> opened;  // called before the dialog shows
};

// FrmSetTask, modal, with the region frame, the watermark window in task mode, the program look-up,
// sounds and the browser behind its buttons.
TaskPageController::Editor taskEditorWindow(TaskEditorParts parts);

}  // namespace pictoly
