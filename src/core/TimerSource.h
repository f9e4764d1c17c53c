#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace pictoly {

// A timer made by a TimerSource: stopped until started; start() restarts a running one.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void start(int ms) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// Where every program timer whose wait a test must not sit through comes from: the capture pipeline's
// steps, the countdown, the tray's click rules, and the scheduler and the editor's refresh as they
// arrive. The program owns one QtTimerSource and hands it down; tests hand in a manual source and move
// time by hand (tests/support/ManualTimerSource.h).
class TimerSource {
 public:
  enum class Kind { SingleShot, Repeating };
  // Coarse is QTimer's default (within 5 %); Precise for what the user watches tick.
  enum class Precision { Coarse, Precise };

  virtual ~TimerSource() = default;
  // A timer that calls `onTimeout` each time it fires; a single-shot one is no longer active then.
  virtual std::unique_ptr<Timer> create(Kind kind, std::function<void()> onTimeout,
                                        Precision precision = Precision::Coarse) = 0;
  // Calls `onTimeout` once after `ms`, unless `context` is gone by then (QTimer::singleShot's rules).
  virtual void singleShot(int ms, QObject* context, std::function<void()> onTimeout) = 0;
};

// The real one, over QTimer and the event loop.
class QtTimerSource final : public TimerSource {
 public:
  std::unique_ptr<Timer> create(Kind kind, std::function<void()> onTimeout,
                                Precision precision = Precision::Coarse) override;
  void singleShot(int ms, QObject* context, std::function<void()> onTimeout) override;
};

}  // namespace pictoly
