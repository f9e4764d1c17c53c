#pragma once

#include "editor/tools/SelectionFrame.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace pictoly {

class ActionRegistry;
class Clipboard;
class EditorDocument;
class EditorView;
class ImageOpener;
class Messenger;
class SelectMenu;
class SelectTool;
class ToolOptions;

// The commands on the editor's selection: select all, copy, cut, clear (erase), crop, paste from the
// clipboard or a file as a floating picture, and the selection's pop-up menu. Shaped copies carry the
// key colour and marker that make them paste back transparent outside their shape.
class EditorSelectionCommands final : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    ActionRegistry& actions;
    Clipboard& clipboard;
    Messenger& messenger;
    ImageOpener& opener;
    // Where paste from file starts the first time (made when missing).
    QString captureFolder;
  };
  // What one open editor lends the commands.
  struct Editor {
    EditorDocument& document;
    EditorView& view;
    ToolOptions& options;
    QWidget* window;
    // Chooses the selection tool and gives it.
    std::function<SelectTool*()> chooseSelectTool;
    // The current tool when it is the selection tool.
    std::function<SelectTool*()> selectTool;
    // A frame is being drawn, moved or resized.
    std::function<bool()> dragging;
  };

  // `clipboardChanged` runs when the clipboard comes to hold a picture or stops holding one.
  EditorSelectionCommands(Parts parts, std::function<void()> clipboardChanged, QObject* parent = nullptr);
  ~EditorSelectionCommands() override;

  // The editor opened: the last copy and its key colour start afresh.
  void attach(const Editor& editor);
  void detach();

  bool clipboardHasImage() const { return m_clipboardHasImage; }
  // The pop-up menu at `globalPos`, its items enabled by the selection's state.
  void showMenu(QPoint globalPos);
  SelectMenu* menu() const;

  void selectAll();
  // Gives false when the clipboard refused the copy (the user is told).
  bool copy();
  void cut();
  void erase();
  void crop();
  void paste();
  void pasteFromFile();

 private:
  // The shown frame, clipped to the image, after the floating picture is merged; nothing without one.
  std::optional<SelectionFrame> frameForCommand();
  void floatPicture(const QImage& picture);
  int backColour() const;

  Parts m_parts;
  std::function<void()> m_clipboardChanged;
  std::optional<Editor> m_editor;
  QPointer<SelectMenu> m_menu;  // owned by the editor window
  bool m_clipboardHasImage = false;
  // The last shaped copy's key colour, and the picture last put on the clipboard.
  int m_key = 0;
  QImage m_lastCopy;
  bool m_lastCopyShaped = false;
  QString m_pasteFolder;
};

}  // namespace pictoly
