#pragma once

#include "platform/Launcher.h"

#include <QJsonObject>
#include <QString>

namespace pictoly {

// Starts nothing: appends one line per request to a file (JSON objects, one per line), so end-to-end
// tests can see which programs, addresses and power actions would have been started. A watched program
// counts as ended at once.
class RecordingLauncher final : public Launcher {
 public:
  explicit RecordingLauncher(QString recordFile);

  bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
  bool startProgramWatched(const QString& program, const QStringList& arguments, std::function<void()> onExit) override;
  bool openUrl(const QUrl& url) override;

 private:
  bool record(const QJsonObject& request);

  QString m_recordFile;
};

}  // namespace pictoly
