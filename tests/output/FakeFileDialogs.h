#pragma once

#include "core/FileDialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace pictoly {

// Records every dialog and answers as told; by default the save dialog accepts its proposal, an
// existing file is replaced and the others are cancelled.
class FakeFileDialogs final : public FileDialogs {
 public:
  using Answer = std::function<std::optional<QString>(const FileDialogRequest&)>;

  std::optional<QString> askSavePath(const FileDialogRequest& request) override {
    saveRequests.append(request);
    return answerSave(request);
  }
  std::optional<QString> askOpenPath(const FileDialogRequest& request) override {
    openRequests.append(request);
    return answerOpen(request);
  }
  std::optional<QString> askFolder(QWidget*, const QString& title, const QString& current) override {
    folderRequests.append({title, current});
    return folderAnswer;
  }

  bool confirmReplace(QWidget*, const QString& path) override {
    replaceQuestions.append(path);
    return replaceAnswer;
  }

  // Answers every save dialog with `path`, or cancels it.
  void answerSaveWith(std::optional<QString> path) {
    answerSave = [path](const FileDialogRequest&) { return path; };
  }

  Answer answerSave = [](const FileDialogRequest& request) { return std::optional<QString>(request.proposedPath); };
  Answer answerOpen = [](const FileDialogRequest&) { return std::optional<QString>(); };
  std::optional<QString> folderAnswer;
  QList<FileDialogRequest> saveRequests;
  QList<FileDialogRequest> openRequests;
  QList<std::pair<QString, QString>> folderRequests;  // title, current folder
  bool replaceAnswer = true;
  QStringList replaceQuestions;  // the files confirmReplace was asked about
};

}  // namespace pictoly
