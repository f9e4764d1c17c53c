/*
 * Uses a socket pair as a self-pipe: the signal handler writes a byte into one end, and a notifier
 * on the other end turns it into terminationRequested on the event loop. Both ends live in globals
 * shared with the handler.
 */
#include "platform/desktop/TerminationWatcher.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace pictoly {
namespace {

int g_wakeFds[2] = {-1, -1};

// Only async-signal-safe calls here: the byte wakes the event loop.
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_wakeFds[0], &byte, 1);
}

}  // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
  // Without the pair, no handler is installed and the signals keep their default action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeFds) != 0) return;
  m_notifier = new QSocketNotifier(g_wakeFds[1], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] {
    char buffer[16];
    // Drains every byte, so several signals arriving together give one emit.
    while (::read(g_wakeFds[1], buffer, sizeof buffer) > 0) {
    }
    emit terminationRequested();
  });
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher() {
  if (!m_notifier) return;
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  delete m_notifier;
  ::close(g_wakeFds[0]);
  ::close(g_wakeFds[1]);
  g_wakeFds[0] = g_wakeFds[1] = -1;
}

}  // namespace pictoly
