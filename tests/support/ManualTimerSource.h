#pragma once

#include "core/Clock.h"
#include "core/TimerSource.h"

#include <QPointer>
#include <algorithm>
#include <map>

namespace pictoly::test {

// Time that a test moves by hand. advance() fires what falls due, in time order and, at equal times, in
// the order the timers were started (as Qt's event loop does), timers started from inside a callback
// included; an injected FakeClock reads the time of each firing. Only timers run here: events posted
// meanwhile wait for the test's own event loop.
class ManualTimerSource final : public TimerSource {
 public:
  explicit ManualTimerSource(FakeClock* clock = nullptr) : m_schedule(std::make_shared<Schedule>()) {
    m_schedule->clock = clock;
  }

  std::unique_ptr<Timer> create(Kind kind, std::function<void()> onTimeout, Precision = Precision::Coarse) override {
    Entry entry;
    entry.repeating = kind == Kind::Repeating;
    entry.onTimeout = std::move(onTimeout);
    return std::make_unique<ManualTimer>(m_schedule, m_schedule->add(std::move(entry)));
  }

  void singleShot(int ms, QObject* context, std::function<void()> onTimeout) override {
    Entry entry;
    entry.onTimeout = std::move(onTimeout);
    entry.oneOff = true;
    entry.context = context;
    entry.hadContext = context != nullptr;
    m_schedule->start(m_schedule->add(std::move(entry)), ms);
  }

  void advance(qint64 ms) {
    Schedule& s = *m_schedule;
    const qint64 until = s.now + ms;
    while (const int id = s.nextDueBy(until)) {
      Entry& e = s.entries.at(id);
      s.moveTo(e.due);
      // The callback may delete its own timer: it runs from a copy.
      const std::function<void()> fire = e.onTimeout;
      if (e.repeating) {
        s.start(id, e.interval);
      } else if (e.oneOff) {
        const bool contextGone = e.context.isNull() && e.hadContext;
        s.entries.erase(id);
        if (contextGone) continue;
      } else {
        e.active = false;
      }
      fire();
    }
    s.moveTo(until);
  }

  // Milliseconds advanced since the source was made.
  qint64 elapsed() const { return m_schedule->now; }
  // Timers that will fire if time goes on far enough.
  int activeTimers() const {
    return int(std::ranges::count_if(m_schedule->entries, [](const auto& entry) { return entry.second.active; }));
  }

 private:
  struct Entry {
    bool repeating = false;
    std::function<void()> onTimeout;
    bool oneOff = false;  // a singleShot(): forgotten once fired
    QPointer<QObject> context;
    bool hadContext = false;
    bool active = false;
    int interval = 0;
    qint64 due = 0;
    quint64 order = 0;
  };

  struct Schedule {
    FakeClock* clock = nullptr;
    qint64 now = 0;
    quint64 started = 0;
    int lastId = 0;
    std::map<int, Entry> entries;

    int add(Entry entry) {
      entries.emplace(++lastId, std::move(entry));
      return lastId;
    }
    void start(int id, int ms) {
      Entry& e = entries.at(id);
      e.active = true;
      e.interval = std::max(ms, 0);
      // A repeating timer of 0 ms fires once per advance step, never in an endless loop.
      e.due = now + (e.repeating ? std::max(e.interval, 1) : e.interval);
      e.order = ++started;
    }
    int nextDueBy(qint64 until) const {
      int next = 0;
      for (const auto& [id, e] : entries) {
        if (!e.active || e.due > until) continue;
        const Entry* best = next ? &entries.at(next) : nullptr;
        if (!best || e.due < best->due || (e.due == best->due && e.order < best->order)) next = id;
      }
      return next;
    }
    void moveTo(qint64 t) {
      if (clock) clock->advance(t - now);
      now = t;
    }
  };

  class ManualTimer final : public Timer {
   public:
    ManualTimer(std::shared_ptr<Schedule> schedule, int id) : m_schedule(std::move(schedule)), m_id(id) {}
    ~ManualTimer() override { m_schedule->entries.erase(m_id); }
    void start(int ms) override { m_schedule->start(m_id, ms); }
    void stop() override { m_schedule->entries.at(m_id).active = false; }
    bool isActive() const override { return m_schedule->entries.at(m_id).active; }

   private:
    std::shared_ptr<Schedule> m_schedule;  // the timer may outlive the test's source
    int m_id;
  };

  std::shared_ptr<Schedule> m_schedule;
};

}  // namespace pictoly::test
