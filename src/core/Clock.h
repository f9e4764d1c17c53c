#pragma once

#include <QDateTime>

namespace pictoly {

// Time is injected so that naming, history filters and schedules can be tested.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0))) : m_now(std::move(start)) {}
  QDateTime now() const override { return m_now; }
  void set(const QDateTime& t) { m_now = t; }
  void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

 private:
  QDateTime m_now;
};

}  // namespace pictoly
