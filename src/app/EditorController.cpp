/*
 * Runs at most one editor session at a time: open() always builds a fresh Session, while
 * openFile() reuses a live one. The constructor registers the command handlers once and builds the
 * helper command objects. These reach the live session only through lambdas, so they act on
 * nothing while no editor is open. start() wires the window, view and document signals to
 * showState/showPanes and attaches the selection and text commands. closeNow() detaches them,
 * records the capture and stores the window's place, then parks the session in m_ending so it is
 * destroyed on a later pass of the event loop.
 */
#include "app/EditorController.h"

#include "actions/ActionRegistry.h"
#include "app/EditorImageCommands.h"
#include "app/EditorRedactionCommands.h"
#include "app/EditorSelectionCommands.h"
#include "app/EditorStamps.h"
#include "app/EditorTextCommands.h"
#include "core/Clock.h"
#include "core/ColorChooser.h"
#include "core/Messenger.h"
#include "editor/EditorDocument.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorOpening.h"
#include "editor/EditorStatusText.h"
#include "editor/ScaleItems.h"
#include "editor/tools/DrawingBar.h"
#include "editor/tools/SelectTool.h"
#include "editor/tools/TextTool.h"
#include "editor/tools/ToolOptions.h"
#include "editor/tools/ToolPictures.h"
#include "editor/tools/ToolRegistry.h"
#include "editor/window/BigFrm.h"
#include "editor/window/EditorCommandStates.h"
#include "editor/window/EditorStatusBar.h"
#include "editor/window/EditorToolBar.h"
#include "editor/window/EditorView.h"
#include "output/DropRules.h"
#include "settings/Settings.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

namespace pictoly {

// One open editor: its document, its window and the tool in use.
struct EditorController::Session : PendingObjectCommitter {
  // Members are built in declaration order. The document comes before the output and the view,
  // which both take it, and the view comes before the context, which takes its tool canvas. The
  // context's random source draws from Qt's global generator.
  Session(const Parts& parts, EditorOutputHost& host)
      : output(document, parts.outputs, parts.saver, parts.settings, parts.messenger, host),
        options(parts.settings),
        window(parts.settings, parts.actions),
        view(new EditorView(document)),
        context{view->toolCanvas(), options, parts.timers,
                [] { return QRandomGenerator::global()->generateDouble(); }} {}

  // Declared first, so it is destroyed last, after the output, window, view and tool that refer to
  // it.
  EditorDocument document;
  EditorOutput output;
  ToolOptions options;
  std::unique_ptr<EditorStamps> stamps;  // outlives the window's stamp panel and the tool
  BigFrm window;
  EditorView* view;  // owned by the window
  ToolContext context;
  DrawingBar* bar = nullptr;  // owned by the window
  // Declared after the window, so the tool is destroyed before the window and its view.
  std::unique_ptr<EditorTool> tool;
  MainWindowState mainWindow;
  // Set by closeNow before any teardown, so re-entered closes and onScreen() treat the session as
  // gone.
  bool closing = false;

  // What the tool in use keeps floating is the document's pending object.
  bool hasPendingObject() const override { return tool && tool->hasPendingObject(); }
  void commitPendingObject() override {
    if (tool) tool->commitPendingObject();
  }
};

EditorController::EditorController(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts)) {
  // Handlers are registered before any session exists; each one checks m_session when it runs.
  connectCommands();
  m_imageCommands = std::make_unique<EditorImageCommands>(
      EditorImageCommands::Parts{m_parts.actions, m_parts.settings, m_parts.messenger, m_parts.colours, m_parts.ask,
                                 m_parts.actions.gate()},
      [this] {
        // With no editor open, the Target is empty. EditorImageCommands then leaves the document
        // alone and writes chosen colours straight to the settings.
        return m_session ? EditorImageCommands::Target{&m_session->document, &m_session->options, &m_session->window}
                         : EditorImageCommands::Target{};
      });
  m_redaction = std::make_unique<EditorRedactionCommands>(
      EditorRedactionCommands::Parts{m_parts.actions, m_parts.settings, m_parts.actions.gate(),
                                     [this] { return document(); }, [this] { return window(); }});
  m_selection = std::make_unique<EditorSelectionCommands>(
      EditorSelectionCommands::Parts{m_parts.actions, m_parts.clipboard, m_parts.messenger, m_parts.opener,
                                     m_parts.settings.context().screenshotDir},
      [this] { showState(); });
  // m_systemClock is declared before m_text, so the clock the text commands hold by reference
  // outlives them.
  if (!m_parts.clock) m_systemClock = std::make_unique<SystemClock>();
  m_text = std::make_unique<EditorTextCommands>(
      EditorTextCommands::Parts{m_parts.settings, m_parts.timers, m_parts.clock ? *m_parts.clock : *m_systemClock,
                                m_parts.ask, m_parts.settings.context().appDir + QStringLiteral("UsedText.dat")});
  connect(m_text.get(), &EditorTextCommands::dialogOnScreenChanged, this, &EditorController::onScreenChanged);
}

