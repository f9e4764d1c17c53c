#pragma once

#include "tasks/TaskRecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pictoly {

class Launcher;
class SoundPlayer;

// A program and its arguments, started without a shell.
struct ProgramCall {
  QString program;
  QStringList arguments;
  friend bool operator==(const ProgramCall&, const ProgramCall&) = default;
};

// The desktop's command for the screen saver, monitor off, standby, shut down, restart and hibernate
// kinds (logind through systemctl: no question, as the task asks for none); nothing for other kinds.
std::optional<ProgramCall> systemCommandOf(const QString& kind);

// Performs one task's action. Everything it starts goes through the launcher, so a recording
// launcher sees power actions instead of running them; whatever cannot start is ignored.
class TaskActions {
 public:
  struct Parts {
    Launcher& launcher;
    SoundPlayer& sound;
    std::function<void(const tasks::CaptureParams&)> capture;  // the scheduled capture
    QString programFolder;                                     // relative programs and sound files are found here
    QString searchPath;                                        // then programs along these ":"-separated folders
  };
  explicit TaskActions(Parts parts) : m_parts(std::move(parts)) {}

  void run(const TaskRecord& task);

 private:
  void runCommandLine(const QString& commandLine);
  void playSound(const QString& file);
  void openAddress(const QString& address);

  Parts m_parts;
};

}  // namespace pictoly
