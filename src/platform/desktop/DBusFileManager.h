#pragma once

#include "platform/FileManager.h"

namespace pictoly {

class Launcher;

// org.freedesktop.FileManager1 on the session bus. Without a file manager service, showItem opens the
// folder through the launcher and showItemProperties reports that nothing was shown.
class DBusFileManager final : public FileManager {
 public:
  explicit DBusFileManager(Launcher& launcher) : m_launcher(launcher) {}
  void showItem(const QString& path) override;
  void showItemProperties(const QString& path, std::function<void(bool shown)> done) override;

 private:
  Launcher& m_launcher;
};

}  // namespace pictoly
