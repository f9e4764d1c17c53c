#include "app/DesktopCaptureOutputs.h"

#include "app/BusyGate.h"
#include "history/HistoryRecording.h"
#include "output/CaptureSaver.h"
#include "platform/Clipboard.h"
#include "platform/Launcher.h"
#include "platform/PaintProgram.h"
#include "platform/SoundPlayer.h"

#include <QFile>
#include <QTimer>
#include <QUrl>

namespace pictoly {
namespace {

// The tray's capture entry stays closed this long after a hand-off to the paint program.
constexpr int kPaintHandOffMs = 1000;

}  // namespace

DesktopCaptureOutputs::DesktopCaptureOutputs(Parts parts, QObject* parent) : QObject(parent), m_parts(parts) {}

DesktopCaptureOutputs::~DesktopCaptureOutputs() {
  for (const QString& path : m_paintFiles) QFile::remove(path);
}

std::optional<QString> DesktopCaptureOutputs::saveToFile(const QImage& image, bool askForName) {
  const SaveResult result = m_parts.saver.saveCaptureToFile(m_owner, image, askForName, false, 0);
  if (result.lastSavedPath.isEmpty()) return std::nullopt;
  return result.lastSavedPath;
}

void DesktopCaptureOutputs::copyToClipboard(const QImage& image) {
  m_parts.clipboard.setImage(image);
}

void DesktopCaptureOutputs::sendToPaint(const QImage& image) {
  const std::optional<QString> path = m_parts.saver.writePaintFile(image);
  if (!path) return;
  // Linux paint programs may take longer than a second to read the file: it goes when the program
  // ends (or when this program does), not after a fixed second.
  m_paintFiles.append(*path);
  const QString program = findPaintProgram();
  const QString file = *path;
  const bool started = program.isEmpty() ? m_parts.launcher.openUrl(QUrl::fromLocalFile(file))
                                         : m_parts.launcher.startProgramWatched(program, {file}, [this, file] {
                                             QFile::remove(file);
                                             m_paintFiles.removeAll(file);
                                           });
  if (!started) {
    QFile::remove(file);
    m_paintFiles.removeAll(file);
  }
  m_parts.gate.hold();
  QTimer::singleShot(kPaintHandOffMs, this, [this] { m_parts.gate.release(); });
}

void DesktopCaptureOutputs::print(const QImage&) {
  // Printing arrives with the print page; until then the printer output delivers nothing.
}

void DesktopCaptureOutputs::playSound(const QString& path) {
  m_parts.sound.play(path);
}

void DesktopCaptureOutputs::recordInHistory(const std::optional<QString>& savedPath, const QImage& image) {
  if (m_history) HistoryRecording::recordFileOutput(*m_history, m_histRecType(), savedPath.value_or(QString()), image);
}

}  // namespace pictoly
