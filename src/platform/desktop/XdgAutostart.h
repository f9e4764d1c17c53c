#pragma once

#include "platform/Autostart.h"

namespace pictoly {

// The XDG autostart entry "<folder>/pictoly.desktop". A program folder that a plain start would not
// find again is handed over in PICTOLY_HOME, so the started copy reads the same settings.
class XdgAutostart final : public Autostart {
 public:
  // `autostartFolder` is normally defaultFolder(); tests pass a folder of their own. `programHome` is
  // the program folder to pass on, empty when none.
  explicit XdgAutostart(QString autostartFolder, QString programHome = {});
  // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that variable is unset or empty.
  static QString defaultFolder();

  QString entryPath() const;
  // The Exec value (as written in the file) that starts `programPath` with " /R", through
  // `env PICTOLY_HOME=<programHome>` when `programHome` is not empty.
  static QString execLine(const QString& programPath, const QString& programHome = {});

  bool enable(const QString& programPath) override;
  bool disable() override;
  bool isEnabled() const override;

 private:
  QString m_folder;
  QString m_programHome;
};

}  // namespace pictoly
