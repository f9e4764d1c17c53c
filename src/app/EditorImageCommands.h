#pragma once

#include <QColor>
#include <QObject>
#include <functional>

class QWidget;

namespace pictoly {

class ActionRegistry;
class BusyGate;
class ColorChooser;
class EditorDocument;
class Messenger;
class SettingValues;
class ToolOptions;

// The Image menu's transforms and the outline on the open editor: turns, mirrors, grey, invert, free
// rotation, picture and canvas size and the outline with their dialogs. Each commits the floating
// object first and makes one undo state; a turn or a new canvas removes the selection and starts the
// view at the top-left corner.
class EditorImageCommands final : public QObject {
  Q_OBJECT
 public:
  // What the commands work on; all null while no editor is open.
  struct Target {
    EditorDocument* document = nullptr;
    ToolOptions* options = nullptr;  // the editor's colours
    QWidget* window = nullptr;       // the dialogs' owner
  };
  struct Parts {
    ActionRegistry& actions;
    SettingValues& settings;
    Messenger& messenger;
    ColorChooser& colours;
    // A Yes/No question (title, text), true for Yes.
    std::function<bool(const QString&, const QString&)> ask;
    BusyGate& gate;
  };
  EditorImageCommands(Parts parts, std::function<Target()> target, QObject* parent = nullptr);

 private:
  void rotateFree();
  void resizeImage();
  void resizeCanvas();
  void outline();
  // The editor's swatch, its tooltip and its setting follow.
  void setEditorColour(bool foreground, const QColor& colour);

  Parts m_parts;
  std::function<Target()> m_target;
};

}  // namespace pictoly
