#pragma once

#include "updater/UpdateServer.h"

#include <QString>

class QNetworkAccessManager;

namespace pictoly {

class Launcher;
class ProgramVersionReader;

// What the update program's windows work with.
struct UpdateContext {
  QString appDir;       // the program folder, ending with '/'
  QString configIni;    // config.ini, shared with the main program
  QString mainProgram;  // the main program, asked for its version
  UpdateServer server;
  QNetworkAccessManager& network;
  Launcher& launcher;
  ProgramVersionReader& versions;
};

}  // namespace pictoly