EditorController::~EditorController() {
  // Nothing is published from a controller that is going.
  m_text->disconnect(this);
  m_text->detach();
  m_selection->detach();
}

bool EditorController::isOpen() const {
  return m_session != nullptr;
}

BigFrm* EditorController::window() const {
  return m_session ? &m_session->window : nullptr;
}

EditorDocument* EditorController::document() const {
  return m_session ? &m_session->document : nullptr;
}

EditorView* EditorController::view() const {
  return m_session ? m_session->view : nullptr;
}

void EditorController::open(const QImage& capture, const MainWindowState& saved) {
  // Always starts over: any open editor is closed first, through closeNow's recording, and the new
  // capture replaces it.
  close();
  start(saved);
  m_session->document.openPreview(capture);
  m_session->window.setFileMode(false);
  showState();
  emit opened();
}

void EditorController::openFile(const QImage& picture, const QString& path, const MainWindowState& saved) {
  // A null picture leaves any open editor as it is and emits nothing.
  if (picture.isNull()) return;
  // Unlike open(), an open editor is kept. Its pending object is committed before the file
  // replaces its picture.
  if (!m_session) start(saved);
  m_session->document.commitPendingObject();
  m_session->document.openFile(picture, path);
  m_session->window.setFileMode(true);
  showState();
  emit opened();
}

