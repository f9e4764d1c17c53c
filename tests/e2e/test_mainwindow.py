"""End to end: the main window and the tray icon - clicks, menu, close button, a hotkey held by
another client, and a look at every page."""
import ctypes
import ctypes.util
import json
import os
import subprocess
import sys
import textwrap
import unittest
from pathlib import Path

from xenv import PictolyTestCase

SHOTS = "屏幕截图"
PAGE_SHOTS = Path(os.environ.get("PICTOLY_E2E_SHOTS", "/tmp/pictoly-e2e-shots"))


def config(**extra):
    setting = {"CheckUpdate": "False", "OutMode": "0", "IsConfirmFileName": "False", "WithPreview": "True",
               "WithMouse": "True", "HideWin": "True", "SnapMonitor": "1"}
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


# Another client that holds Ctrl+Shift+C on the root window until its stdin closes.
HOLDER = textwrap.dedent("""
    import ctypes, ctypes.util, sys
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XStringToKeysym.restype = ctypes.c_ulong
    x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int,
                           ctypes.c_int, ctypes.c_int]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    d = x.XOpenDisplay(None)
    code = x.XKeysymToKeycode(d, x.XStringToKeysym(b"c"))
    for lock in (0, 2, 16, 18):  # plain, CapsLock, NumLock, both
        x.XGrabKey(d, code, 4 | 1 | lock, x.XDefaultRootWindow(d), 1, 1, 1)
    x.XSync(d, 0)
    print("held", flush=True)
    sys.stdin.read()
""")


