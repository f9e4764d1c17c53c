#pragma once

#include <QString>
#include <QStringList>

namespace pictoly {

// What PictolyUpdate was started for. The command line is taken as one text, lower-cased and trimmed:
// "/d:" and at least one more character asks for an application download, anything else (nothing
// included) for the version check.
struct UpdateCommand {
  enum class Kind { VersionCheck, AppDownload };
  Kind kind = Kind::VersionCheck;
  QString appName;  // the description's name reduced to a plain file name; may be empty ("/d:..")
};

UpdateCommand parseUpdateCommandLine(const QStringList& arguments);

}  // namespace pictoly
