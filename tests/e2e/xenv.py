"""A private X desktop for end-to-end tests: Xvfb with two monitors, openbox, a trayer tray host and a
private D-Bus, all in throw-away folders. Standard library only; the X work goes through the usual X
command-line clients (xrandr, xdotool, xwininfo, xprop, ImageMagick)."""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
PICTOLY_BIN = Path(os.environ.get("PICTOLY_BIN", HERE / "../../build/bin/Pictoly")).resolve()
PICTOLY_UPDATE_BIN = Path(
    os.environ.get("PICTOLY_UPDATE_BIN", PICTOLY_BIN.parent / "PictolyUpdate")).resolve()

MAIN_TITLE = "紫晶鹿截屏"  # the main window's caption starts with the product name
HANDOFF_TITLE = "Pictoly_PrevInstance_Window"
STATE_PROPERTY = "_PICTOLY_STATE"  # on the hand-off window: what the program is doing

# Nothing answers on the discard port: the updater never reaches the internet from a test.
DEAD_UPDATE_BASE = "http://127.0.0.1:9/"

_TOOLS = ("Xvfb", "xrandr", "openbox", "trayer", "xdotool", "xwininfo", "xprop", "dbus-daemon")

# Variables of the caller's desktop that must not leak into the private one.
_DROP_ENV = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
             "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME",
             "PICTOLY_HOME")

_DBUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def missing_tools():
    return [t for t in _TOOLS if shutil.which(t) is None]


def require_pictoly(update_too=False):
    """Raise SkipTest unless the programs under test are built and the X tools are installed."""
    missing = missing_tools()
    if missing:
        raise unittest.SkipTest("X test tools missing: " + ", ".join(missing))
    if not os.access(PICTOLY_BIN, os.X_OK):
        raise unittest.SkipTest(f"Pictoly binary not found: {PICTOLY_BIN}")
    if update_too and not os.access(PICTOLY_UPDATE_BIN, os.X_OK):
        raise unittest.SkipTest(f"PictolyUpdate is not built: {PICTOLY_UPDATE_BIN}")


