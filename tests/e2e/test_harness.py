"""The private X desktop itself, checked with ordinary X clients, so that a failing end-to-end test
points at the program and not at the environment."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from xenv import XSession, ini_bytes, read_ini, missing_tools


class XSessionTest(unittest.TestCase):
    def setUp(self):
        missing = missing_tools() + [t for t in ("xmessage", "import") if shutil.which(t) is None]
        if missing:
            self.skipTest("X test tools missing: " + ", ".join(missing))

    def test_desktop_has_two_monitors_wm_and_tray(self):
        with XSession() as s:
            monitors = s.run(["xrandr", "--listmonitors"], check=True).stdout
            self.assertIn("Monitors: 2", monitors)
            self.assertRegex(monitors, r"\*LEFT 1920/508x1080/286\+0\+0")
            self.assertRegex(monitors, r"[^*]RIGHT 1920/508x1080/286\+1920\+0")
            self.assertIn("window id", s.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout)
            self.assertIsNotNone(s.tray_panel())
            self.assertEqual(s.tray_icon_count(), 0)
            for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                        "PICTOLY_HOME"):
                self.assertTrue(s.env[var].startswith(str(s.tmp)), var)
            self.assertEqual(os.stat(s.env["XDG_RUNTIME_DIR"]).st_mode & 0o777, 0o700)
            self.assertEqual(s.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"]).returncode, 0)

    def test_windows_can_be_found_minimised_activated_and_keyed(self):
        with XSession() as s:
            # xmessage ends with exit code 101 for its first button; Return presses the default one.
            proc = s.start_process("xmessage", ["xmessage", "-name", "probe", "-title", "probe window",
                                                "-buttons", "ok:101", "-default", "ok", "hello"])
            found = s.wait_for(lambda: s.find_windows(name="^probe window$", visible=True), 10)
            self.assertTrue(found, "xmessage window not found")
            win = found[0]
            self.assertEqual(s.window_name(win), "probe window")
            self.assertIn(win, s.visible_windows())
            x, y, w, h = s.window_geometry(win)
            self.assertGreater(w * h, 0)
            self.assertTrue(s.wait_for(lambda: s.active_window() == win, 5), "new window not active")

            s.minimize(win)
            self.assertTrue(s.wait_for(lambda: not s.window_mapped(win), 5), "minimised window still mapped")
            self.assertEqual(s.find_windows(name="^probe", visible=True), [])
            s.run(["xdotool", "windowactivate", "--sync", str(win)], check=True)
            self.assertTrue(s.window_mapped(win))

            s.send_key(win, "Return")
            self.assertEqual(proc.wait(timeout=10), 101)

    def test_screenshot_covers_both_monitors(self):
        with XSession() as s:
            shot = s.screenshot(s.tmp / "root.png")
            size = s.run(["identify", "-format", "%wx%h", str(shot)], check=True).stdout
            self.assertEqual(size, "3840x1080")

    def test_session_cleans_up_after_itself(self):
        mark = f"session-{os.getpid()}-{id(self)}"
        with XSession() as s:
            tmp, display = s.tmp, s.display
            pids = [p.pid for _name, p in s._procs]
            s.run(["xprop", "-root", "-f", "_PICTOLY_TEST_MARK", "8s", "-set", "_PICTOLY_TEST_MARK", mark], check=True)
        self.assertFalse(tmp.exists())
        for pid in pids:
            with self.assertRaises(ProcessLookupError, msg=f"pid {pid} survived"):
                os.kill(pid, 0)
        # Tests running in parallel may start their own server on the freed display number at once:
        # whatever answers there now must not be ours.
        res = subprocess.run(["xprop", "-root", "_PICTOLY_TEST_MARK"], env=dict(os.environ, DISPLAY=display),
                             capture_output=True, text=True)
        self.assertNotIn(mark, res.stdout)


class RunnerTest(unittest.TestCase):
    """run_module.py, CTest's runner: a module with a skipped test must not count as passed."""

    CASES = [
        ("all passed", "def test_a(self): pass\n    def test_b(self): pass", 0),
        ("all skipped", "def test_a(self): self.skipTest('no X tools')", 77),
        ("one of two skipped", "def test_a(self): pass\n    def test_b(self): self.skipTest('not built')", 77),
        ("skipped in setUpClass", "@classmethod\n    def setUpClass(cls): raise unittest.SkipTest('x')\n"
                                  "    def test_a(self): pass", 77),
        ("one failed, one skipped", "def test_a(self): self.fail()\n    def test_b(self): self.skipTest('x')", 1),
        ("no tests", "pass", 1),
    ]

    def test_exit_codes(self):
        runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_module.py")
        with tempfile.TemporaryDirectory() as d:
            for number, (name, body, code) in enumerate(self.CASES):
                with self.subTest(name):
                    module = f"case{number}"
                    with open(os.path.join(d, module + ".py"), "w") as f:
                        f.write(f"import unittest\nclass T(unittest.TestCase):\n    {body}\n")
                    res = subprocess.run([sys.executable, runner, module], cwd=d, capture_output=True, text=True,
                                         env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"), timeout=60)
                    self.assertEqual(res.returncode, code, res.stderr)


class IniTest(unittest.TestCase):
    def test_gb18030_round_trip_and_case_insensitive_lookup(self):
        raw = ini_bytes({"Setting": {"ImgMB": "截图##", "OpenDir1": "/tmp/目录 ü😀/"},
                         "Version": {"Major": "1"}})
        self.assertIn(b"ImgMB=\xbd\xd8\xcd\xbc##\r\n", raw)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "config.ini")
            with open(path, "wb") as f:
                f.write(raw + b"junk \xff\xfe line\n[setting]\nimgmb=second\n  Key With Blanks  =  v  \n")
            ini = read_ini(path)
        self.assertEqual(ini.get("SETTING", "imgmb"), "截图##")  # first entry wins
        self.assertEqual(ini.get("Setting", "OpenDir1"), "/tmp/目录 ü😀/")
        self.assertEqual(ini.get("setting", "key with blanks"), "v")
        self.assertEqual(ini.sections["setting"]["imgmb"], ("ImgMB", "截图##"))
        self.assertEqual(ini.get("Version", "Major"), "1")
        self.assertIsNone(ini.get("Version", "Minor"))
        self.assertTrue(re.search(rb"\xff\xfe", ini.raw))


if __name__ == "__main__":
    unittest.main()