class MainWindowTest(PictolyTestCase):
    def click_icon(self, s, button=1, repeat=1, at=(8, 8)):
        icon = s.tray_icons()[0][0]
        s.run(["xdotool", "mousemove", "--window", str(icon), *map(str, at), "click", "--repeat", str(repeat),
               "--delay", "60", str(button)], check=True)

    def test_tray_click_toggles_the_main_window(self):
        s = self.session()
        p = self.start_running(s, config=config())
        window = p.main_window()
        self.click_icon(s)
        self.assertTrue(s.wait_for(lambda: not s.window_mapped(window), 5), "still shown\n" + p.describe())
        # Two clicks are a double click only at about the same place: this one is not, however soon.
        self.click_icon(s, at=(20, 20))
        self.assertTrue(s.wait_for(lambda: s.window_mapped(window), 5), "not back\n" + p.describe())

    def test_double_click_captures_without_toggling(self):
        s = self.session()
        p = self.start_running(s, config=config(DblClickCatch="True"))
        window = p.main_window()
        self.click_icon(s, repeat=2)
        shot = p.home / SHOTS / "截图00.png"
        self.assertTrue(s.wait_for(shot.exists, 10), "no capture\n" + p.describe())
        # The capture brings the window back; the single click that waited must not hide it again.
        self.assertTrue(s.wait_for(lambda: s.window_mapped(window), 5))
        self.assertIsNotNone(p.wait_captures(1), p.describe())
        # A waiting single click shows as pending until its toggle has been done.
        self.assertIsNotNone(p.wait_state(lambda st: st["click"] == "none", 5), p.describe())
        self.assertTrue(s.window_mapped(window), "the double click also toggled\n" + p.describe())
        # One click (away from the double click's place) hides it once the double-click time is over.
        self.click_icon(s, at=(20, 20))
        self.assertTrue(s.wait_for(lambda: not s.window_mapped(window), 5), "single click lost\n" + p.describe())

    def open_menu_level(self, s, p, action, attempts=1):
        """Does action (a click or a key) and waits until one more menu of Pictoly is on screen, so
        that the keys typed next reach it however slow the machine is. A click right after a menu
        closed can still go to the closing menu's grab, so clicks may be repeated."""
        for _ in range(attempts):
            before = set(s.find_windows(pid=p.pid, visible=True))
            action()
            if s.wait_for(lambda: set(s.find_windows(pid=p.pid, visible=True)) - before, 10 / attempts):
                return
        self.fail("no menu opened\n" + p.describe())

    def test_tray_menu_entries_change_the_settings(self):
        s = self.session()
        p = self.start_running(s, "/R", visible=False, config=config())
        shown = set(s.find_windows(pid=p.pid, visible=True))  # the tray icon
        self.open_menu_level(s, p, lambda: self.click_icon(s, button=3), attempts=3)
        self.open_menu_level(s, p, lambda: s.key("a"))  # 捕捉选项(&A)
        s.key("t")  # 捕捉后播放提示声音(&T)
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "PlayOK") == "True", 5),
                        "PlayOK not switched on\n" + p.describe())
        self.assertTrue(s.wait_for(lambda: set(s.find_windows(pid=p.pid, visible=True)) == shown, 5),
                        "menu still open")
        self.open_menu_level(s, p, lambda: self.click_icon(s, button=3), attempts=3)
        self.open_menu_level(s, p, lambda: s.key("i"))  # 输入选项(&I)
        s.key("r")  # 选定区域(&R)
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "SnapMode") == "2", 5),
                        "SnapMode not changed\n" + p.describe())

    def test_close_button_hides_or_ends_the_program(self):
        s = self.session()
        p = self.start_running(s, config=config(ClsBtnExit="0"))
        window = p.main_window()
        s.run(["xdotool", "windowactivate", "--sync", str(window)])
        s.key("alt+F4")
        self.assertTrue(s.wait_for(lambda: not s.window_mapped(window), 5))
        self.assertTrue(p.alive())
        p.stop()

        s2 = self.session()
        p2 = self.start_running(s2, config=config(ClsBtnExit="1"))
        window = p2.main_window()
        s2.run(["xdotool", "windowactivate", "--sync", str(window)])
        s2.key("alt+F4")
        self.assertEqual(p2.wait_exit(10), 0, "still running\n" + p2.describe())
        self.assertEqual(s2.tray_icon_count(), 0)

    def test_help_goes_through_the_chosen_launcher(self):
        """With PICTOLY_PLATFORM=recording nothing is started: the request is written down instead."""
        s = self.session()
        record = s.tmp / "launches.jsonl"
        p = self.start_running(s, config=config(),
                               env={"PICTOLY_PLATFORM": "recording", "PICTOLY_RECORD_FILE": str(record)})
        s.run(["xdotool", "windowactivate", "--sync", str(p.main_window())])
        s.key("F1")
        self.assertTrue(s.wait_for(lambda: record.exists() and record.read_text().strip(), 10),
                        "nothing recorded\n" + p.describe())
        request = json.loads(record.read_text().splitlines()[0])
        self.assertRegex(request.get("open", ""), r"^https?://", request)

    def test_whole_screen_mode_offers_the_monitor_menu(self):
        s = self.session()
        p = self.start_running(s, config=config(SnapMode="2", SnapMonitor="0"))
        window = p.main_window()
        s.run(["xdotool", "windowactivate", "--sync", str(window)])
        self.open_menu_level(s, p, lambda: s.key("alt+i"))  # 输入(&I)
        # 整个屏幕(&S): two monitors, so the monitor menu opens beside the mode button
        self.open_menu_level(s, p, lambda: s.key("s"))
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "SnapMode") == "0", 5))
        s.key("w")  # 全部显示器组成的一个屏幕(&W)
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "SnapMonitor") == "99", 5),
                        "monitor not chosen\n" + p.describe())
        s.send_key(p.handoff_window(), "c")
        shot = p.home / SHOTS / "截图00.png"
        self.assertTrue(s.wait_for(shot.exists, 10), "no capture\n" + p.describe())
        size = s.run(["identify", "-format", "%w %h", str(shot)], check=True).stdout.split()
        self.assertEqual(size, ["3840", "1080"])

    def test_sigterm_ends_through_the_exit_path(self):
        s = self.session()
        p = self.start_running(s, config=config(CDLeft="1500", CDTop="3000"))
        p.proc.terminate()
        self.assertEqual(p.wait_exit(10), 0)
        self.assertEqual(p.config().get("Setting", "CDLeft"), "1500")

    def test_a_hotkey_held_by_another_client_opens_the_hotkey_page(self):
        s = self.session()
        holder = subprocess.Popen([sys.executable, "-c", HOLDER], env=s.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.kill)
        self.assertEqual(holder.stdout.readline().strip(), "held")
        p = s.start_pictoly(config=config())
        # The conflict message comes first, before the main window.
        message = s.wait_for(lambda: s.find_windows(name="^紫晶鹿截屏2026$", pid=p.pid, visible=True), 15)
        self.assertTrue(message, "no message\n" + p.describe())
        PAGE_SHOTS.mkdir(parents=True, exist_ok=True)
        # For a look: once the message has been drawn (more than its background colour shows).
        picture = PAGE_SHOTS / "conflict-message.png"

        def drawn():
            s.run(["import", "-window", str(message[0]), str(picture)], timeout=60)
            return int(s.run(["identify", "-format", "%k", str(picture)]).stdout or 0) > 2

        s.wait_for(drawn, 10)
        s.key("Return")
        self.assertIsNotNone(p.main_window(timeout=15))
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "SelTabIndex") == "2", 5),
                        "hotkey page not first\n" + p.describe())

    def test_every_page_on_screen(self):
        """Leaves a screenshot of each page in PICTOLY_E2E_SHOTS for a look."""
        s = self.session()
        p = self.start_running(s, config=config())
        window = p.main_window()
        PAGE_SHOTS.mkdir(parents=True, exist_ok=True)
        s.run(["xdotool", "windowactivate", "--sync", str(window)])
        for page in range(7):
            shown = str((6 + page) % 7)
            self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "SelTabIndex") == shown, 5),
                            f"page {shown} not shown\n" + p.describe())
            s.run(["import", "-window", str(window), str(PAGE_SHOTS / f"page{(6 + page) % 7}.png")], check=True)
            s.key("ctrl+Tab")


if __name__ == "__main__":
    unittest.main()
