#pragma once

#include <sys/types.h>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace pictoly::test {

// A private X desktop for platform tests: Xvfb on a free display with two monitors, LEFT (primary)
// and RIGHT, side by side, and openbox as window manager, in a throw-away HOME. Every process it
// starts is stopped by stop() or the destructor, and dies with the test process.
class XTestDesktop {
 public:
  struct Result {
    int exitCode = -1;
    QString output;  // standard output
  };

  XTestDesktop() = default;
  ~XTestDesktop() { stop(); }
  XTestDesktop(const XTestDesktop&) = delete;
  XTestDesktop& operator=(const XTestDesktop&) = delete;

  // The tools a desktop needs that are not on PATH.
  static QStringList missingTools();

  // False with `error` set when something did not come up.
  bool start(QSize screen, QString* error);
  void stop();

  QString display() const { return m_display; }
  // The private home folder (mode 0700), removed by stop().
  QString home() const { return m_home; }
  // The window manager of the desktop started last, for a test that holds it up (SIGSTOP) to see
  // what waits for it; 0 when none runs.
  static pid_t windowManager();
  // Runs a command on this desktop and waits for it.
  Result run(const QStringList& command) const;

 private:
  pid_t spawn(const QStringList& command, int keepFd = -1, int stdoutFd = -1) const;
  bool windowManagerReady() const;

  QString m_home;
  QString m_display;
  std::vector<pid_t> m_children;  // in start order; stopped in reverse
};

// Polls `ready` every 20 ms until it holds or `timeoutMs` passed.
template <typename Predicate>
bool waitUntil(Predicate ready, int timeoutMs = 5000);

}  // namespace pictoly::test

#include <chrono>
#include <thread>

template <typename Predicate>
bool pictoly::test::waitUntil(Predicate ready, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
