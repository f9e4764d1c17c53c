/*
 * Keeps the text tool's dialog, pop-up menu and used-text list for the attached editor. attach
 * first detaches the previous editor, then makes a menu owned by the new editor's window; detach,
 * which the destructor also runs, closes the dialog and deletes the menu. openTextDialog keeps at
 * most one FrmTextTools, passes its raw text and setting changes on to the current text tool, and
 * places it beside the tool's box. dialogOnScreenChanged is emitted from the dialog's signals, its
 * destruction and the event filter. copyBox and eraseBox render the box's text, then hand the box
 * to the selection commands as a temporary rectangular selection.
 */
#include "app/EditorTextCommands.h"

#include "app/EditorSelectionCommands.h"
#include "core/TimerSource.h"
#include "editor/EditorDocument.h"
#include "editor/TextDialogPlace.h"
#include "editor/dialogs/FrmTextTools.h"
#include "editor/tools/TextTool.h"
#include "editor/window/EditorView.h"
#include "editor/window/TextMenu.h"

#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <algorithm>

namespace pictoly {

EditorTextCommands::EditorTextCommands(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_usedTexts(m_parts.usedTextPath) {}

EditorTextCommands::~EditorTextCommands() {
  detach();
}

void EditorTextCommands::load() {
  m_fonts = QFontDatabase::families();
  // The font families are sorted once here and shared by every dialog made afterwards.
  std::sort(m_fonts.begin(), m_fonts.end());
  m_fontsLoaded = true;
  m_usedTexts.load();
}

void EditorTextCommands::attach(const Editor& editor) {
  // Detaching first means an earlier editor's dialog and menu never outlive the switch.
  detach();
  m_editor.emplace(editor);
  m_menu = new TextMenu(editor.window);
  connect(m_menu, &TextMenu::editRequested, this, &EditorTextCommands::openTextDialog);
  connect(m_menu, &TextMenu::copyRequested, this, &EditorTextCommands::copyBox);
  connect(m_menu, &TextMenu::eraseRequested, this, &EditorTextCommands::eraseBox);
}

void EditorTextCommands::detach() {
  closeTextDialog();
  delete m_menu;
  m_editor.reset();
}

FrmTextTools* EditorTextCommands::dialog() const {
  return m_dialog;
}

TextTool* EditorTextCommands::tool() const {
  return m_editor ? m_editor->tool() : nullptr;
}

TextMenu* EditorTextCommands::menu() const {
  return m_menu;
}

void EditorTextCommands::openTextDialog() {
  if (!m_editor) return;
  TextTool* current = tool();
  if (!current) return;
  // A dialog already open is brought forward instead of a second one being made.
  if (m_dialog) {
    m_dialog->raise();
    m_dialog->activateWindow();
    m_dialog->textField()->setFocus();
    return;
  }
  // If load was not called at start-up, the fonts and used texts are read on the first open.
  if (!m_fontsLoaded) load();
  m_dialog = new FrmTextTools({m_parts.settings, m_fonts, m_parts.timers, m_parts.clock}, m_editor->window);
  FrmTextTools* dialog = m_dialog;
  dialog->setRawText(current->rawText());
  dialog->setUsedTexts(m_usedTexts.entries());
  connect(dialog, &FrmTextTools::rawTextChanged, this, [this](const QString& raw) {
    if (TextTool* current = tool()) current->setRawText(raw);
    emit dialogOnScreenChanged();
  });
  connect(dialog, &FrmTextTools::textSettingsChanged, this, [this] {
    if (TextTool* current = tool()) current->textSettingsChanged();
  });
  connect(dialog, &FrmTextTools::deleteUsedTextRequested, this, &EditorTextCommands::deleteUsedText);
  connect(dialog, &FrmTextTools::clearUsedTextsRequested, this, &EditorTextCommands::clearUsedTexts);
  connect(dialog, &FrmTextTools::closedByUser, this, &EditorTextCommands::dialogClosedByUser);
  // This also covers a dialog deleted along with its parent window, which never passes through
  // closeTextDialog.
  connect(dialog, &QObject::destroyed, this, &EditorTextCommands::dialogOnScreenChanged);
  dialog->installEventFilter(this);
  dialog->adjustSize();
  placeDialog();
  dialog->show();
  // Placed again once shrunk, now that the window manager's frame is known too.
  m_parts.timers.singleShot(FrmTextTools::kShrinkDelayMs, dialog, [this] {
    if (m_dialog) placeDialog();
  });
}

void EditorTextCommands::placeDialog() {
  const EditorView& view = m_editor->view;
  const QRect canvasArea(view.mapToGlobal(QPoint(0, 0)), view.size());
  QRect box;
  if (const TextTool* current = tool(); current && current->hasBox()) {
    // The box goes from image to canvas coordinates, then to the screen. Without a box, an empty
    // rectangle is passed.
    const QRect onCanvas = view.viewport().imageToCanvas(current->box());
    box = QRect(view.mapToGlobal(onCanvas.topLeft()), onCanvas.size());
  }
  m_dialog->move(textDialogPlace(m_dialog->frameGeometry().size(), canvasArea, box));
}

void EditorTextCommands::closeTextDialog() {
  if (!m_dialog) return;
  // Closed by the tool: it has seen to its box already.
  FrmTextTools* dialog = m_dialog;
  m_dialog = nullptr;
  // Signals and the filter are removed before hiding, so the hide and the later deletion do not
  // reach these handlers again; one change is emitted explicitly below.
  dialog->disconnect(this);
  dialog->removeEventFilter(this);
  dialog->hide();
  dialog->deleteLater();
  emit dialogOnScreenChanged();
}

void EditorTextCommands::dialogClosedByUser(bool emptyText) {
  // The QPointer would clear only on destruction, so it is cleared at once here.
  m_dialog = nullptr;
  emit dialogOnScreenChanged();
  if (!emptyText) return;  // the box stays pending, to be edited again
  if (TextTool* current = tool()) current->dialogClosed();
}

void EditorTextCommands::showTextMenu() {
  if (m_menu) m_menu->popup(QCursor::pos());
}

void EditorTextCommands::textCommitted(const QString& rawText) {
  // The dialog's list is refreshed only while the dialog is open; otherwise it is set when the
  // next dialog opens.
  m_usedTexts.add(rawText);
  if (m_dialog) m_dialog->setUsedTexts(m_usedTexts.entries());
}

void EditorTextCommands::deleteUsedText(const QString& entry) {
  m_usedTexts.add(entry, true);
  if (m_dialog) m_dialog->setUsedTexts(m_usedTexts.entries());
}

void EditorTextCommands::clearUsedTexts() {
  if (!m_parts.ask(QStringLiteral("文字工具"), QStringLiteral("准备清空以前用过的文字列表，是否继续？"))) return;
  m_usedTexts.clear();
  if (m_dialog) m_dialog->setUsedTexts(m_usedTexts.entries());
}

std::optional<QRect> EditorTextCommands::commitForCommand() {
  if (!m_editor) return std::nullopt;
  TextTool* current = tool();
  if (!current) return std::nullopt;
  // The box is read before the commit, so the area is the rectangle the text was in even if
  // committing changes the tool's box.
  const QRect box = current->box();
  current->commitPendingObject();
  // For example, a 20x20 box at (90,90) on a 100x100 image leaves a 10x10 area.
  const QRect area = box & m_editor->document.image().rect();
  if (area.isEmpty()) return std::nullopt;
  return area;
}

void EditorTextCommands::copyBox() {
  const std::optional<QRect> area = commitForCommand();
  if (!area) return;
  EditorDocument& document = m_editor->document;
  // The temporary selection lets the selection commands' copy do the work, including the
  // shaped-copy bookkeeping, and it is removed straight afterwards.
  document.setSelection(*area, FrameShape::Rect);
  m_editor->selection.copy();
  document.removeSelection();
}

void EditorTextCommands::eraseBox() {
  const std::optional<QRect> area = commitForCommand();
  if (!area) return;
  EditorDocument& document = m_editor->document;
  document.setSelection(*area, FrameShape::Rect);
  m_editor->selection.erase();
  document.removeSelection();
}

std::optional<QPoint> EditorTextCommands::dialogOnScreen() const {
  // A hidden dialog counts as not on screen.
  if (!m_dialog || !m_dialog->isVisible()) return std::nullopt;
  const QPlainTextEdit* field = m_dialog->textField();
  return field->mapToGlobal(field->rect().center());
}

int EditorTextCommands::boxTextLength() const {
  const TextTool* current = tool();
  return current ? int(current->rawText().size()) : 0;
}

bool EditorTextCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_dialog) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        emit dialogOnScreenChanged();
        break;
      default:
        break;
    }
  }
  // The filter only watches; every event is passed on unchanged.
  return QObject::eventFilter(watched, event);
}

}  // namespace pictoly