def wait_for(predicate, timeout=10.0, interval=0.1):
    """Poll predicate until it returns something truthy; return that, or the last falsy result."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)


def _kill_group(proc, grace=3.0):
    """SIGTERM the process group of proc (its leader is proc, started in a new session), wait up to
    grace seconds for the leader, then SIGKILL whatever is left of the group."""
    if proc is None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except (ProcessLookupError, PermissionError):
            pass
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass


# ---------------------------------------------------------------------------------------------------
# INI files as Pictoly writes them: GB18030 text, case-insensitive sections and keys.

class IniData:
    """A parsed INI file: sections[lower section][lower key] = (original key, value); raw bytes kept."""

    def __init__(self, raw):
        self.raw = raw
        self.text = raw.decode("gb18030", errors="replace")
        self.sections = {}
        current = None
        for line in re.split(r"\r\n|\n|\r", self.text):
            stripped = line.strip()
            if stripped.startswith("["):
                end = stripped.find("]")
                if end > 0:
                    current = self.sections.setdefault(stripped[1:end].strip().lower(), {})
                    continue
            if current is None or "=" not in line:
                continue
            key, value = line.split("=", 1)
            key = key.strip()
            if key:
                current.setdefault(key.lower(), (key, value.strip()))  # the first entry wins

    def get(self, section, key, default=None):
        entry = self.sections.get(section.lower(), {}).get(key.lower())
        return default if entry is None else entry[1]

    def section(self, name):
        return {orig: value for orig, value in self.sections.get(name.lower(), {}).values()}

    def __contains__(self, section):
        return section.lower() in self.sections


def read_ini(path):
    """Parse an INI file; a missing or unreadable file reads as empty."""
    try:
        raw = Path(path).read_bytes()
    except OSError:
        raw = b""
    return IniData(raw)


def ini_bytes(sections, newline="\r\n"):
    """GB18030 bytes of an INI file from {section: {key: value}} (dicts keep their order)."""
    lines = []
    for name, entries in sections.items():
        lines.append(f"[{name}]")
        lines.extend(f"{k}={v}" for k, v in entries.items())
    return (newline.join(lines) + newline).encode("gb18030")


# ---------------------------------------------------------------------------------------------------

class PictolyProcess:
    """One started Pictoly: its process, its program folder and its log."""

    def __init__(self, session, proc, home, log_path):
        self.session = session
        self.proc = proc
        self.home = Path(home)
        self.log_path = log_path
        self._handoff = None
        self.last_state = None

    @property
    def pid(self):
        return self.proc.pid

    @property
    def config_path(self):
        return self.home / "config.ini"

    def config(self):
        return read_ini(self.config_path)

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10.0):
        """The exit code, or None when the process is still running after timeout seconds."""
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def log(self):
        try:
            return Path(self.log_path).read_text(errors="replace")
        except OSError:
            return ""

    def windows(self, name=None, visible=False):
        return self.session.find_windows(name=name, pid=self.pid, visible=visible)

    def main_windows(self, visible=False):
        return self.windows(name="^" + MAIN_TITLE, visible=visible)

    def main_window(self, timeout=10.0):
        """The id of the visible main window, waiting up to timeout seconds; None if it never shows."""
        found = wait_for(lambda: self.main_windows(visible=True), timeout)
        return found[0] if found else None

    def handoff_window(self, timeout=10.0):
        """The hand-off window (one per display; it need not carry _NET_WM_PID), while this runs."""
        if self._handoff is not None and self.alive():
            return self._handoff
        found = wait_for(lambda: self.alive() and self.session.find_windows(name=f"^{HANDOFF_TITLE}$"),
                         timeout)
        self._handoff = found[0] if found else None
        return self._handoff

    # -- the state the program shows on its hand-off window (_PICTOLY_STATE) -----------------------
    # "<phase> captures=<n> codes=<n> click=<pending|none> inputs=<n> pointer=<x>,<y>"; phases:
    # starting, idle, capturing, selector, selector-grabbed. Tests wait on it, never on time.

    def state(self):
        """The published state as a dict (phase: str, captures/codes/inputs: int, click: str,
        pointer: (x, y); while the editor shows, editor: the screen pixel of its canvas's top-left corner,
        tools: (x, y, dx, dy) the first tool button's centre and the step to the next column and row), or
        None while there is none."""
        window = self.handoff_window(timeout=0)
        if window is None:
            return None
        out = self.session.run(["xprop", "-id", str(window), STATE_PROPERTY]).stdout
        m = re.search(r'= "(.*)"', out)
        if not m:
            return None
        words = m.group(1).split()
        state = {"phase": words[0]}
        for word in words[1:]:
            key, _, value = word.partition("=")
            if key in ("pointer", "editor", "tools"):
                state[key] = tuple(int(v) for v in value.split(","))
            elif value.lstrip("-").isdigit():
                state[key] = int(value)
            else:
                state[key] = value
        return state

    def wait_state(self, predicate, timeout=20.0):
        """Wait until predicate(state) holds; returns that state, or None (the last state is kept in
        last_state for messages)."""
        def check():
            self.last_state = self.state()
            return self.last_state if self.last_state is not None and predicate(self.last_state) else None
        return wait_for(check, timeout, interval=0.05)

    def wait_ready(self, timeout=20.0):
        """Wait until the start-up steps are done (the post-start step has run)."""
        return self.wait_state(lambda st: st["phase"] != "starting", timeout)

    def captures(self):
        """How many captures have ended (output, abandoned or cancelled); 0 before the state shows."""
        st = self.state()
        return st["captures"] if st else 0

    def wait_captures(self, count, timeout=30.0):
        """Wait until at least count captures have ended, whatever their outcome."""
        return self.wait_state(lambda st: st["captures"] >= count, timeout)

    def wait_selector_grabbed(self, timeout=20.0):
        """Wait until the region selector is on the screen and holds keyboard and pointer."""
        return self.wait_state(lambda st: st["phase"] == "selector-grabbed", timeout)

    def wait_selector_input(self, after, pointer=None, timeout=20.0):
        """Wait until the selector has handled more than `after` input events (and, when given, the
        last one with the pointer at `pointer`)."""
        return self.wait_state(
            lambda st: st["inputs"] > after and (pointer is None or st["pointer"] == tuple(pointer)), timeout)

    def sync_handoff(self, timeout=20.0):
        """Send a key that changes nothing ("M" outside a command line) and wait until it has been
        handled: everything sent to the hand-off window before it has been handled too. Returns the
        number of codes received before it."""
        before = self.state()["codes"]
        self.session.send_key(self.handoff_window(), "m")
        if self.wait_state(lambda st: st["codes"] > before, timeout) is None:
            raise AssertionError("the hand-off window did not answer\n" + self.describe())
        return before

    def stop(self, timeout=5.0):
        """End the program the way a user can (hand-off "F"), then by signal if it does not go."""
        if self.alive():
            window = self.handoff_window(timeout=0)
            if window is not None:
                self.session.send_key(window, "f")
                self.wait_exit(timeout)
        _kill_group(self.proc)
        return self.proc.returncode

    def describe(self):
        """A short text for assertion messages: state and the tail of the program's output."""
        state = "running" if self.alive() else f"exited with {self.proc.returncode}"
        shown = f"; last state {self.last_state}" if self.last_state else ""
        return f"Pictoly pid {self.pid} {state}{shown}; home {self.home}; output tail:\n{self.log()[-3000:]}"


class XSession:
    """Context manager: a private X desktop (Xvfb :N 3840x1080, monitors LEFT* and RIGHT, openbox,
    trayer, private D-Bus) with its own HOME and XDG folders, torn down on exit."""

    def __init__(self, width=3840, height=1080, wm=True, tray=True, dbus=True):
        self.width, self.height = width, height
        self.want_wm, self.want_tray, self.want_dbus = wm, tray, dbus
        self.display = None
        self.env = None
        self.tmp = None
        self._procs = []  # (name, Popen) in start order
        self._pictolys = []
        self._homes = 0
        self._tray_panel = None

    # -- lifecycle ---------------------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        missing = missing_tools()
        if missing:
            raise unittest.SkipTest("X test tools missing: " + ", ".join(missing))
        self.tmp = Path(tempfile.mkdtemp(prefix="pictoly-e2e-"))
        home = self.tmp / "home"
        runtime = self.tmp / "runtime"
        for d in (home / ".config", home / ".local/share", home / ".cache", self.tmp / "logs",
                  self.tmp / "pictoly"):
            d.mkdir(parents=True)
        runtime.mkdir(mode=0o700)
        os.chmod(runtime, 0o700)

        env = {k: v for k, v in os.environ.items() if k not in _DROP_ENV}
        env.update({
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_DATA_HOME": str(home / ".local/share"),
            "XDG_CACHE_HOME": str(home / ".cache"),
            "XDG_RUNTIME_DIR": str(runtime),
            "QT_QPA_PLATFORM": "xcb",
            "NO_AT_BRIDGE": "1",
            "PICTOLY_UPDATE_BASE": DEAD_UPDATE_BASE,
        })
        env.setdefault("LANG", "C.UTF-8")
        self.env = env

        self._start_xvfb()
        self.run(["xrandr", "--setmonitor", "*LEFT", "1920/508x1080/286+0+0", "screen"], check=True)
        self.run(["xrandr", "--setmonitor", "RIGHT", "1920/508x1080/286+1920+0", "none"], check=True)
        if self.want_dbus:
            self._start_dbus()
        if self.want_wm:
            self.start_process("openbox", ["openbox", "--sm-disable"])
            if not wait_for(self._wm_ready, 10):
                raise RuntimeError("openbox did not come up:\n" + self._log("openbox"))
        if self.want_tray:
            self._start_tray()
        self.env["PICTOLY_HOME"] = str(self.new_home())

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            with self._log_file("Xvfb") as log:
                proc = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                     "-screen", "0", f"{self.width}x{self.height}x24"],
                    pass_fds=(write_end,), env=self.env, start_new_session=True,
                    stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
            self._procs.append(("Xvfb", proc))
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise RuntimeError("Xvfb did not start:\n" + self._log("Xvfb"))
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def _start_tray(self, attempts=3):
        # Rarely trayer's panel is never mapped; a second trayer then comes up normally.
        for _ in range(attempts):
            proc = self.start_process("trayer", ["trayer", "--edge", "top", "--align", "right",
                                                 "--widthtype", "request", "--height", "32",
                                                 "--SetDockType", "true"])
            if wait_for(self.tray_panel, 5):
                return
            _kill_group(proc)
            self._procs.remove(("trayer", proc))
        raise RuntimeError("trayer did not come up:\n" + self._log("trayer"))

    def _start_dbus(self):
        socket = self.tmp / "runtime" / "bus"
        config = self.tmp / "dbus.conf"
        config.write_text(_DBUS_CONFIG.format(socket=socket))
        self.start_process("dbus", ["dbus-daemon", "--nofork", f"--config-file={config}"])
        if not wait_for(socket.exists, 10):
            raise RuntimeError("dbus-daemon did not start:\n" + self._log("dbus"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"

    def _wm_ready(self):
        # openbox publishes _NET_CLIENT_LIST once it has taken over the existing windows; a window
        # mapped between _NET_SUPPORTING_WM_CHECK and that point can stay unmanaged (and unmapped).
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST"]).stdout
        return "window id" in out and "_NET_CLIENT_LIST(WINDOW)" in out

    def close(self):
        for p in reversed(self._pictolys):
            _kill_group(p.proc)
        for _name, proc in reversed(self._procs):
            _kill_group(proc)
        self._procs.clear()
        if self.tmp is not None:
            if os.environ.get("PICTOLY_E2E_KEEP"):
                print(f"\nkept e2e folder {self.tmp}")
            else:
                shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    # -- processes ---------------------------------------------------------------------------------

    def _log_file(self, name):
        return open(self.tmp / "logs" / f"{name}.log", "ab")

    def _log(self, name):
        try:
            return (self.tmp / "logs" / f"{name}.log").read_text(errors="replace")
        except OSError:
            return ""

    def start_process(self, name, cmd, env=None, cwd=None):
        """Start a long-running helper in its own process group; it is stopped on close()."""
        with self._log_file(name) as log:
            proc = subprocess.Popen(cmd, env=env or self.env, cwd=cwd, start_new_session=True,
                                    stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self._procs.append((name, proc))
        return proc

    def run(self, cmd, check=False, timeout=30, input=None, env=None, **kwargs):
        """Run a short command in the session; returns CompletedProcess with text output."""
        return subprocess.run(cmd, env=env or self.env, input=input, capture_output=True, text=True,
                              errors="replace", timeout=timeout, check=check, **kwargs)

    def new_home(self):
        """A fresh, empty program folder."""
        self._homes += 1
        home = self.tmp / "pictoly" / f"home{self._homes}"
        home.mkdir()
        return home

    def start_pictoly(self, *args, home=None, config=None, install_updater=True, binary=None, env=None):
        """Start Pictoly with args. home: its PICTOLY_HOME (default: a fresh folder). config: bytes
        or {section: {key: value}} written to config.ini before start. install_updater: put a copy of
        PictolyUpdate beside the data files, as an installation has it. env: more environment
        variables, e.g. PICTOLY_PLATFORM=recording."""
        home = Path(home) if home is not None else self.new_home()
        home.mkdir(parents=True, exist_ok=True)
        if config is not None:
            data = config if isinstance(config, bytes) else ini_bytes(config)
            (home / "config.ini").write_bytes(data)
        updater = home / "PictolyUpdate"
        if install_updater and not updater.exists() and os.access(PICTOLY_UPDATE_BIN, os.X_OK):
            shutil.copy2(PICTOLY_UPDATE_BIN, updater)
        env = dict(self.env, PICTOLY_HOME=str(home), **(env or {}))
        name = f"pictoly{len(self._pictolys) + 1}"
        with self._log_file(name) as log:
            proc = subprocess.Popen([str(binary or PICTOLY_BIN), *map(str, args)], env=env,
                                    start_new_session=True, stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=subprocess.STDOUT)
        handle = PictolyProcess(self, proc, home, self.tmp / "logs" / f"{name}.log")
        self._pictolys.append(handle)
        return handle

    # -- windows -----------------------------------------------------------------------------------

    @staticmethod
    def _ids(output):
        return [int(x) for x in output.split()]

    def find_windows(self, name=None, class_=None, pid=None, visible=False):
        """Window ids matching all given criteria (name/class_ are regular expressions). Unmapped
        windows are included unless visible=True."""
        cmd = ["xdotool", "search", "--all"]
        if visible:
            cmd.append("--onlyvisible")
        if pid is not None:
            cmd += ["--pid", str(pid)]
        if name is not None:
            cmd += ["--name", name]
        if class_ is not None:
            cmd += ["--class", class_]
        if name is None and class_ is None:
            cmd += ["--name", ""]
        return self._ids(self.run(cmd).stdout)

    def window_name(self, window):
        res = self.run(["xdotool", "getwindowname", str(window)])
        return res.stdout.rstrip("\n") if res.returncode == 0 else None

    def window_mapped(self, window):
        """True when the window is viewable (mapped, with all its ancestors)."""
        out = self.run(["xwininfo", "-id", str(window)]).stdout
        return "Map State: IsViewable" in out

    def window_geometry(self, window):
        """(x, y, width, height) of the window on the root, or None."""
        out = self.run(["xwininfo", "-id", str(window)]).stdout
        values = {}
        for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("w", "Width"), ("h", "Height")):
            m = re.search(rf"^\s*{label}:\s*(-?\d+)", out, re.M)
            if not m:
                return None
            values[key] = int(m.group(1))
        return values["x"], values["y"], values["w"], values["h"]

    def visible_windows(self):
        """{id: name} of every viewable window that has a name."""
        ids = self._ids(self.run(["xdotool", "search", "--onlyvisible", "--name", "."]).stdout)
        names = {w: self.window_name(w) for w in ids}
        return {w: n for w, n in names.items() if n}

    def active_window(self):
        res = self.run(["xdotool", "getactivewindow"])
        return int(res.stdout) if res.returncode == 0 and res.stdout.strip() else None

    def send_key(self, window, *keys):
        """Deliver key presses to one window (synthetic events, no focus needed). Not checked: when
        the key makes the window go away, xdotool fails on the key release that follows."""
        return self.run(["xdotool", "key", "--window", str(window), *keys])

    def key(self, *keys):
        """Type keys into whatever has the focus (XTest, like a real keyboard)."""
        self.run(["xdotool", "key", *keys], check=True)

    def minimize(self, window):
        self.run(["xdotool", "windowminimize", str(window)], check=True)

    def screenshot(self, path):
        self.run(["import", "-window", "root", str(path)], check=True, timeout=60)
        return Path(path)

    # -- tray ----------------------------------------------------------------------------------------

    def tray_panel(self):
        """The mapped trayer window that holds the docked icons, or None."""
        if self._tray_panel is None:
            panels = self.find_windows(class_="^trayer$", visible=True)
            self._tray_panel = panels[0] if panels else None
        return self._tray_panel

    def tray_icons(self):
        """[(window id, name)] of the client windows docked in the tray. trayer wraps each icon in a
        socket window of its panel, so the icons are the panel's grandchildren."""
        panel = self.tray_panel()
        if panel is None:
            return []
        out = self.run(["xwininfo", "-tree", "-id", str(panel)]).stdout
        icons = []
        depth_of_children = None
        for line in out.splitlines():
            m = re.match(r"^( +)(0x[0-9a-f]+) (.*)$", line)
            if not m:
                continue
            indent = len(m.group(1))
            if depth_of_children is None:
                depth_of_children = indent
            if indent == depth_of_children + 3:
                name = re.match(r'^"(.*?)":', m.group(3))
                icons.append((int(m.group(2), 16), name.group(1) if name else ""))
        return icons

    def tray_icon_count(self):
        return len(self.tray_icons())

    wait_for = staticmethod(wait_for)
    read_ini = staticmethod(read_ini)


# Settings that keep a test run quiet: no automatic update check 2 s after start.
QUIET_CONFIG = {"Setting": {"CheckUpdate": "False"}}


class PictolyTestCase(unittest.TestCase):
    """Base of the end-to-end tests: skips without a built Pictoly, gives each test its own desktop."""

    @classmethod
    def setUpClass(cls):
        require_pictoly()

    def session(self):
        """A fresh private desktop, closed when the test ends."""
        s = XSession()
        s.__enter__()
        self.addCleanup(s.close)
        return s

    def desktop_with_pattern(self, colours="red-blue"):
        """A fresh desktop whose root window shows a gradient times a checkerboard: different
        everywhere, so that any offset or cut of a capture shows up in a comparison."""
        s = self.session()
        pattern = s.tmp / "pattern.png"
        s.run(["convert", "-size", "3840x1080", f"gradient:{colours}", "(", "-size", "3840x1080",
               "pattern:checkerboard", ")", "-compose", "multiply", "-composite", str(pattern)], check=True)
        # display sets the root background but exits with 1 all the same: check the screen instead.
        s.run(["display", "-window", "root", str(pattern)], timeout=60)
        corner = s.run(["import", "-window", "root", "-crop", "1x1+0+1079", "txt:-"], check=True).stdout
        self.assertNotIn("srgb(0,0,0)", corner, "the pattern is not on the screen")
        return s

    def wait_capture(self, p, count, path=None, timeout=30):
        """Wait until `count` captures of p have ended (output, abandoned or cancelled); the file,
        when given, is then complete."""
        self.assertIsNotNone(p.wait_captures(count, timeout), f"capture {count} did not end\n" + p.describe())
        if path is not None:
            self.assertTrue(path.exists() and path.stat().st_size > 0, f"{path} missing\n" + p.describe())

    def start_running(self, s, *args, config=QUIET_CONFIG, visible=True, **kwargs):
        """Start Pictoly and wait until it is fully up: hand-off window, tray icon and (when visible)
        the main window on screen."""
        p = s.start_pictoly(*args, config=config, **kwargs)
        self.assertIsNotNone(p.handoff_window(timeout=15), "no hand-off window\n" + p.describe())
        self.assertIsNotNone(p.wait_ready(), "start-up did not finish\n" + p.describe())
        self.assertTrue(s.wait_for(lambda: s.tray_icon_count() >= 1, 15), "no tray icon\n" + p.describe())
        if visible:
            self.assertIsNotNone(p.main_window(timeout=15), "no main window\n" + p.describe())
        return p
