/*
 * Joins the arguments with spaces, so "/D:" "My App" becomes "/d: my app" and the name "my app".
 */
#include "updater/UpdateCommandLine.h"

#include "updater/PlainFileName.h"

namespace pictoly {

UpdateCommand parseUpdateCommandLine(const QStringList& arguments) {
  const QString line = arguments.join(u' ').toLower().trimmed();
  const QString prefix = QStringLiteral("/d:");
  UpdateCommand command;
  // "/d:" alone stays a version check.
  if (!line.startsWith(prefix) || line.size() == prefix.size()) return command;
  command.kind = UpdateCommand::Kind::AppDownload;
  command.appName = plainFileName(line.mid(prefix.size()));
  return command;
}

}  // namespace pictoly
