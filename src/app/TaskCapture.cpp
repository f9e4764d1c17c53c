/*
 * Takes one scheduled capture: grabs in the task's mode, crops a fixed region, plays the sound,
 * applies the task's marks, saves without a dialog and may record the file in the history. Each
 * failure returns nothing instead of a path.
 */
#include "app/TaskCapture.h"

#include "capture/ScreenCaptureSource.h"
#include "frame/FrameGeometry.h"
#include "history/HistoryRecording.h"
#include "history/HistoryStore.h"
#include "output/CaptureSaver.h"
#include "platform/SoundPlayer.h"
#include "watermark/WatermarkMarker.h"

#include <QFileInfo>

namespace pictoly {
namespace {

// The integer values that params.mode holds.
enum TaskMode { kWholeScreen = 0, kActiveWindow = 1, kFixedRegion = 2 };

SnapMode grabModeOf(int taskMode) {
  switch (taskMode) {
    case kActiveWindow:
      return SnapMode::ActiveWindow;
    case kFixedRegion:
      return SnapMode::Region;  // the desktop, cut below
    default:
      return SnapMode::WholeScreen;
  }
}

}  // namespace

std::optional<QString> TaskCapture::capture(const tasks::CaptureParams& params) {
  // Only whole-screen tasks read a screen choice from where, and text that does not parse gives 0.
  const int screenChoice = params.mode == kWholeScreen ? params.where.trimmed().toInt() : 0;
  Grab grab = m_parts.source.grabForTask(grabModeOf(params.mode), screenChoice, params.cursor);
  QImage image = std::move(grab.image);
  if (params.mode == kFixedRegion) {
    // The region is in screen pixels; the grab starts at the desktop box's corner.
    const std::optional<QRect> region = parseRegionText(params.where);
    // E.g. region (100,50 200x100) with a grab area starting at (-1920,0) becomes (2020,50) in the
    // image, then is clipped to it; no region gives an empty rectangle.
    const QRect inImage = region ? region->translated(-grab.area.topLeft()).intersected(image.rect()) : QRect();
    if (inImage.isEmpty()) return std::nullopt;
    image = image.copy(inImage);
  }
  if (image.isNull()) return std::nullopt;

  if (params.sound && QFileInfo::exists(m_parts.soundWav)) m_parts.sound.play(m_parts.soundWav);
  m_parts.marker.markForTask(image, markFlagsFromInt(params.marks));

  constexpr bool kNoDialog = false;
  const SaveResult saved =
      m_parts.saver.saveCaptureToFile(nullptr, image, kNoDialog, /*isTask=*/true, params.format + 1);
  if (!saved.saved) return std::nullopt;
  // The history entry is added only when a store exists and the task's history flag accepts this
  // path.
  if (m_parts.history && HistoryRecording::recordsTaskCapture(params.history, saved.path))
    m_parts.history->addHistoryEntry(saved.path);
  return saved.path;
}

}  // namespace pictoly
