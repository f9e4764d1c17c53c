#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace pictoly {

class ProgramState;

// Publishes where named controls are on the screen while they are shown (the centre in screen
// pixels), so that tests and tools can click them; a control that is hidden, or gone, has no place.
class ScreenPlaces final : public QObject {
  Q_OBJECT
 public:
  ScreenPlaces(ProgramState& state, QList<std::pair<QByteArray, QWidget*>> controls, QObject* parent = nullptr);
  ~ScreenPlaces() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void publish();

  ProgramState& m_state;
  QList<std::pair<QByteArray, QPointer<QWidget>>> m_controls;
  bool m_pending = false;
};

}  // namespace pictoly
