/*
 * A test launcher that keeps every request in public lists, which tests read back.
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
    // Tests set startSucceeds to false to make starts fail; the request is recorded either way.
    return startSucceeds;
  }
  bool openUrl(const QUrl& url) override {
    opened.append(url);
    // Opening always succeeds.
    return true;
  }

  QList<Started> started;
  QList<QUrl> opened;
  bool startSucceeds = true;
};

}  // namespace pictoly
