#pragma once

#include <QString>

namespace pictoly {

// Where the program folder is, decided once at start-up.
struct ProgramFolderInputs {
  QString pictolyHome;       // PICTOLY_HOME, empty when unset
  QString executableFolder;  // folder of the running executable
  bool executableFolderWritable = false;
  QString xdgDataHome;  // $XDG_DATA_HOME, empty when unset
  QString homeFolder;
};

// The inputs as this process finds them: its environment, the executable's folder and the home folder.
ProgramFolderInputs programFolderInputs(const QString& executableFolder);

// PICTOLY_HOME, else the executable's folder when writable (portable use), else the data folder.
// The result ends with '/'.
QString chooseProgramFolder(const ProgramFolderInputs& inputs);

// The program folder a later start (the autostart entry) must be told through PICTOLY_HOME, because
// it would not find it by itself in a login session: the one set by PICTOLY_HOME, or the portable
// folder. Empty for the data folder, which every start finds again.
QString programFolderToPin(const ProgramFolderInputs& inputs);

// Every data-file path, computed once from the program folder. Folders end with '/'.
struct AppPaths {
  QString appDir;
  QString configIni;
  QString verInfoIni;
  QString updaterExe;
  QString historyDat;
  QString skinsDir;
  QString skinsCatalogue;
  QString skinDll;
  QString screenshotDir;
  QString timedShotDir;
  QString extEditShotDir;
  QString unsavedDir;
  QString soundWav;
  QString usedTextDat;
  QString stampsDir;
  QString promoDir;
  QString greyTempFile;
  QString registryIni;
  QString pinnedHome;  // programFolderToPin(), set by the caller that knows the inputs

  // `updaterProgram` is the update program to use; empty means the one in the program folder.
  static AppPaths forFolder(const QString& programFolder, const QString& updaterProgram = {});
};

// Copies each shipped file (sound.wav, chime.wav) from `shippedFolder` into the program folder when it
// is missing there, and the built-in stamps ("Stamps/" with its categories) when the program folder has
// no "Stamps/" yet. Files already present are never overwritten.
void installShippedFiles(const AppPaths& paths, const QString& shippedFolder);

}  // namespace pictoly
