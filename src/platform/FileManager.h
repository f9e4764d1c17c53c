#pragma once

#include <QString>
#include <functional>

namespace pictoly {

// The desktop's file manager: show a file in its folder, show its properties window.
class FileManager {
 public:
  virtual ~FileManager() = default;
  // Opens the file's folder with the file selected, or just the folder when the desktop cannot select.
  virtual void showItem(const QString& path) = 0;
  // Asks the desktop for its properties window of the file; `done(false)` when it has none, so the
  // caller can show its own. `done` may run before this returns.
  virtual void showItemProperties(const QString& path, std::function<void(bool shown)> done) = 0;
};

}  // namespace pictoly
