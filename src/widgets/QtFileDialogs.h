#pragma once

#include "core/FileDialogs.h"

namespace pictoly {

class BusyGate;

// The file and folder dialogs as QFileDialog shows them, with the busy gate held while each is open.
class QtFileDialogs final : public FileDialogs {
 public:
  explicit QtFileDialogs(BusyGate& gate) : m_gate(gate) {}

  std::optional<QString> askSavePath(const FileDialogRequest& request) override;
  std::optional<QString> askOpenPath(const FileDialogRequest& request) override;
  std::optional<QString> askFolder(QWidget* owner, const QString& title, const QString& current) override;
  bool confirmReplace(QWidget* owner, const QString& path) override;

 private:
  BusyGate& m_gate;
};

}  // namespace pictoly
