#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace pictoly {

class OffScreenWatch;
class ScreenSource;
class Timer;
class TimerSource;

// Hides a window of ours and goes on once the window system reports it off the screen, so that a
// grab right after does not show it. A report that never comes (a window manager that keeps the
// frame) ends the wait after kLongestWaitMs.
class StepAside final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kLongestWaitMs = 200;

  StepAside(ScreenSource& screen, TimerSource& timers, QObject* parent = nullptr);
  ~StepAside() override;

  // `then` runs once, maybe before this returns. False, and nothing done, while a wait still runs.
  bool hideThen(QWidget& window, std::function<void()> then);
  bool waiting() const { return m_then != nullptr; }

 private:
  void finish();

  ScreenSource& m_screen;
  std::unique_ptr<Timer> m_longest;
  std::unique_ptr<OffScreenWatch> m_watch;
  std::function<void()> m_then;
};

}  // namespace pictoly
