#pragma once

#include "editor/UsedTexts.h"
#include "editor/tools/TextEditing.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace pictoly {

class Clock;
class EditorDocument;
class EditorSelectionCommands;
class EditorView;
class FrmTextTools;
class SettingValues;
class TextMenu;
class TextTool;
class TimerSource;

// The text tool's surroundings in the editor: the dialog "编辑文字" on the tool's box (one at a time),
// the text pop-up menu with its commands, and the used texts of the run, saved to "UsedText.dat".
class EditorTextCommands final : public QObject, public TextEditing {
  Q_OBJECT
 public:
  struct Parts {
    SettingValues& settings;
    TimerSource& timers;
    const Clock& clock;
    // A yes/no question, "No" preselected: true for yes.
    std::function<bool(const QString& title, const QString& text)> ask;
    QString usedTextPath;
  };
  // What one open editor lends the commands.
  struct Editor {
    QWidget* window;
    EditorView& view;
    EditorDocument& document;
    EditorSelectionCommands& selection;
    // The current tool when it is the text tool.
    std::function<TextTool*()> tool;
  };

  explicit EditorTextCommands(Parts parts, QObject* parent = nullptr);
  ~EditorTextCommands() override;

  // At start-up: the installed fonts and the used texts.
  void load();
  void attach(const Editor& editor);
  // The editor goes: so does its dialog.
  void detach();

  void openTextDialog() override;
  void closeTextDialog() override;
  void showTextMenu() override;
  void textCommitted(const QString& rawText) override;

  FrmTextTools* dialog() const;
  // The editor's current tool when it is the text tool.
  TextTool* tool() const;
  TextMenu* menu() const;
  const QStringList& usedTexts() const { return m_usedTexts.entries(); }
  // The centre of the shown dialog's text field on the screen.
  std::optional<QPoint> dialogOnScreen() const;
  // The length of the text box's text, 0 without a box.
  int boxTextLength() const;

  // The text menu's commands: the text is rendered first, then the box's area is copied or cleared.
  void copyBox();
  void eraseBox();

 signals:
  // The dialog appeared, moved or went away, or its text changed.
  void dialogOnScreenChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeDialog();
  void dialogClosedByUser(bool emptyText);
  void deleteUsedText(const QString& entry);
  void clearUsedTexts();
  // The box's rectangle, once its text is rendered; nothing without one.
  std::optional<QRect> commitForCommand();

  Parts m_parts;
  UsedTexts m_usedTexts;
  QStringList m_fonts;
  bool m_fontsLoaded = false;
  std::optional<Editor> m_editor;
  QPointer<FrmTextTools> m_dialog;
  QPointer<TextMenu> m_menu;  // owned by the editor window
};

}  // namespace pictoly
