#include "platform/recording/RecordingLauncher.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace pictoly {

RecordingLauncher::RecordingLauncher(QString recordFile) : m_recordFile(std::move(recordFile)) {}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder) {
  return record({{QStringLiteral("start"), program},
                 {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                 {QStringLiteral("folder"), workingFolder}});
}

bool RecordingLauncher::startProgramWatched(const QString& program, const QStringList& arguments,
                                            std::function<void()> onExit) {
  if (!record(
          {{QStringLiteral("start"), program}, {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)}}))
    return false;
  // From the event loop, as a real program's end would arrive (a zero wait: no TimerSource needed).
  if (onExit) QTimer::singleShot(0, std::move(onExit));
  return true;
}

bool RecordingLauncher::openUrl(const QUrl& url) {
  return record({{QStringLiteral("open"), url.toString(QUrl::FullyEncoded)}});
}

// Appended and flushed per request: a test reads the file while the program runs.
bool RecordingLauncher::record(const QJsonObject& request) {
  QFile file(m_recordFile);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
  return file.write(line) == line.size() && file.flush();
}

}  // namespace pictoly
