/*
 * Decides the program folder from the environment and the executable's location, derives every
 * data path from it, and seeds it with shipped sounds and stamps. programFolderInputs gathers the
 * process's facts once; chooseProgramFolder and programFolderToPin decide from those inputs alone
 * and read nothing else. forFolder builds every path from the chosen folder, and
 * installShippedFiles then fills that folder.
 */
#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pictoly {
namespace {

// Every folder path here ends with '/', so file names can be appended directly; an empty folder
// becomes "/".
QString withSlash(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

// Copies the folder tree `from` into `to` (folders ending with '/').
void copyTree(const QString& from, const QString& to) {
  // Copies get rw-r--r-- whatever mode the source had; a copy that fails, such as onto an existing
  // file that QFile::copy will not overwrite, keeps its own permissions.
  QDir().mkpath(to);
  const QDir source(from);
  for (const QString& name : source.entryList(QDir::Files))
    if (QFile::copy(from + name, to + name))
      QFile::setPermissions(to + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  // Recurses into each subfolder, as deep as the shipped tree goes.
  for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    copyTree(from + name + u'/', to + name + u'/');
}

}  // namespace

ProgramFolderInputs programFolderInputs(const QString& executableFolder) {
  ProgramFolderInputs inputs;
  inputs.pictolyHome = qEnvironmentVariable("PICTOLY_HOME");
  inputs.executableFolder = executableFolder;
  inputs.executableFolderWritable = QFileInfo(executableFolder).isWritable();
  inputs.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
  inputs.homeFolder = QDir::homePath();
  return inputs;
}

QString chooseProgramFolder(const ProgramFolderInputs& inputs) {
  // PICTOLY_HOME wins even over a writable executable folder; a relative value is resolved against
  // the current folder, so "data" run from /opt gives /opt/data/.
  if (!inputs.pictolyHome.isEmpty()) return withSlash(QDir(inputs.pictolyHome).absolutePath());
  if (inputs.executableFolderWritable && !inputs.executableFolder.isEmpty()) return withSlash(inputs.executableFolder);
  // With neither PICTOLY_HOME nor a writable executable folder, home /home/u and no XDG_DATA_HOME
  // give /home/u/.local/share/Pictoly/.
  const QString dataHome =
      inputs.xdgDataHome.isEmpty() ? withSlash(inputs.homeFolder) + QStringLiteral(".local/share") : inputs.xdgDataHome;
  return withSlash(dataHome) + QStringLiteral("Pictoly/");
}

QString programFolderToPin(const ProgramFolderInputs& inputs) {
  // Uses the same portable test as chooseProgramFolder, so a non-empty result is exactly that
  // function's answer in its first two cases.
  const bool portable = inputs.executableFolderWritable && !inputs.executableFolder.isEmpty();
  return inputs.pictolyHome.isEmpty() && !portable ? QString() : chooseProgramFolder(inputs);
}

AppPaths AppPaths::forFolder(const QString& programFolder, const QString& updaterProgram) {
  AppPaths p;
  p.appDir = withSlash(programFolder);
  p.configIni = p.appDir + QStringLiteral("config.ini");
  p.verInfoIni = p.appDir + QStringLiteral("VerInfo.ini");
  // An explicit updater path is used as given, not placed under appDir.
  p.updaterExe = updaterProgram.isEmpty() ? p.appDir + QStringLiteral("PictolyUpdate") : updaterProgram;
  p.historyDat = p.appDir + QStringLiteral("History.dat");
  p.skinsDir = p.appDir + QStringLiteral("skins/");
  p.skinsCatalogue = p.skinsDir + QStringLiteral("skins.sc");
  p.skinDll = p.appDir + QStringLiteral("Skin.dll");
  p.screenshotDir = p.appDir + QStringLiteral("屏幕截图/");
  p.timedShotDir = p.screenshotDir + QStringLiteral("定时截图/");
  p.extEditShotDir = p.appDir + QStringLiteral("外接图片编辑器编辑截图/");
  p.unsavedDir = p.appDir + QStringLiteral("Unsaved/");
  p.soundWav = p.appDir + QStringLiteral("sound.wav");
  p.usedTextDat = p.appDir + QStringLiteral("UsedText.dat");
  p.stampsDir = p.appDir + QStringLiteral("Stamps/");
  p.promoDir = p.appDir + QStringLiteral("cpapp/");
  p.greyTempFile = p.appDir + QStringLiteral("temp.pty");
  p.registryIni = p.appDir + QStringLiteral("registry.ini");
  return p;
}

void installShippedFiles(const AppPaths& paths, const QString& shippedFolder) {
  // Running from the shipped folder itself needs no copying; cleanPath makes "x/" and "x" compare
  // equal.
  if (QDir::cleanPath(shippedFolder) == QDir::cleanPath(paths.appDir)) return;
  QDir().mkpath(paths.appDir);
  for (const char* name : {"sound.wav", "chime.wav"}) {
    const QString target = paths.appDir + QLatin1String(name);
    // An existing file, even one the user replaced, is left as it is.
    if (QFile::exists(target)) continue;
    const QString source = withSlash(shippedFolder) + QLatin1String(name);
    if (QFile::copy(source, target))
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  // The built-in stamps go in whole, once: a category the user removed later stays removed.
  const QString stamps = withSlash(shippedFolder) + QStringLiteral("Stamps/");
  // Checking the whole folder rather than each category is what keeps a removed category removed;
  // without a shipped Stamps/ folder nothing is copied.
  if (!QFileInfo::exists(paths.stampsDir) && QFileInfo(stamps).isDir()) copyTree(stamps, paths.stampsDir);
}

}  // namespace pictoly
