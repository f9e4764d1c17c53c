"""End to end: the program's life as a whole - every exit path at every moment of start-up, one
instance per program folder however it is started, files handed over that are not plain files, and
a tray host that comes and goes while the program runs."""
import os
import subprocess
import sys

from test_mainwindow import HOLDER
from test_startup import write_png
from xenv import HANDOFF_TITLE, PictolyTestCase, XSession, ini_bytes

CONFLICT_TITLE = "^紫晶鹿截屏2026$"


def config(**extra):
    setting = {"CheckUpdate": "False", "OutMode": "0", "IsConfirmFileName": "False", "WithPreview": "False",
               "HideWin": "True"}
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


class LifecycleTest(PictolyTestCase):
    def hold_global_hotkey(self, s):
        """Another X client takes Ctrl+Shift+C before Pictoly starts."""
        holder = subprocess.Popen([sys.executable, "-c", HOLDER], env=s.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        def let_go():
            holder.kill()
            holder.communicate()
        self.addCleanup(let_go)
        self.assertEqual(holder.stdout.readline().strip(), "held")

    def test_exit_while_the_startup_conflict_message_waits(self):
        def by_handoff(s, p):
            s.send_key(p.handoff_window(), "f")

        def by_sigterm(_s, p):
            p.proc.terminate()

        for name, ask_exit in (("hand-off F", by_handoff), ("SIGTERM", by_sigterm)):
            with self.subTest(name):
                s = self.session()
                self.hold_global_hotkey(s)
                p = s.start_pictoly(config=config(CDLeft=1500, CDTop=3000))
                self.assertTrue(s.wait_for(lambda: s.find_windows(name=CONFLICT_TITLE, pid=p.pid, visible=True), 15),
                                "no conflict message\n" + p.describe())
                ask_exit(s, p)
                self.assertEqual(p.wait_exit(10), 0, p.describe())
                # The countdown position was never read: the file keeps its own.
                self.assertEqual(p.config().get("Setting", "CDLeft"), "1500")
                s.close()

    def test_a_second_start_raises_the_open_region_selector_not_the_main_window(self):
        s = self.session()
        p = self.start_running(s, config=config(SnapMode=2))
        handoff = p.handoff_window()
        s.send_key(handoff, "c")
        self.assertTrue(s.wait_for(lambda: p.windows(name="^RectFrm$", visible=True), 10),
                        "no selector\n" + p.describe())
        self.assertTrue(s.wait_for(lambda: not p.main_windows(visible=True), 5), "main window still shown")
        s.send_key(handoff, "a")
        # A hand-off that comes after the "A" shows that the "A" was handled: the file's folder is remembered.
        self.hand_over_picture(s, p, "after-a")
        self.assertTrue(p.windows(name="^RectFrm$", visible=True), "selector gone\n" + p.describe())
        self.assertEqual(p.main_windows(visible=True), [], "the main window came up over the selector")

    def hand_over_picture(self, s, p, folder_name):
        """A second start with a real picture; returns once the running instance has taken it."""
        folder = s.tmp / folder_name
        folder.mkdir()
        write_png(folder / "b.png")
        second = s.start_pictoly(folder / "b.png", home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "OpenDir1") == f"{folder}/", 10),
                        "the running instance did not take the hand-off\n" + p.describe())

    def test_a_fifo_handed_over_is_passed_over_and_the_program_goes_on(self):
        s = self.session()
        p = self.start_running(s, config=config())
        pipes = s.tmp / "pipes"
        pipes.mkdir()
        os.mkfifo(pipes / "pipe.png")
        second = s.start_pictoly(pipes / "pipe.png", home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        # Read in order after the FIFO: served only when the program did not stop at it.
        self.hand_over_picture(s, p, "pictures")
        self.assertTrue(p.alive(), p.describe())

    def test_starts_at_the_same_moment_leave_exactly_one_instance(self):
        s = self.session()
        home = s.new_home()
        (home / "config.ini").write_bytes(ini_bytes(config()))
        for attempt in range(5):
            with self.subTest(attempt=attempt):
                pair = [s.start_pictoly(home=home, install_updater=False) for _ in range(2)]
                self.assertTrue(s.wait_for(lambda: sum(p.alive() for p in pair) == 1, 20),
                                "not exactly one left running\n" + "\n".join(p.describe() for p in pair))
                winner = next(p for p in pair if p.alive())
                loser = next(p for p in pair if not p.alive())
                self.assertEqual(loser.proc.returncode, 0, loser.describe())
                self.assertIsNotNone(winner.handoff_window(15), winner.describe())
                self.assertTrue(s.wait_for(lambda: s.tray_icon_count() == 1, 15), s.tray_icons())
                self.assertEqual(len(s.find_windows(name=f"^{HANDOFF_TITLE}$")), 1)
                self.assertEqual(winner.stop(), 0, winner.describe())
                self.assertTrue(s.wait_for(lambda: s.tray_icon_count() == 0, 10), s.tray_icons())

    def test_a_tray_host_that_comes_later_takes_the_closed_main_window(self):
        s = XSession(tray=False)
        s.__enter__()
        self.addCleanup(s.close)
        p = s.start_pictoly(config=config(ClsBtnExit=0))
        window = p.main_window(timeout=15)
        self.assertIsNotNone(window, p.describe())

        def close_main_window():
            s.run(["xdotool", "windowactivate", "--sync", str(window)])
            s.key("alt+F4")

        def iconic():
            return "Iconic" in s.run(["xprop", "-id", str(window), "WM_STATE"]).stdout

        # No tray: the close button only minimises, or the window could not be found again.
        close_main_window()
        self.assertTrue(s.wait_for(iconic, 10), "not minimised\n" + p.describe())
        s.send_key(p.handoff_window(), "a")
        self.assertIsNotNone(p.main_window(timeout=10), p.describe())

        s._start_tray()
        self.assertTrue(s.wait_for(lambda: s.tray_icon_count() == 1, 15), "icon not docked\n" + p.describe())
        close_main_window()
        self.assertTrue(s.wait_for(lambda: not s.window_mapped(window) and not iconic(), 10),
                        "the window did not go to the tray\n" + p.describe())
        self.assertTrue(p.alive())
