/*
 * Gives the editor's selection actions their handlers and keeps the state they share across calls.
 * attach must come first: without an attached editor every command returns early. copy, erase and
 * crop take their area from frameForCommand, which merges the floating picture and clips the frame
 * to the image. cut erases only after copy succeeds. A shaped copy records its key colour and the
 * picture itself, so that paste can recognise it coming back and key out everything outside the
 * shape.
 */
#include "app/EditorSelectionCommands.h"

#include "actions/ActionRegistry.h"
#include "core/Messenger.h"
#include "editor/EditorDocument.h"
#include "editor/SelectionPixels.h"
#include "editor/tools/SelectTool.h"
#include "editor/tools/StampPicture.h"
#include "editor/tools/ToolOptions.h"
#include "editor/window/EditorView.h"
#include "editor/window/SelectMenu.h"
#include "output/ImageOpener.h"
#include "output/SaveFolder.h"
#include "platform/Clipboard.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace pictoly {

namespace {

// A picture from the clipboard or a file as the document keeps pixels: transparent parts over white.
QImage opaque(const QImage& picture) {
  // Without alpha only the format is normalised. With alpha, drawing over a white fill turns
  // transparent pixels white.
  if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
  QImage flat(picture.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, picture);
  return flat;
}

bool keepsTransparency(const QString& path) {
  // The suffix is lowercased first, so "Logo.GIF" gives "gif" and matches, while "a.png" matches
  // nothing and its alpha is later flattened by opaque.
  const QString extension = QFileInfo(path).suffix().toLower();
  for (const char* kept : {"bmp", "dib", "gif", "ico", "icon", "cur", "wmf", "emf"})
    if (extension == QLatin1String(kept)) return true;
  return false;
}

}  // namespace

