#pragma once

#include <QString>

namespace pictoly {

class Launcher;
class Settings;

// Cuts characters from the end of a stored folder text until it ends with '/' (at most 1001 cuts).
QString cutToFolder(const QString& text);
// The folder of a file path: the text up to and including its last '/'.
QString folderOf(const QString& path);
// The file name of a path begins with the mark of a capture that was never saved.
bool isUnsavedCaptureName(const QString& path);

// The folder to save into for a stored folder text: the text cut to a folder, or `fallback` (created
// when missing) when that folder does not exist. `replaced` tells that the fallback was taken.
struct UsableFolder {
  QString folder;
  bool replaced = false;
};
UsableFolder usableFolder(const QString& stored, const QString& fallback);

// SaveDir made usable before a save; a vanished folder gives way to the capture folder, written back.
QString normaliseSaveDir(Settings& settings);

// Creates the folder when missing and opens it in the file manager.
bool openFolder(const QString& folder, Launcher& launcher);

}  // namespace pictoly
