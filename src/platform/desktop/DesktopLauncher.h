/*
 * The launcher for the running desktop session; each method hands the request to Qt and reports
 * whether it was taken.
 */
#pragma once

#include "platform/Launcher.h"

namespace pictoly {

class DesktopLauncher final : public Launcher {
 public:
  bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
  bool startProgramWatched(const QString& program, const QStringList& arguments, std::function<void()> onExit) override;
  bool openUrl(const QUrl& url) override;
};

}  // namespace pictoly
