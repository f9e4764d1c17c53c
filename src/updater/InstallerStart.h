#pragma once

#include <QString>

namespace pictoly {

class Launcher;

// Starts a downloaded, verified installer from its folder: a Debian package goes to the desktop's
// package installer (its default handler); anything else is made executable and run. False when it
// could not be started.
bool startInstaller(Launcher& launcher, const QString& path);

}  // namespace pictoly
