#pragma once

#include <QImage>
#include <QString>
#include <optional>

class QWidget;

namespace pictoly {

class FileDialogs;
class Messenger;
class Settings;

// A file opened for editing: the picture (null when the file could not be decoded; the caller then
// offers another editor) and its path.
struct OpenedImage {
  QImage image;
  QString path;
};

// The open-image command: the open dialog in OpenDir1, then the picture loaded on white. A picture too
// large to open is refused from its header with a message naming the limit.
class ImageOpener {
 public:
  ImageOpener(Settings& settings, FileDialogs& dialogs, Messenger& messenger)
      : m_settings(settings), m_dialogs(dialogs), m_messenger(messenger) {}

  // Nothing when the user cancelled.
  std::optional<OpenedImage> openImage(QWidget* owner);
  // The open dialog for pictures with `title`, starting in `folder`: the chosen path, nothing when cancelled.
  std::optional<QString> askImagePath(QWidget* owner, const QString& title, const QString& folder);
  // Loads a file for editing and remembers its folder in OpenDir1 (not for unsaved captures, nor when
  // nothing could be read).
  OpenedImage openFile(const QString& path);
  // The picture alone, on white; null when it could not be read or was too large (the user is told).
  QImage load(const QString& path);

 private:
  Settings& m_settings;
  FileDialogs& m_dialogs;
  Messenger& m_messenger;
};

}  // namespace pictoly
