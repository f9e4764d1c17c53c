#pragma once

#include "platform/Autostart.h"

namespace pictoly {

// The XDG autostart entry "<folder>/pictoly.desktop".
class XdgAutostart final : public Autostart {
 public:
  // `autostartFolder` is normally defaultFolder(); tests pass a folder of their own.
  explicit XdgAutostart(QString autostartFolder);
  // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that variable is unset or empty.
  static QString defaultFolder();

  QString entryPath() const;
  // The Exec value (as written in the file) that starts `programPath` with " /R".
  static QString execLine(const QString& programPath);

  bool enable(const QString& programPath) override;
  bool disable() override;
  bool isEnabled() const override;

 private:
  QString m_folder;
};

}  // namespace pictoly