void EditorController::start(const MainWindowState& saved) {
  EditorOutputHost& host = *this;
  // The controller is the output's host, so Finish and Save can hide or close this editor and
  // raise the main window for dialogs.
  m_session = std::make_unique<Session>(m_parts, host);
  Session& s = *m_session;
  s.mainWindow = saved;
  s.window.setCanvas(s.view);
  // Both filters feed eventFilter, which turns moves, resizes, shows and hides into
  // onScreenChanged.
  s.window.installEventFilter(this);
  s.view->installEventFilter(this);
  s.view->setGrid(m_parts.settings.boolValue(keys::Grid));
  // The grid follows later changes of the setting; the check covers a change that arrives while no
  // session is live.
  m_parts.settings.onChange(keys::Grid, s.view, [this] {
    if (m_session) m_session->view->setGrid(m_parts.settings.boolValue(keys::Grid));
  });
  s.window.toolbar().setFinishTip(finishTooltip(m_parts.settings.intValue(keys::OutMode)));
  s.window.setKeyContext([this] {
    const Session& session = *m_session;
    return EditorKeyContext{session.document.isFileMode(), session.document.isSel(),
                            session.tool && session.tool->strokeActive()};
  });
  // The colour chooser gets the editor window as its owner while a session exists.
  s.bar = new DrawingBar(s.options, [this](const QColor& current) {
    return m_parts.colours.choose(m_session ? &m_session->window : nullptr, current);
  });
  s.window.setDrawingBar(s.bar);
  s.stamps = std::make_unique<EditorStamps>(
      EditorStamps::Parts{m_parts.settings, m_parts.settings.context().appDir, m_parts.folders,
                          [this] { return window(); }, [this] { return m_session ? m_session->tool.get() : nullptr; }});
  // The stamp source and the text commands go into the context before the first tool is made,
  // because makeTool receives this context.
  s.context.stamps = &s.stamps->source();
  s.context.textEditing = m_text.get();
  s.bar->setStampPanel(s.stamps->makePanel());
  connect(s.bar, &DrawingBar::toolChosen, this, &EditorController::selectTool);
  s.document.setPendingObjectCommitter(&s);
  // The first tool is chosen before the selection commands attach, so currentSelectTool() can
  // already find a SelectTool.
  selectTool(ToolId::Select);
  m_selection->attach({s.document, *s.view, s.options, &s.window,
                       [this] {
                         selectTool(ToolId::Select);
                         return currentSelectTool();
                       },
                       [this] { return currentSelectTool(); },
                       [this] { return m_session && m_session->tool && m_session->tool->strokeActive(); }});
  m_text->attach({&s.window, *s.view, s.document, *m_selection,
                  [this] { return m_session ? dynamic_cast<TextTool*>(m_session->tool.get()) : nullptr; }});
  connect(s.view, &EditorView::selectionMenuRequested, m_selection.get(), &EditorSelectionCommands::showMenu);
  connect(s.view, &EditorView::strokeChanged, this, &EditorController::showState);
  connect(&s.document, &EditorDocument::historyChanged, this, &EditorController::showState);
  connect(&s.document, &EditorDocument::sizeChanged, this, &EditorController::showState);
  connect(&s.document, &EditorDocument::selectionChanged, this, &EditorController::showState);
  connect(&s.document, &EditorDocument::captionChanged, this,
          [this] { m_session->window.setWindowTitle(m_session->document.caption()); });
  // A pointer move or a zoom changes only their panes, not the commands.
  connect(s.view, &EditorView::pointerMoved, this, &EditorController::showPanes);
  // The pointer follows what lies under it (a floating stamp moves with the four-way pointer); queued,
  // so the tool has seen the move first.
  connect(
      s.view, &EditorView::pointerMoved, this,
      [this] {
        if (m_session && m_session->tool) m_session->view->setCursor(toolCursor(m_session->tool->cursor()));
      },
      Qt::QueuedConnection);
  connect(s.view, &EditorView::zoomChanged, this, &EditorController::showPanes);
  connect(&s.window, &BigFrm::scrollKey, s.view, &EditorView::scrollByKey);
  connect(&s.window, &BigFrm::zoomKey, s.view, [view = s.view](bool in) { in ? view->zoomIn() : view->zoomOut(); });
  connect(&s.window, &BigFrm::closing, this, &EditorController::closeNow);
  connect(&s.window, &BigFrm::filesDropped, this, [this](const QStringList& paths) {
    // The window enters file mode only when openDroppedFiles reports that it opened something.
    if (m_session && editoropening::openDroppedFiles(m_session->document, m_parts.opener, paths))
      m_session->window.setFileMode(true);
  });
  connect(&s.window, &BigFrm::textDropped, this, [this](const QString& text) {
    // Only text that linkFromDroppedText reads as a link is passed on, and only when an openLink
    // handler was given.
    if (const std::optional<QUrl> link = linkFromDroppedText(text); link && m_parts.openLink) m_parts.openLink(*link);
  });
  // Where the last editor was, maximised as it was closed.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const editorgeometry::Placement place =
      editorgeometry::readPlacement(m_parts.settings, screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
  // The normal geometry is set before showing, so a maximised window returns to it when restored.
  s.window.setGeometry(place.normal);
  if (place.maximised) {
    s.window.showMaximized();
  } else {
    s.window.show();
  }
  // The main window is hidden only after the editor is on screen.
  m_parts.host.hideMainWindow();
}

bool EditorController::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      emit onScreenChanged();
      break;
    default:
      break;
  }
  // Events are only observed here; the base class decides whether they are filtered.
  return QObject::eventFilter(watched, event);
}

