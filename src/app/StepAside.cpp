#include "app/StepAside.h"

#include "core/TimerSource.h"
#include "platform/ScreenSource.h"

#include <QWidget>

#include <utility>

namespace pictoly {

StepAside::StepAside(ScreenSource& screen, TimerSource& timers, QObject* parent)
    : QObject(parent),
      m_screen(screen),
      m_longest(timers.create(TimerSource::Kind::SingleShot, [this] { finish(); })) {}

StepAside::~StepAside() = default;

bool StepAside::hideThen(QWidget& window, std::function<void()> then) {
  if (waiting()) return false;
  m_then = std::move(then);
  window.hide();
  // Never shown: nothing of it on the screen.
  const WId id = window.internalWinId();
  if (id == 0) {
    finish();
    return true;
  }
  m_longest->start(kLongestWaitMs);
  std::unique_ptr<OffScreenWatch> watch = m_screen.whenOffScreen(id, [this] { finish(); });
  // Reported at once: the wait is over already.
  if (m_then) m_watch = std::move(watch);
  return true;
}

void StepAside::finish() {
  m_longest->stop();
  m_watch.reset();  // a watch may be dropped from its own report
  if (std::function<void()> then = std::exchange(m_then, nullptr)) then();
}

}  // namespace pictoly
