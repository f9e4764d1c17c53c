#pragma once

#include <QByteArray>
#include <QPoint>
#include <functional>
#include <map>
#include <optional>

namespace pictoly {

// What the running instance is doing, published as one line of ASCII for other clients, so that
// they can wait for a step instead of for a time (the end-to-end tests do):
// "<phase> captures=<n> codes=<n> click=<pending|none> inputs=<n> pointer=<x>,<y>", where the phase
// is starting, idle, capturing, selector or selector-grabbed (the selector holds keyboard and
// pointer), captures counts ended captures (output, abandoned or cancelled), codes the hand-off
// codes received, click whether a tray click waits for a possible double click, and inputs the
// input events the selector has handled, the last one with the pointer at `pointer` (screen pixels).
// While the editor is shown, " editor=<x>,<y> tools=<x>,<y>,<dx>,<dy>" follows: the screen pixel of
// the canvas's top-left corner, the centre of the first tool button and the step to the next column
// and row of tool buttons; while the text dialog shows, " textdialog=<x>,<y>" follows, the centre of its
// text field, and " textchars=<n>", the length of the box's text (UTF-16 units, a line break counting two), so
// typing can be followed key by key. Once a web capture's browser runs, " browser=<port> web=<page|none>" follows: its
// debugging port and whether the pointing phase (phase web-pointing) outlines a page.
// Once the scheduled tasks are loaded, " tasks=<n> runs=<n>" follows: the tasks in the list and
// the task actions run since start. Then " tasksaved=<n>" once the task list was saved n times, and
// " <name>=<x>,<y>" for each control a feature shows on the screen (the centre, screen pixels), in name
// order.
class ProgramState {
 public:
  enum class Phase { Starting, Idle, Capturing, Selector, SelectorGrabbed, WebPointing };
  // Where the editor's canvas and drawing tools are on the screen.
  struct EditorOnScreen {
    QPoint canvas;
    QPoint firstTool;
    QPoint toolStep;
    std::optional<QPoint> textDialog;
    int textChars = 0;
    friend bool operator==(const EditorOnScreen&, const EditorOnScreen&) = default;
  };
  using Publisher = std::function<void(const QByteArray& text)>;

  // Publishes the starting state at once, then every change.
  explicit ProgramState(Publisher publish);

  Phase phase() const { return m_phase; }
  QByteArray text() const;

  // The start-up steps are done: a starting program is idle from here.
  void startupDone();
  void setPhase(Phase phase);
  // A capture ended: idle again (once started) and one more in the count.
  void captureEnded();
  void codeReceived();
  void setClickPending(bool pending);
  void selectorInput(QPoint pointer);
  void setEditor(const std::optional<EditorOnScreen>& editor);
  void setTaskCount(int tasks);
  void taskRan();
  void taskListSaved();
  // Where control `name` is shown; nothing when it is not.
  void setPlace(const QByteArray& name, const std::optional<QPoint>& centre);
  void setWebBrowser(int debuggingPort, bool pageOutlined);

 private:
  void publish();
  QByteArray editorText() const;
  QByteArray webText() const;
  QByteArray tasksText() const;
  QByteArray placesText() const;

  Publisher m_publish;
  Phase m_phase = Phase::Starting;
  bool m_started = false;
  int m_captures = 0;
  int m_codes = 0;
  bool m_clickPending = false;
  int m_inputs = 0;
  QPoint m_pointer;
  std::optional<EditorOnScreen> m_editor;
  std::optional<int> m_tasks;  // none until the task list is loaded
  int m_taskRuns = 0;
  int m_taskSaves = 0;
  std::map<QByteArray, QPoint> m_places;
  int m_browserPort = 0;
  bool m_webPage = false;
  QByteArray m_published;
};

}  // namespace pictoly
