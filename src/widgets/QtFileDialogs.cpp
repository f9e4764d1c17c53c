/*
 * Shows Qt's file and folder dialogs for the FileDialogs interface, each with the busy gate held
 * until it closes. Saving and opening share one helper that builds a QFileDialog from the request
 * and differs only in accept mode and file mode. A cancelled dialog, or one with nothing selected,
 * gives no path.
 */
#include "widgets/QtFileDialogs.h"

#include "core/BusyGate.h"

#include <QFileDialog>
#include <QMessageBox>

namespace pictoly {
namespace {

std::optional<QString> run(const FileDialogRequest& request, QFileDialog::AcceptMode mode,
                           QFileDialog::FileMode files) {
  QFileDialog dialog(request.owner, request.title, request.folder);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(files);
  dialog.setNameFilters(request.filters);
  // An index outside the filter list, e.g. -1, leaves the dialog's own first filter selected.
  if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
    dialog.selectNameFilter(request.filters.at(request.selectedFilter));
  if (!request.proposedPath.isEmpty()) dialog.selectFile(request.proposedPath);
  dialog.setDefaultSuffix(request.defaultSuffix);
  // The dialog never asks about replacing a file; confirmReplace asks that as a separate step.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtFileDialogs::askSavePath(const FileDialogRequest& request) {
  const BusyGateHold hold(m_gate);
  return run(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

std::optional<QString> QtFileDialogs::askOpenPath(const FileDialogRequest& request) {
  const BusyGateHold hold(m_gate);
  return run(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

std::optional<QString> QtFileDialogs::askFolder(QWidget* owner, const QString& title, const QString& current) {
  const BusyGateHold hold(m_gate);
  // A cancelled folder dialog returns an empty string, turned into no choice here.
  const QString folder = QFileDialog::getExistingDirectory(owner, title, current);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

bool QtFileDialogs::confirmReplace(QWidget* owner, const QString& path) {
  const BusyGateHold hold(m_gate);
  // No is the default button, and any answer but Yes counts as no.
  return QMessageBox::warning(owner, replaceQuestionTitle(), replaceQuestionText(path),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace pictoly
