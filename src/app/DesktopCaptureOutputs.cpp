#include "app/DesktopCaptureOutputs.h"

#include "core/BusyGate.h"
#include "core/Messenger.h"
#include "core/ProductInfo.h"
#include "core/TimerSource.h"
#include "history/HistoryRecording.h"
#include "history/HistoryStore.h"
#include "output/CaptureSaver.h"
#include "output/PaintHandoffFiles.h"
#include "platform/Clipboard.h"
#include "platform/Launcher.h"
#include "platform/SoundPlayer.h"
#include "platform/desktop/PaintProgram.h"

#include <QUrl>

namespace pictoly {
namespace {

// The tray's capture entry stays closed this long after a hand-off to the paint program.
constexpr int kPaintHandOffMs = 1000;
// How long a file opened with the default image handler (no paint program installed) is kept.
constexpr int kDefaultHandlerGraceMs = 60000;

}  // namespace

DesktopCaptureOutputs::DesktopCaptureOutputs(Parts parts, QObject* parent) : QObject(parent), m_parts(parts) {}

DesktopCaptureOutputs::~DesktopCaptureOutputs() {
  m_parts.paintFiles.removeAllUnchanged();
}

std::optional<QString> DesktopCaptureOutputs::saveToFile(const QImage& image, bool askForName) {
  const SaveResult result = m_parts.saver.saveCaptureToFile(m_owner, image, askForName, false, 0);
  if (result.lastSavedPath.isEmpty()) return std::nullopt;
  return result.lastSavedPath;
}

bool DesktopCaptureOutputs::copyToClipboard(const QImage& image) {
  return m_parts.clipboard.setImage(image);
}

void DesktopCaptureOutputs::sendToPaint(const QImage& image) {
  const std::optional<QString> path = m_parts.saver.writePaintFile(image);
  if (!path) return;
  // Linux paint programs may take longer than a second to read the file: it goes when the program ends,
  // and only while nobody changed it. The default image handler's end cannot be seen: its file goes
  // after a grace period instead (and in any case at this program's exit or next start).
  PaintHandoffFiles& files = m_parts.paintFiles;
  files.add(*path);
  const QString program = findPaintProgram();
  const QString file = *path;
  const bool started = program.isEmpty() ? m_parts.launcher.openUrl(QUrl::fromLocalFile(file))
                                         : m_parts.launcher.startProgramWatched(
                                               program, {file}, [&files, file] { files.removeIfUnchanged(file); });
  if (!started) {
    files.removeIfUnchanged(file);
  } else if (program.isEmpty()) {
    m_parts.timers.singleShot(kDefaultHandlerGraceMs, this, [&files, file] { files.removeIfUnchanged(file); });
  }
  m_parts.gate.hold();
  m_parts.timers.singleShot(kPaintHandOffMs, this, [this] { m_parts.gate.release(); });
}

QString printingUnavailableText(const QString& keptPath) {
  if (keptPath.isEmpty()) return QStringLiteral("暂不支持打印，截图也未能保存。");
  return QStringLiteral("暂不支持打印。截图已保存为未保存截图：") + keptPath;
}

void DesktopCaptureOutputs::print(const QImage& image) {
  // Printing is not there yet: the capture is kept as an unsaved capture instead of being dropped, and
  // enters the history as unsaved captures do.
  const QString kept = m_history ? m_history->saveUnsavedCopy(image) : QString();
  if (!kept.isEmpty() && HistoryRecording::afterFileOutput(m_histRecType(), {}).needUnsavedCopy)
    m_history->addHistoryEntry(kept);
  m_parts.messenger.show(MessageIcon::Information, applicationName(), printingUnavailableText(kept));
}

void DesktopCaptureOutputs::playSound(const QString& path) {
  m_parts.sound.play(path);
}

void DesktopCaptureOutputs::recordInHistory(const std::optional<QString>& savedPath, const QImage& image) {
  if (m_history) HistoryRecording::recordFileOutput(*m_history, m_histRecType(), savedPath.value_or(QString()), image);
}

}  // namespace pictoly
