#pragma once

#include "tasks/TaskRecord.h"

#include <QString>
#include <optional>

namespace pictoly {

class CaptureSaver;
class HistoryStore;
class ScreenCaptureSource;
class SoundPlayer;
class WatermarkMarker;

// A scheduled capture: grabbed, marked and saved without any window, question or preview, into the
// scheduled-capture folder in the task's format. It works on its own image, so an interactive capture
// that may be running keeps its frozen desktop, and the last capture (the repeat) is not changed.
class TaskCapture {
 public:
  struct Parts {
    ScreenCaptureSource& source;
    WatermarkMarker& marker;
    CaptureSaver& saver;
    HistoryStore* history;  // none: the history flag is not honoured
    SoundPlayer& sound;
    QString soundWav;  // the capture sound; a missing file plays nothing
  };
  explicit TaskCapture(Parts parts) : m_parts(std::move(parts)) {}

  // The saved file; nothing when a fixed region lies off the desktop or the file could not be written.
  std::optional<QString> capture(const tasks::CaptureParams& params);

 private:
  Parts m_parts;
};

}  // namespace pictoly
