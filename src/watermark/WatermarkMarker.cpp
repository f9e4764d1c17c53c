/*
 * Puts the configured marks on captured images. It keeps a snapshot of the watermark settings,
 * chooses the marks through marksToDraw, and hands the picture and the clock's time to the
 * renderer.
 */
#include "watermark/WatermarkMarker.h"

#include "core/Clock.h"
#include "settings/SettingValues.h"
#include "watermark/WatermarkPicture.h"

namespace pictoly {

WatermarkMarker::WatermarkMarker(const SettingValues& settings, const Clock& clock, double twipsPerPixel)
    : m_settings(settings), m_clock(clock), m_renderer(twipsPerPixel), m_current(WatermarkSettings::load(settings)) {}

void WatermarkMarker::reload() {
  m_current = WatermarkSettings::load(m_settings);
}

void WatermarkMarker::mark(QImage& image) {
  // Only the master switch is read fresh; the rest of m_current changes only in reload.
  m_current.isWM = m_settings.boolValue(keys::isWM);
  draw(image, marksToDraw(m_current, false, {}));
}

void WatermarkMarker::markForTask(QImage& image, MarkFlags taskMarks) {
  // isWM stays as it was last read; the task flag and the task's marks decide instead.
  draw(image, marksToDraw(m_current, true, taskMarks));
}

void WatermarkMarker::draw(QImage& image, MarkFlags marks) const {
  // With no marks, not even the picture file is read.
  if (!marks) return;
  // A picture that cannot be read is skipped; the other marks still go on.
  const QImage picture = marks.testFlag(Mark::Picture) ? loadWatermarkPicture(m_current.picturePath()) : QImage();
  m_renderer.render(image, m_current, marks, picture, m_clock.now());
}

}  // namespace pictoly
