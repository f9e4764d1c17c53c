#pragma once

#include "editor/EditorDocument.h"
#include "editor/tools/StampSource.h"

#include <functional>
#include <memory>

class QWidget;

namespace pictoly {

class EditorTool;
class FileDialogs;
class SettingValues;
class StampLibrary;
class StampPanel;

// The stamps of one open editor: the library read at its start and the panel of the stamp tool. The
// floating stamp itself is the stamp tool's pending object.
class EditorStamps final {
 public:
  struct Parts {
    SettingValues& settings;
    QString appDir;
    FileDialogs* dialogs;  // the folder dialog; none: the folder button does nothing
    std::function<QWidget*()> dialogOwner;
    std::function<EditorTool*()> currentTool;
  };
  explicit EditorStamps(Parts parts);
  ~EditorStamps();

  StampLibrary& library() { return *m_library; }
  // What the stamp tool places.
  StampSource& source();
  // The panel for the drawing bar, which owns it.
  QWidget* makePanel();
  // The stamp tool became current: the first stamp of the list is chosen and the list takes the focus.
  void toolChosen();

 private:
  Parts m_parts;
  std::unique_ptr<StampLibrary> m_library;
  StampPanel* m_panel = nullptr;
};

}  // namespace pictoly
