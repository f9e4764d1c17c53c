/*
 * Builds the instance's one-line ASCII status from counters and optional sections, and republishes
 * it after each change. Every mutator updates its field and then calls publish. publish rebuilds
 * the whole text and hands it to the publisher only when it differs from the last text sent, so a
 * setter that changes nothing visible sends nothing. The editor, web, task and place sections
 * appear only once their data is set.
 */
#include "app/ProgramState.h"

namespace pictoly {
namespace {

// Returns "unknown" for a value outside the enum.
const char* phaseName(ProgramState::Phase phase) {
  switch (phase) {
    case ProgramState::Phase::Starting:
      return "starting";
    case ProgramState::Phase::Idle:
      return "idle";
    case ProgramState::Phase::Capturing:
      return "capturing";
    case ProgramState::Phase::Selector:
      return "selector";
    case ProgramState::Phase::SelectorGrabbed:
      return "selector-grabbed";
    case ProgramState::Phase::WebPointing:
      return "web-pointing";
  }
  return "unknown";
}

}  // namespace

ProgramState::ProgramState(Publisher publish) : m_publish(std::move(publish)) {
  // Qualified because the constructor's parameter `publish` hides the member function.
  this->publish();
}

QByteArray ProgramState::text() const {
  // The sections always follow this order, e.g. "idle captures=2 codes=0 click=none inputs=5
  // pointer=10,20" with nothing set after it.
  return QByteArray(phaseName(m_phase)) + " captures=" + QByteArray::number(m_captures) +
         " codes=" + QByteArray::number(m_codes) + " click=" + (m_clickPending ? "pending" : "none") +
         " inputs=" + QByteArray::number(m_inputs) + " pointer=" + QByteArray::number(m_pointer.x()) + ',' +
         QByteArray::number(m_pointer.y()) + editorText() + webText() + tasksText() + placesText();
}

QByteArray ProgramState::webText() const {
  // A port of 0 stands for no browser and hides the whole section.
  if (!m_browserPort) return {};
  return " browser=" + QByteArray::number(m_browserPort) + " web=" + (m_webPage ? "page" : "none");
}

QByteArray ProgramState::tasksText() const {
  // Only an unset count hides the section; a loaded empty list shows " tasks=0 runs=0".
  if (!m_tasks) return {};
  return " tasks=" + QByteArray::number(*m_tasks) + " runs=" + QByteArray::number(m_taskRuns);
}

QByteArray ProgramState::placesText() const {
  QByteArray text;
  if (m_taskSaves > 0) text += " tasksaved=" + QByteArray::number(m_taskSaves);
  // std::map iterates in byte order of the names, which gives the name order the text promises.
  for (const auto& [name, centre] : m_places)
    text += ' ' + name + '=' + QByteArray::number(centre.x()) + ',' + QByteArray::number(centre.y());
  return text;
}

void ProgramState::taskListSaved() {
  ++m_taskSaves;
  publish();
}

void ProgramState::setPlace(const QByteArray& name, const std::optional<QPoint>& centre) {
  if (centre) {
    m_places[name] = *centre;
  } else {
    // An absent centre removes the control's entry.
    m_places.erase(name);
  }
  publish();
}

QByteArray ProgramState::editorText() const {
  if (!m_editor) return {};
  const auto pair = [](QPoint p) { return QByteArray::number(p.x()) + ',' + QByteArray::number(p.y()); };
  // tools is written as x,y,dx,dy: the first button's centre followed by the step.
  QByteArray text =
      " editor=" + pair(m_editor->canvas) + " tools=" + pair(m_editor->firstTool) + ',' + pair(m_editor->toolStep);
  if (m_editor->textDialog)
    text += " textdialog=" + pair(*m_editor->textDialog) + " textchars=" + QByteArray::number(m_editor->textChars);
  return text;
}

void ProgramState::startupDone() {
  m_started = true;
  // A phase set during start-up, such as capturing, is kept; only Starting becomes Idle.
  if (m_phase == Phase::Starting) m_phase = Phase::Idle;
  publish();
}

void ProgramState::setPhase(Phase phase) {
  m_phase = phase;
  publish();
}

void ProgramState::captureEnded() {
  // A capture ending before start-up is done goes back to Starting, not Idle.
  m_phase = m_started ? Phase::Idle : Phase::Starting;
  ++m_captures;
  publish();
}

void ProgramState::codeReceived() {
  ++m_codes;
  publish();
}

void ProgramState::setClickPending(bool pending) {
  m_clickPending = pending;
  publish();
}

void ProgramState::selectorInput(QPoint pointer) {
  ++m_inputs;
  m_pointer = pointer;
  publish();
}

void ProgramState::setEditor(const std::optional<EditorOnScreen>& editor) {
  m_editor = editor;
  publish();
}

void ProgramState::setTaskCount(int tasks) {
  m_tasks = tasks;
  publish();
}

void ProgramState::taskRan() {
  ++m_taskRuns;
  publish();
}

void ProgramState::setWebBrowser(int debuggingPort, bool pageOutlined) {
  m_browserPort = debuggingPort;
  m_webPage = pageOutlined;
  publish();
}

void ProgramState::publish() {
  QByteArray now = text();
  // Identical text is skipped, so repeated setters send nothing.
  if (now == m_published) return;
  m_published = std::move(now);
  // The text is remembered even without a publisher.
  if (m_publish) m_publish(m_published);
}

}  // namespace pictoly
