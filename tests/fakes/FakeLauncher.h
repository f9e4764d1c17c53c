/*
 * Records each launch request instead of starting anything: both start calls append to started and
 * report startSucceeds, the watched one also keeps its exit callback, and openUrl logs the address
 * and always reports success.
 */
#pragma once

#include "platform/Launcher.h"

#include <QList>

namespace pictoly {

// Records what would have been started.
class FakeLauncher final : public Launcher {
 public:
  struct Started {
    QString program;
    QStringList arguments;
    QString workingFolder;
  };

  bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override {
    started.append({program, arguments, workingFolder});
    return startSucceeds;
  }
  bool startProgramWatched(const QString& program, const QStringList& arguments,
                           std::function<void()> onExit) override {
    // A watched start takes no working folder, so that field is left empty.
    started.append({program, arguments, {}});
    exitHandlers.append(std::move(onExit));
    return startSucceeds;
  }
  bool openUrl(const QUrl& url) override {
    opened.append(url);
    return true;
  }

  QList<Started> started;
  QList<QUrl> opened;
  QList<std::function<void()>> exitHandlers;  // run one to pretend that program ended
  bool startSucceeds = true;
};

}  // namespace pictoly