std::optional<ProgramState::EditorOnScreen> EditorController::onScreen() const {
  // The closing check keeps a session inside closeNow from being reported, even before its window
  // is hidden.
  if (!m_session || m_session->closing || !m_session->window.isVisible()) return std::nullopt;
  const Session& s = *m_session;
  const auto centre = [&s](int tool) -> std::optional<QPoint> {
    // Tool buttons are found by the object name FlatBtn followed by their number; a missing or
    // hidden button yields nothing.
    const QWidget* button = s.window.findChild<QWidget*>(QStringLiteral("FlatBtn%1").arg(tool));
    if (!button || !button->isVisible()) return std::nullopt;
    return button->mapToGlobal(button->rect().center());
  };
  ProgramState::EditorOnScreen place;
  place.canvas = s.view->mapToGlobal(QPoint(0, 0));
  const std::optional<QPoint> first = centre(0);
  const std::optional<QPoint> right = centre(1);
  const std::optional<QPoint> below = centre(2);
  // The tool grid is reported only when all three buttons are visible. Example: button 0 at
  // (100,200), button 1 at (130,200) and button 2 at (100,230) give firstTool (100,200) and
  // toolStep (30,30).
  if (first && right && below) {
    place.firstTool = *first;
    place.toolStep = QPoint(right->x() - first->x(), below->y() - first->y());
  }
  place.textDialog = m_text->dialogOnScreen();
  // The text length is read only while the text dialog is on screen.
  if (place.textDialog) place.textChars = m_text->boxTextLength();
  return place;
}

void EditorController::selectTool(ToolId tool) {
  if (!m_session) return;
  Session& s = *m_session;
  // Committing before the text dialog closes and the tool is swapped keeps what the old tool left
  // floating in the picture.
  s.document.commitPendingObject();
  // An empty text box goes with its tool, and so does its dialog.
  m_text->closeTextDialog();
  // The view is cleared first, so it never points at the old tool while makeTool's result replaces
  // and destroys it.
  s.view->setTool(nullptr);
  s.tool = makeTool(tool, s.context);
  // Any selection is dropped on each tool change, so the new tool starts without a frame.
  s.document.removeSelection();
  s.view->setTool(s.tool.get());
  s.view->QWidget::setToolTip(QString());
  s.bar->setCurrentTool(tool);
  s.view->setFocus();
  if (tool == ToolId::Stamp) s.stamps->toolChosen();
  showState();
}

SelectTool* EditorController::currentSelectTool() const {
  return m_session ? dynamic_cast<SelectTool*>(m_session->tool.get()) : nullptr;
}

void EditorController::connectCommands() {
  ActionRegistry& actions = m_parts.actions;
  // Wraps a document command so it runs only while a session exists, and passes it that session's
  // document.
  const auto withDocument = [this](auto fn) {
    return [this, fn] {
      if (m_session) fn(m_session->document);
    };
  };
  actions.setHandler(ActionId::Undo, withDocument([](EditorDocument& d) { d.undo(); }));
  actions.setHandler(ActionId::Redo, withDocument([](EditorDocument& d) { d.redo(); }));
  actions.setHandler(ActionId::Restore, withDocument([](EditorDocument& d) { d.restore(); }));
  // One handler per scale choice, 0 to 5. Each commits the floating object, then resizes the
  // picture to scaledSize of its current size for that choice's item.
  for (int i = 0; i < 6; ++i) {
    const int item = scaleItemOfChoice(i);
    actions.setHandler(scaleAction(i), withDocument([item](EditorDocument& d) {
                         d.commitPendingObject();
                         const QSize size = scaledSize(d.size(), item);
                         d.resizePic(size.width(), size.height());
                       }));
  }
  // The same guard for the output's member-function commands, which are called on the live
  // session's EditorOutput.
  const auto withOutput = [this](void (EditorOutput::*command)()) {
    return [this, command] {
      if (m_session) (m_session->output.*command)();
    };
  };
  actions.setHandler(ActionId::EditorFinish, withOutput(&EditorOutput::finish));
  actions.setHandler(ActionId::EditorSave, withOutput(&EditorOutput::save));
  actions.setHandler(ActionId::EditorSaveAs, withOutput(&EditorOutput::saveAs));
  actions.setHandler(ActionId::EditorCopyToClipboard, withOutput(&EditorOutput::copyToClipboard));
  actions.setHandler(ActionId::EditorSendToPaint, withOutput(&EditorOutput::sendToPaint));
  // Cancel closes without delivering anything; closeNow still calls recordOnClose.
  actions.setHandler(ActionId::EditorCancel, [this] { close(); });
  actions.setHandler(ActionId::EditorOpen, [this] {
    if (!m_session) return;
    // File mode is set only when openWithDialog reports that a picture was opened.
    if (editoropening::openWithDialog(m_session->document, m_parts.opener, &m_session->window))
      m_session->window.setFileMode(true);
  });
  actions.setHandler(ActionId::EditorPrint, [this] { printQuestion(); });
  actions.setHandler(ActionId::EditorPageSetup, [this] {
    // Page setup only shows the printing-unavailable message, and only while an editor is open.
    if (m_session)
      m_parts.messenger.show(MessageIcon::Information, QStringLiteral("页面设置"), editorPrintingUnavailableText());
  });
}

