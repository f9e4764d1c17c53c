#pragma once

#include "capture/CapturePorts.h"
#include "watermark/MarkFlags.h"
#include "watermark/WatermarkRenderer.h"
#include "watermark/WatermarkSettings.h"

namespace pictoly {

class Clock;
class SettingValues;

// The watermark step of a finished capture. The look of the marks is the settings of the run, taken
// at start-up and again after the settings window is confirmed; the master switch is read at each
// capture, since the main window and the tray change it at once. The picture file is read again for
// every capture, so a file replaced on disk shows at the next one.
class WatermarkMarker final : public CaptureMarker {
 public:
  WatermarkMarker(const SettingValues& settings, const Clock& clock,
                  double twipsPerPixel = watermark::kDefaultTwipsPerPixel);

  // Takes the settings of the run again (after the settings window's OK).
  void reload();
  const WatermarkSettings& current() const { return m_current; }

  // An ordinary capture: the marks of the global switches when the master switch is on.
  void mark(QImage& image) override;
  // A scheduled capture: the task's own marks, whatever the global switches say.
  void markForTask(QImage& image, MarkFlags taskMarks);

 private:
  void draw(QImage& image, MarkFlags marks) const;

  const SettingValues& m_settings;
  const Clock& m_clock;
  WatermarkRenderer m_renderer;
  WatermarkSettings m_current;
};

}  // namespace pictoly
