#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace pictoly {

class ImageOpener;
class Launcher;
class Messenger;
class Settings;

// Pictures opened by the user: the open command, a file named on the command line (or by a second
// start), files dropped on the main window or the history page, and entries handed to the paint program.
class ImageOpening final : public QObject {
  Q_OBJECT
 public:
  ImageOpening(ImageOpener& opener, Settings& settings, Messenger& messenger, Launcher& launcher,
               QObject* parent = nullptr);

  // The open dialog's owner.
  void setDialogOwner(QWidget* owner) { m_dialogOwner = owner; }
  // The picture the editor shows: the last one opened.
  const QString& editorFileName() const { return m_editorFileName; }
  // Where an opened picture is shown.
  void setEditor(std::function<void(const QImage& picture, const QString& path)> show) {
    m_showInEditor = std::move(show);
  }

 public slots:
  void openImage();
  // A command line naming a picture (a start or a second start hands it over).
  void oleOpen(const QString& commandLine);
  // Each picture replaces the one before it; the last one that loads stays open.
  void openDroppedFiles(const QList<QUrl>& urls);
  void openInPaint(const QString& path);
  // A history entry to edit: in the editor, or in the paint program when it does not decode.
  void editFile(const QString& path);

 private:
  // A FIFO, a device or a socket named like a picture.
  void tellNotARegularFile(const QString& path);
  void showOpenedImage(const QImage& image, const QString& path);

  ImageOpener& m_opener;
  Settings& m_settings;
  Messenger& m_messenger;
  Launcher& m_launcher;
  QPointer<QWidget> m_dialogOwner;
  QString m_editorFileName;
  std::function<void(const QImage&, const QString&)> m_showInEditor;
};

}  // namespace pictoly
