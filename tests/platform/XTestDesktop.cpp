/*
 * Starts and tears down a private X desktop for tests. start() creates a throw-away home, launches
 * Xvfb and reads back the display it chose, adds the LEFT and RIGHT monitors with xrandr, then
 * launches openbox and polls xprop until openbox manages the root. Every child goes through
 * spawn(), which forks into its own process group with a scrubbed environment pointing at that
 * home and display; run() adds a pipe to collect standard output. Child pids accumulate in start
 * order, so stop() can signal each group newest first before deleting the home folder and
 * forgetting the display.
 */
#include "XTestDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace pictoly::test {
namespace {

// Shared by all instances: the openbox pid of the latest start(), reset to 0 by any stop().
pid_t s_windowManager = 0;

// Checked against PATH by missingTools(); these are exactly the programs that start() and
// windowManagerReady() launch.
const char* const kTools[] = {"Xvfb", "xrandr", "openbox", "xdotool", "xprop", "xwininfo"};

// Waits up to `timeoutMs` for `pid` to end; true when it did.
bool reap(pid_t pid, int timeoutMs) {
  // Polls every 10 ms, so a 3000 ms timeout makes 301 checks. A -1 from waitpid, as for a pid that
  // is not a child, also counts as ended.
  for (int waited = 0; waited <= timeoutMs; waited += 10) {
    if (waitpid(pid, nullptr, WNOHANG) != 0) return true;
    usleep(10000);
  }
  return false;
}

}  // namespace

QStringList XTestDesktop::missingTools() {
  // Keeps the order of kTools; an empty list means every tool was found.
  QStringList missing;
  for (const char* tool : kTools)
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing << QString::fromLatin1(tool);
  return missing;
}

pid_t XTestDesktop::spawn(const QStringList& command, int keepFd, int stdoutFd) const {
  std::vector<QByteArray> args;
  args.reserve(static_cast<size_t>(command.size()));
  for (const QString& a : command) args.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment is built before fork: the child of a threaded process only execs.
  std::vector<QByteArray> env;
  // HOME, DISPLAY, the XDG_ variables and the session bus address are dropped, so no child reaches
  // the session the tests run in. HOME and DISPLAY are then set to this desktop's own.
  for (char** e = environ; *e; ++e) {
    const QByteArray entry(*e);
    const QByteArray name = entry.left(entry.indexOf('='));
    if (name == "HOME" || name == "DISPLAY" || name.startsWith("XDG_") || name == "DBUS_SESSION_BUS_ADDRESS") continue;
    env.push_back(entry);
  }
  env.push_back("HOME=" + m_home.toLocal8Bit());
  // Before start() has read a display number, children such as Xvfb get no DISPLAY at all.
  if (!m_display.isEmpty()) env.push_back("DISPLAY=" + m_display.toLocal8Bit());
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (QByteArray& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t parent = getpid();

  const pid_t pid = fork();
  // Parent side: the child pid, or -1 when fork failed, which stop() skips.
  if (pid != 0) return pid;
  // Child: its own process group, ended with the test process whatever happens to it.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that died between fork and prctl has already left the child reparented, so no death
  // signal would come; the child leaves at once.
  if (getppid() != parent) _exit(127);
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, STDIN_FILENO);
  dup2(stdoutFd >= 0 ? stdoutFd : devNull, STDOUT_FILENO);
  dup2(devNull, STDERR_FILENO);
  // Closes inherited descriptors so children hold no ends of other pipes; keepFd survives so Xvfb
  // can write its display number.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  // execvpe searches PATH; exit code 127 lets run() see that the command could not be started.
  execvpe(argv[0], argv.data(), envp.data());
  _exit(127);
}