// The commands' states and the status panes, after each change of the document.
void EditorController::showState() {
  if (!m_session) return;
  const Session& s = *m_session;
  const EditorDocument& d = s.document;
  EditorCommandState state;
  state.historyIndex = d.history().histIdx();
  state.redoLimit = d.history().redoLimit();
  state.pendingObject = d.hasPendingObject();
  state.frameShown = d.isSel();
  // Both tool flags are false while no tool is set.
  state.dragging = s.tool && s.tool->strokeActive();
  state.floatingObject = s.tool && s.tool->hasFloatingObject();  // an empty text box too
  state.scaleItems = enableScaleItems(d.size());
  state.clipboardHasImage = m_selection->clipboardHasImage();
  showCommandStates(m_parts.actions, state);
  showPanes();
}

void EditorController::showPanes() {
  if (!m_session) return;
  const Session& s = *m_session;
  const EditorDocument& d = s.document;
  EditorStatusBar& status = s.window.statusBar();
  status.setPane(0, sizePaneText(d.size()));
  PointerPaneState pane;
  pane.imageSize = d.size();
  pane.pointer = s.view->pointerOnImage();
  if (d.isSel()) pane.frame = d.frame();
  // The frame is passed only while a selection exists.
  status.setPane(1, pointerPaneText(pane));
  status.setPane(2, zoomPaneText(s.view->viewport().zoomPercent()));
}

void EditorController::printQuestion() {
  if (!m_session) return;
  // Declining leaves the floating object where it is; only on yes is it committed before the
  // message.
  if (!m_parts.ask(QStringLiteral("打印"), QStringLiteral("准备开始打印，是否继续？"))) return;
  m_session->document.commitPendingObject();
  m_parts.messenger.show(MessageIcon::Information, QStringLiteral("打印"), editorPrintingUnavailableText());
}

void EditorController::hideEditor() {
  if (m_session) m_session->window.hide();
}

void EditorController::closeEditor() {
  close();
}

void EditorController::raiseMainWindowForDialog() {
  // The host is told whether the main window was visible when this editor opened.
  if (m_session) m_parts.host.raiseForDialog(m_session->mainWindow.visible);
}

QWidget* EditorController::dialogOwner() {
  return window();
}

void EditorController::close() {
  if (!m_session) return;
  // If the close event has already run closeNow, m_session is null by now and the direct call is
  // skipped.
  m_session->window.close();  // closeNow runs from its close event
  if (m_session) closeNow();
}

void EditorController::closeNow() {
  // The closing flag stops re-entry from signals raised during teardown.
  if (!m_session || m_session->closing) return;
  m_session->closing = true;
  Session& s = *m_session;
  m_text->detach();
  m_selection->detach();
  // The capture is recorded before the window's place is stored and the window hidden.
  s.output.recordOnClose();
  editorgeometry::storeOnClose(m_parts.settings, s.window.isMaximized(), s.window.isMinimized(),
                               s.window.normalGeometry());
  s.window.hide();
  emit onScreenChanged();
  // Copied now, because m_session is moved out two lines below.
  const MainWindowState mainWindow = s.mainWindow;
  // The window may be inside its own close event: it goes once that has returned.
  m_ending = std::move(m_session);
  QMetaObject::invokeMethod(
      this, [this] { m_ending.reset(); }, Qt::QueuedConnection);
  // With no captureInProgress callback the main window is always restored; with one, only when it
  // returns false.
  if (!m_parts.captureInProgress || !m_parts.captureInProgress()) m_parts.host.restoreMainWindow(mainWindow);
  emit closed();
}

}  // namespace pictoly