EditorSelectionCommands::EditorSelectionCommands(Parts parts, std::function<void()> clipboardChanged, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_clipboardChanged(std::move(clipboardChanged)) {
  ActionRegistry& actions = m_parts.actions;
  actions.setHandler(ActionId::SelectAll, [this] { selectAll(); });
  actions.setHandler(ActionId::CopySelection, [this] { copy(); });
  actions.setHandler(ActionId::CutSelection, [this] { cut(); });
  // Clear selection and erase image both run the same erase.
  actions.setHandler(ActionId::ClearSelection, [this] { erase(); });
  actions.setHandler(ActionId::EraseImage, [this] { erase(); });
  actions.setHandler(ActionId::Crop, [this] { crop(); });
  actions.setHandler(ActionId::Paste, [this] { paste(); });
  actions.setHandler(ActionId::PasteFromFile, [this] { pasteFromFile(); });
  // The starting state is read here so that the listener below reports only real changes.
  m_clipboardHasImage = m_parts.clipboard.hasImage();
  m_parts.clipboard.setChangeListener([this] {
    const bool has = m_parts.clipboard.hasImage();
    // The listener runs on every clipboard change, but the callback fires only when image presence
    // flips; for example, copying text over text calls nothing.
    if (has == m_clipboardHasImage) return;
    m_clipboardHasImage = has;
    if (m_clipboardChanged) m_clipboardChanged();
  });
}

EditorSelectionCommands::~EditorSelectionCommands() {
  // The listener captures this, so it is cleared before the object goes.
  m_parts.clipboard.setChangeListener({});
}

void EditorSelectionCommands::attach(const Editor& editor) {
  // The key and the last copy are reset so that a shaped copy made in an earlier editor is never
  // taken for this one's.
  m_editor.emplace(editor);
  m_key = 0;
  m_lastCopy = QImage();
  m_lastCopyShaped = false;
  // The QPointer is null when the old window has already taken its menu with it, so this delete
  // does nothing in that case.
  delete m_menu;
  m_menu = new SelectMenu(m_parts.actions, editor.window);
}

void EditorSelectionCommands::detach() {
  delete m_menu;
  m_editor.reset();
}

SelectMenu* EditorSelectionCommands::menu() const {
  return m_menu;
}

void EditorSelectionCommands::showMenu(QPoint globalPos) {
  if (!m_editor || !m_menu) return;
  SelectMenuState state;
  state.frameShown = m_editor->document.isSel();
  state.dragging = m_editor->dragging();
  const SelectTool* tool = m_editor->selectTool();
  state.pasteFloats = tool != nullptr && tool->pasteFloats();
  state.clipboardHasImage = m_clipboardHasImage;
  m_menu->setState(state);
  m_menu->popup(globalPos);
}

int EditorSelectionCommands::backColour() const {
  // m_editor is not checked here; every caller reaches this only after confirming an editor is
  // attached.
  return m_editor->options.backColor();
}

std::optional<SelectionFrame> EditorSelectionCommands::frameForCommand() {
  if (!m_editor || !m_editor->document.isSel()) return std::nullopt;
  EditorDocument& document = m_editor->document;
  // A floating picture is merged first; its frame is still where the command works.
  document.commitPendingObject();
  SelectionFrame frame = document.selection();
  // Clipping keeps the command inside the image; for example, a frame at (-10,-10) sized 50x50 on
  // a 100x100 image becomes (0,0) sized 40x40.
  frame.rect &= document.image().rect();
  if (frame.rect.isEmpty()) return std::nullopt;
  return frame;
}

void EditorSelectionCommands::selectAll() {
  if (!m_editor) return;
  EditorDocument& document = m_editor->document;
  document.commitPendingObject();
  m_editor->chooseSelectTool();
  document.setSelection(document.image().rect(), FrameShape::Rect);
}

bool EditorSelectionCommands::copy() {
  const std::optional<SelectionFrame> frame = frameForCommand();
  if (!frame) return false;
  m_lastCopyShaped = frame->shape != FrameShape::Rect;
  // A key is chosen only for shaped copies. A rectangular copy leaves the old key in place, but
  // with m_lastCopyShaped false, paste ignores it.
  if (m_lastCopyShaped) m_key = selectionpixels::keyColour(backColour());
  m_lastCopy = selectionpixels::copyOf(m_editor->document.image(), *frame, m_key);
  if (m_parts.clipboard.setImage(m_lastCopy)) return true;
  m_parts.messenger.show(MessageIcon::Error, QStringLiteral("错误"),
                         QStringLiteral("图像复制失败！由于内存不足等原因，未能打开剪贴板。"));
  return false;
}

void EditorSelectionCommands::cut() {
  // Nothing is erased that did not reach the clipboard.
  if (!copy()) return;
  erase();
  // erase leaves the frame shown, so cut removes it afterwards.
  m_editor->document.removeSelection();
}

void EditorSelectionCommands::erase() {
  const std::optional<SelectionFrame> frame = frameForCommand();
  if (!frame) return;
  EditorDocument& document = m_editor->document;
  document.commitPixels(frame->rect, selectionpixels::erased(document.image(), *frame, backColour()));
}

void EditorSelectionCommands::crop() {
  const std::optional<SelectionFrame> frame = frameForCommand();
  if (!frame) return;
  EditorDocument& document = m_editor->document;
  // The selection is removed and the view scrolled back, since the image now has the cropped size.
  document.replaceImage(selectionpixels::cropped(document.image(), *frame, backColour()));
  document.removeSelection();
  m_editor->view.scrollToOrigin();
}

void EditorSelectionCommands::paste() {
  if (!m_editor) return;
  const QImage picture = opaque(m_parts.clipboard.image());
  if (picture.isNull()) return;
  // Only this editor's own shaped copy, come back whole, pastes transparent outside its shape.
  const bool transparent =
      m_lastCopyShaped && picture.size() == m_lastCopy.size() && selectionpixels::carriesMarker(picture, m_key);
  floatPicture(transparent ? selectionpixels::keyedOut(picture, m_key) : picture);
}

void EditorSelectionCommands::pasteFromFile() {
  if (!m_editor) return;
  // The first time, the capture folder is created and used. After that, the folder of the last
  // file pasted is used.
  if (m_pasteFolder.isEmpty()) {
    QDir().mkpath(m_parts.captureFolder);
    m_pasteFolder = m_parts.captureFolder;
  }
  const std::optional<QString> path =
      m_parts.opener.askImagePath(m_editor->window, QStringLiteral("粘贴来源"), m_pasteFolder);
  if (!path) return;
  const QImage decoded = m_parts.opener.load(*path);
  // The editor is checked again because the file dialog runs its own event loop, during which
  // detach can reset it.
  if (decoded.isNull() || !m_editor) return;
  // The folder is remembered only after the file decoded.
  m_pasteFolder = folderOf(*path);
  // GIF transparency, icon masks and metafile backgrounds stay, read by the file's type as stamps are;
  // every other type floats as decoded over white.
  const QImage picture = keepsTransparency(*path) ? readPictureByType(*path) : opaque(decoded);
  if (!picture.isNull()) floatPicture(picture);
}

void EditorSelectionCommands::floatPicture(const QImage& picture) {
  EditorDocument& document = m_editor->document;
  document.commitPendingObject();
  SelectTool* tool = m_editor->chooseSelectTool();
  m_editor->view.scrollToOrigin();
  // A picture larger than the image makes the canvas grow first, in a state of its own.
  const QImage grown = selectionpixels::grownTo(document.image(), picture.size(), backColour());
  // The image is replaced only when its size changes, so a picture that fits adds no extra history
  // state.
  if (grown.size() != document.size()) document.replaceImage(grown);
  // Without a selection tool the canvas may still have grown, but nothing floats.
  if (tool) tool->startPaste(picture);
}

}  // namespace pictoly