XTestDesktop::Result XTestDesktop::run(const QStringList& command) const {
  int out[2];
  // O_CLOEXEC keeps both ends out of other children, while dup2 in the child gives its standard
  // output a copy without that flag. A failed pipe gives exitCode -1 and empty output.
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = spawn(command, -1, out[1]);
  // The parent's write end must be closed, or the read loop below would never see end of file.
  close(out[1]);
  Result result;
  QByteArray bytes;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  close(out[0]);
  int status = 0;
  // exitCode stays -1 when the fork failed or the child was ended by a signal.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.output = QString::fromLocal8Bit(bytes);
  return result;
}

bool XTestDesktop::windowManagerReady() const {
  // openbox lists its clients once it has taken over the screen.
  const Result r = run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST"});
  return r.output.contains(QLatin1String("window id")) && r.output.contains(QLatin1String("_NET_CLIENT_LIST(WINDOW)"));
}

bool XTestDesktop::start(QSize screen, QString* error) {
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/pictoly-xtest-XXXXXX"));
  // Kept after this function returns; stop() removes it.
  home.setAutoRemove(false);
  m_home = home.path();

  // Xvfb picks a free display itself and writes its number to the pipe.
  int displayPipe[2];
  if (pipe(displayPipe) != 0) {
    *error = QStringLiteral("pipe failed");
    return false;
  }
  const QString geometry = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
  // The pipe's write end is passed as keepFd so it survives the closing loop in spawn().
  m_children.push_back(spawn(
      {"Xvfb", "-displayfd", QString::number(displayPipe[1]), "-noreset", "-nolisten", "tcp", "-screen", "0", geometry},
      displayPipe[1]));
  // With Xvfb holding the only other write end, its exit ends the read loop with end of file
  // instead of a timeout.
  close(displayPipe[1]);
  QByteArray number;
  pollfd p{displayPipe[0], POLLIN, 0};
  // Reads one byte at a time up to the newline, each byte waiting at most 20 s. For display 1,
  // Xvfb writes 1 and a newline, and m_display becomes :1.
  while (!number.endsWith('\n') && poll(&p, 1, 20000) > 0) {
    char c;
    if (read(displayPipe[0], &c, 1) != 1) break;
    number.append(c);
  }
  close(displayPipe[0]);
  // An early return leaves started children in m_children; stop() or the destructor ends them.
  if (!number.endsWith('\n')) {
    *error = QStringLiteral("Xvfb did not start");
    return false;
  }
  m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

  // Without -noreset these would vanish when the last client leaves.
  if (run({"xrandr", "--setmonitor", "*LEFT", "1920/508x1080/286+0+0", "screen"}).exitCode != 0 ||
      run({"xrandr", "--setmonitor", "RIGHT", "1920/508x1080/286+1920+0", "none"}).exitCode != 0) {
    *error = QStringLiteral("xrandr --setmonitor failed on ") + m_display;
    return false;
  }
  // --sm-disable keeps openbox away from any session manager. The pid is published before
  // readiness is confirmed.
  s_windowManager = spawn({"openbox", "--sm-disable"});
  m_children.push_back(s_windowManager);
  // Up to 10 s, and each probe is a full xprop run.
  if (!waitUntil([this] { return windowManagerReady(); }, 10000)) {
    *error = QStringLiteral("openbox did not come up on ") + m_display;
    return false;
  }
  return true;
}

pid_t XTestDesktop::windowManager() {
  return s_windowManager;
}

void XTestDesktop::stop() {
  // Cleared first, whichever instance started the window manager.
  s_windowManager = 0;
  // Newest first, so openbox goes before the Xvfb it runs on. A negative pid signals the whole
  // process group made in spawn(). Each child gets up to 3 s after SIGTERM and 3 more after
  // SIGKILL.
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    if (*it <= 0) continue;
    kill(-*it, SIGTERM);
    if (!reap(*it, 3000)) {
      kill(-*it, SIGKILL);
      reap(*it, 3000);
    }
  }
  // A second stop(), as from the destructor, finds nothing left to do.
  m_children.clear();
  if (!m_home.isEmpty()) QDir(m_home).removeRecursively();
  m_home.clear();
  m_display.clear();
}

}  // namespace pictoly::test
