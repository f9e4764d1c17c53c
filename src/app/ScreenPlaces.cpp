/*
 * Tracks named widgets and writes each one's on-screen centre into the program state, or clears
 * the name when the widget is hidden or destroyed. The constructor watches each control and its
 * top-level window for show, hide, move and resize events, which fold into one deferred publish.
 * The destructor clears every name it was given.
 */
#include "app/ScreenPlaces.h"

#include <QEvent>
#include <QTimer>

#include "app/ProgramState.h"

namespace pictoly {

ScreenPlaces::ScreenPlaces(ProgramState& state, QList<std::pair<QByteArray, QWidget*>> controls, QObject* parent)
    : QObject(parent), m_state(state) {
  for (const auto& [name, control] : controls) {
    m_controls.append({name, control});
    control->installEventFilter(this);
    control->window()->installEventFilter(this);
  }
  publish();
}

ScreenPlaces::~ScreenPlaces() {
  for (const auto& control : std::as_const(m_controls)) m_state.setPlace(control.first, std::nullopt);
}

bool ScreenPlaces::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
      // Once the layout and the window manager are done with it.
      if (!m_pending) {
        m_pending = true;
        // A zero-delay timer runs after the queued events are processed; m_pending keeps a burst
        // of events down to a single publish.
        QTimer::singleShot(0, this, [this] {
          m_pending = false;
          publish();
        });
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void ScreenPlaces::publish() {
  for (const auto& [name, control] : std::as_const(m_controls)) {
    // QPointer becomes null once a control is destroyed, so a destroyed control has its place
    // cleared rather than read.
    if (control && control->isVisible()) {
      m_state.setPlace(name, control->mapToGlobal(control->rect().center()));
    } else {
      m_state.setPlace(name, std::nullopt);
    }
  }
}

}  // namespace pictoly
