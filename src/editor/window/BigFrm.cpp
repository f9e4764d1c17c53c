/*
 * Builds the editor window from the registry's commands and places its parts by hand. The menu bar
 * sits at the top. Below it, layOutEditor splits the rest among the toolbar, drawing bar, canvas
 * and status bar. relayout reruns on a resize, a view-setting change, a file-mode switch and when
 * the canvas is attached. The window filters the key presses of the canvas and drawing bar, so
 * handleKey sees them first. handleKey turns a key into a registry command or a scroll or zoom
 * signal. Drops of local files or text are reported as signals.
 */
#include "editor/window/BigFrm.h"

#include "actions/ActionRegistry.h"
#include "editor/EditorGeometry.h"
#include "editor/window/EditorCommandStates.h"
#include "editor/window/EditorLayout.h"
#include "editor/window/EditorStatusBar.h"
#include "editor/window/EditorToolBar.h"
#include "settings/SettingValues.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>

namespace pictoly {

BigFrm::BigFrm(SettingValues& settings, ActionRegistry& actions, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(settings), m_actions(actions) {
  setObjectName(QStringLiteral("BigFrm"));
  // Closing only hides the window and the object stays valid for whoever holds it, which is why
  // the closing signal exists.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAcceptDrops(true);
  m_menuBar = new QMenuBar(this);
  // The menus must exist before the toolbar, which takes the submenus for its drop-down buttons
  // and its context menu.
  m_menus = buildEditorMenus(*m_menuBar, actions);
  m_toolbar = new EditorToolBar(actions, m_menus, this);
  m_status = new EditorStatusBar(this);
  setMinimumSize(editorgeometry::minimumPixels());
  // The toolbar, text-label, drawing-bar and status-bar settings are applied again whenever one of
  // them changes, with this window as the callback's context.
  m_settings.onChange({keys::toolbar, keys::TxtLbl, keys::Plotbar, keys::statusbar}, this,
                      [this] { showViewSettings(); });
  // Runs only after the menu bar, toolbar and status bar exist, because it ends in relayout, which
  // reads all three.
  setFileMode(false);
  showViewSettings();
}

BigFrm::~BigFrm() = default;

void BigFrm::setCanvas(QWidget* canvas) {
  m_canvas = canvas;
  // The window becomes the canvas's Qt parent, so the canvas is deleted with it.
  canvas->setParent(this);
  // Key presses sent to the canvas pass through eventFilter first, so editor keys act even while
  // the canvas has focus.
  canvas->installEventFilter(this);
  canvas->setFocus();
  relayout();
}

void BigFrm::setDrawingBar(QWidget* drawingBar) {
  m_drawingBar = drawingBar;
  drawingBar->setParent(this);
  drawingBar->installEventFilter(this);
  // The drawing bar did not exist when the settings were first applied, so its visibility is
  // applied now.
  showViewSettings();
}

void BigFrm::setKeyContext(std::function<EditorKeyContext()> context) {
  m_keyContext = std::move(context);
}

void BigFrm::setFileMode(bool fileMode) {
  m_fileMode = fileMode;
  showEditorMode(m_actions, fileMode);
  m_toolbar->setFileMode(fileMode);
  relayout();
}

QRect BigFrm::canvasArea() const {
  // Empty until setCanvas is called.
  return m_canvas ? m_canvas->geometry() : QRect();
}

void BigFrm::showViewSettings() {
  const bool toolbar = m_settings.boolValue(keys::toolbar);
  m_toolbar->setVisible(toolbar);
  m_toolbar->setTextLabels(m_settings.boolValue(keys::TxtLbl));
  // The labels can be switched only while the toolbar shows.
  m_actions.action(ActionId::ViewTextLabels)->setEnabled(toolbar);
  if (m_drawingBar) m_drawingBar->setVisible(m_settings.boolValue(keys::Plotbar));
  m_status->setVisible(m_settings.boolValue(keys::statusbar));
  relayout();
}

void BigFrm::relayout() {
  // isVisibleTo(this) below asks whether a part would show once the window shows, so the layout is
  // right even before the window is on screen.
  const int menuHeight = m_menuBar->sizeHint().height();
  m_menuBar->setGeometry(0, 0, width(), menuHeight);
  EditorLayoutInput input;
  input.client = QSize(width(), height() - menuHeight);
  input.toolbarHeight = m_toolbar->isVisibleTo(this) ? m_toolbar->sizeHint().height() : 0;
  input.drawingBar = m_drawingBar && m_drawingBar->isVisibleTo(this);
  input.statusHeight = m_status->isVisibleTo(this) ? m_status->sizeHint().height() : 0;
  const EditorLayout layout = layOutEditor(input);
  // layOutEditor works in client coordinates. Every rectangle is shifted down by the menu height;
  // for example, with a 22-pixel menu bar the toolbar's (0,0) becomes (0,22).
  const QPoint below(0, menuHeight);
  m_toolbar->setGeometry(layout.toolbar.translated(below));
  if (m_drawingBar) m_drawingBar->setGeometry(layout.drawingBar.translated(below));
  if (m_canvas) m_canvas->setGeometry(layout.canvas.translated(below));
  m_status->setGeometry(layout.statusBar.translated(below));
}

void BigFrm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void BigFrm::dragEnterEvent(QDragEnterEvent* event) {
  // Anything without URLs or text is refused, so the cursor shows no drop is possible.
  if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void BigFrm::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // A copy, so the source keeps what was dragged.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  QStringList files;
  // Only local files count. If every URL is remote but text came along, the text is reported
  // instead.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.append(url.toLocalFile());
  if (!files.isEmpty()) {
    emit filesDropped(files);
  } else if (data->hasText()) {
    emit textDropped(data->text());
  }
}

void BigFrm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closing();
}

bool BigFrm::handleKey(QKeyEvent* event) {
  // The fallback context takes the window's file mode, with no frame shown and no drag.
  const EditorKeyContext context = m_keyContext ? m_keyContext() : EditorKeyContext{m_fileMode, false, false};
  const EditorKeyAction action = editorKeyAction(event->key(), event->modifiers(), context);
  // editorKeyAction sets at most one of command, scroll and zoom.
  if (action.command) m_actions.trigger(*action.command);
  if (action.scroll) emit scrollKey(*action.scroll);
  if (action.zoomIn) emit zoomKey(*action.zoomIn);
  return action.handled();
}

bool BigFrm::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the key, so the watched control never gets an editor key. Other events
  // pass through unchanged.
  if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

void BigFrm::keyPressEvent(QKeyEvent* event) {
  // Keys pressed while the window itself has focus take the same path; unmatched keys go to the
  // base class.
  if (!handleKey(event)) QWidget::keyPressEvent(event);
}

}  // namespace pictoly
