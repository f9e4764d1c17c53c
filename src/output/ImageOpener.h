#pragma once

#include <QImage>
#include <QString>
#include <optional>

class QWidget;

namespace pictoly {

class FileDialogs;
class Settings;

// A file opened for editing: the picture (null when the file could not be decoded; the caller then
// offers another editor) and its path.
struct OpenedImage {
  QImage image;
  QString path;
};

// The open-image command: the open dialog in OpenDir1, then the picture loaded on white.
class ImageOpener {
 public:
  ImageOpener(Settings& settings, FileDialogs& dialogs) : m_settings(settings), m_dialogs(dialogs) {}

  // Nothing when the user cancelled.
  std::optional<OpenedImage> openImage(QWidget* owner);
  // Loads a file for editing and remembers its folder in OpenDir1 (not for unsaved captures).
  OpenedImage openFile(const QString& path);

 private:
  Settings& m_settings;
  FileDialogs& m_dialogs;
};

}  // namespace pictoly
