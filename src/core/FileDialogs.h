#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace pictoly {

// One open or save dialog: what it shows and where it starts.
struct FileDialogRequest {
  QWidget* owner = nullptr;
  QString title;
  QStringList filters;     // Qt filter strings, "desc (*.a *.b)"
  int selectedFilter = 0;  // index into `filters`
  QString folder;          // the folder shown first
  QString proposedPath;    // save dialogs: the proposed file, with the selected filter's extension
  QString defaultSuffix;   // added to a typed name without extension; empty: nothing is added
};

// The system's file and folder dialogs. A save dialog does not confirm overwriting: the name typed is not
// always the name written (".bmp" is added to a bare name), so the saver asks confirmReplace about the
// final one. Every dialog keeps the capture triggers closed while it is open. Nothing means cancelled.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<QString> askSavePath(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> askOpenPath(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> askFolder(QWidget* owner, const QString& title, const QString& current) = 0;
  // "<name> 已存在。要替换它吗？" about an existing file; true to replace it.
  virtual bool confirmReplace(QWidget* owner, const QString& path) = 0;
};

// The question confirmReplace asks, with the file's name.
QString replaceQuestionTitle();
QString replaceQuestionText(const QString& path);

}  // namespace pictoly
