#pragma once

#include <QString>
#include <optional>

namespace pictoly {

// An image file named on the command line.
struct OpenRequest {
  QString path;
  QString folder;  // up to and including the last '/'
};

// The whole command line without its double quotes is one path; only image types the program reads
// are taken. Nothing for anything else (switches like "/R" included).
std::optional<OpenRequest> openRequestFromCommandLine(const QString& commandLine);

// The command line asks for a start in the tray: a word "/R" in any letter case.
bool asksForTrayStart(const QString& commandLine);

}  // namespace pictoly
