#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace pictoly {

// Every program, URL or power action is started through here, so tests record instead of run.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts a program with an argument vector (no shell); false when it cannot start.
  virtual bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
  // As startProgram, and `onExit` runs when the program has ended.
  virtual bool startProgramWatched(const QString& program, const QStringList& arguments,
                                   std::function<void()> onExit) = 0;
  // Opens a URL or file with the desktop's default handler.
  virtual bool openUrl(const QUrl& url) = 0;
};

}  // namespace pictoly
