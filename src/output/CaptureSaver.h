#pragma once

#include "core/AppPaths.h"
#include "output/SaveFormat.h"

#include <QObject>
#include <QString>
#include <optional>

class QImage;
class QWidget;

namespace pictoly {

class FileDialogs;
struct FileDialogRequest;
class FileNamer;
class Messenger;
class Settings;
enum class TiffDepth;

// What a save did.
struct SaveResult {
  bool saved = false;
  QString path;           // the file written
  QString lastSavedPath;  // `path`, unless its name marks an unsaved capture ("未保存截图_...")
};

// Where a capture goes: the path, the format it is written in, and the name the namer made for it.
struct ChosenPath {
  QString path;
  SaveFormat format = SaveFormat::Png;
  QString generatedName;
};

// Writes captures and edited images to files: chooses folder and name, asks the user when wanted,
// encodes, tells the user about failures and remembers folder and format for the next save.
class CaptureSaver final : public QObject {
  Q_OBJECT
 public:
  CaptureSaver(Settings& settings, FileNamer& namer, FileDialogs& dialogs, Messenger& messenger, AppPaths paths,
               QObject* parent = nullptr);

  // The capture saver. `ask`: show the name dialog (IsConfirmFileName; never for tasks). A task saves
  // into the scheduled-capture folder in `taskSaveType` (1 BMP .. 5 TIF, the task's format + 1);
  // otherwise the format is SaveType. A cancelled dialog saves nothing and says nothing; a failed
  // write shows the failure message.
  SaveResult saveCaptureToFile(QWidget* owner, const QImage& image, bool ask, bool isTask, int taskSaveType);

  // The editor's save (silent: to `currentPath` as it is) and save-as (the dialog, starting in SaveDir1).
  SaveResult saveImageAs(QWidget* owner, const QImage& image, bool silent, const QString& currentPath);

  // The path a capture would be written to; nothing when the user cancelled the dialog.
  std::optional<ChosenPath> chooseOutputPath(QWidget* owner, bool ask, bool isTask, SaveFormat format);

  // A free BMP path in the save folder for the Paint hand-off, and that file written.
  QString choosePaintPath();
  std::optional<QString> writePaintFile(const QImage& image);

 signals:
  // A save changed SaveDir and SaveType: the storage page and the tray show them again.
  void storageSettingsChanged();

 private:
  // The save dialog's answer as it will be written; an existing file only when the user agreed to replace it.
  std::optional<SavePath> askFinalPath(FileDialogRequest request);
  bool write(const QImage& image, const QString& path, const QString& extension, const QString& letters,
             TiffDepth tiffDepth);
  void afterSaving(const ChosenPath& chosen);

  Settings& m_settings;
  FileNamer& m_namer;
  FileDialogs& m_dialogs;
  Messenger& m_messenger;
  AppPaths m_paths;
};

// "无法将图像保存为 PNG 格式，" + the system's reason (may be empty) + "。"
QString saveFailureText(const QString& formatLetters, const QString& reason);

}  // namespace pictoly
