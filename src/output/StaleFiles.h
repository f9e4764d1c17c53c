#pragma once

#include <QStringList>

namespace pictoly {

struct AppPaths;
class SettingValues;

// The folders images are written to (program folder, capture folders, Unsaved/, the save folders of the
// settings): where a write killed part-way leaves its hidden temporary file.
QStringList imageFolders(const AppPaths& paths, const SettingValues& settings);

// Removes the temporary files of killed writes from those folders, at start-up; the number removed.
int removeStalePartialFiles(const AppPaths& paths, const SettingValues& settings);

}  // namespace pictoly
