"""End to end: menu captures take the open cascade of a program's menus under the pointer, combined on
the background colour; control captures take the window under the pointer."""
import time

from xenv import PICTOLY_BIN, PictolyTestCase

SHOTS = "屏幕截图"
MENU_DEMO = PICTOLY_BIN.parent / "pictoly_menu_demo"
MAGENTA = 0xFF00FF  # CMBGColor is 0x00BBGGRR; this one reads the same either way


def capture_config(**extra):
    setting = {
        "CheckUpdate": "False",
        "OutMode": "0",
        "IsConfirmFileName": "False",
        "WithPreview": "True",  # stored inverted: no preview window
        "WithMouse": "True",    # stored inverted: no cursor, so screen and file can be compared
        "HideWin": "True",
    }
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


class ObjectCaptureTest(PictolyTestCase):
    def open_menu_demo(self, s):
        """Start the demo program; returns its three open menus as (x, y, width, height)."""
        if not MENU_DEMO.exists():
            self.skipTest(f"{MENU_DEMO} is not built")
        s.start_process("menudemo", [str(MENU_DEMO)])
        log = s.tmp / "logs" / "menudemo.log"
        self.assertTrue(s.wait_for(lambda: "ready" in log.read_text(errors="replace"), 20),
                        "the demo's menus did not open:\n" + log.read_text(errors="replace"))
        return [tuple(int(v) for v in line.split()[1:]) for line in log.read_text().splitlines()
                if line.startswith("menu ")]

    def demo_log(self, s, name):
        return (s.tmp / "logs" / f"{name}.log").read_text(errors="replace")

    def size_of(self, s, path):
        out = s.run(["identify", "-format", "%w %h", str(path)], check=True).stdout
        return tuple(int(v) for v in out.split())

    def crop(self, s, image, x, y, w, h):
        out = s.tmp / f"crop-{time.monotonic_ns()}.png"
        s.run(["convert", str(image), "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(out)], check=True)
        return out

    def screen_region(self, s, x, y, w, h):
        out = s.tmp / f"screen-{time.monotonic_ns()}.png"
        s.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(out)], check=True,
              timeout=60)
        return out

    def assert_same_pixels(self, s, a, b):
        result = s.run(["compare", "-metric", "AE", str(a), str(b), "null:"], timeout=60)
        self.assertEqual(result.stderr.strip(), "0", f"{a} and {b} differ")

    def pixel(self, s, image, x, y):
        out = s.run(["convert", str(image), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"], check=True).stdout
        rgb = out.splitlines()[-1].split("#")[1][:6]
        return int(rgb, 16)

    def test_delayed_menu_capture_combines_the_open_cascade_on_the_background_colour(self):
        s = self.session()
        p = self.start_running(s, "/R", visible=False, config=capture_config(
            SnapMode=5, IsDelay="True", DelayTime=1, ShowCountDown="False", CatchCM="True", CMBGColor=MAGENTA))
        shots = p.home / SHOTS

        # The pointer on a window wholly on the other monitor: nothing of it lies on the primary screen,
        # so nothing is output, and the next capture still runs.
        s.start_process("xmessage", ["xmessage", "-name", "elsewhere", "-title", "elsewhere",
                                     "-geometry", "300x100+2500+400", "on the right monitor"])
        self.assertTrue(s.wait_for(lambda: s.find_windows(name="^elsewhere$", visible=True), 10))
        s.run(["xdotool", "mousemove", "2650", "450"], check=True)
        s.send_key(p.handoff_window(), "c")
        self.wait_capture(p, 1)
        self.assertFalse(shots.exists() and any(shots.iterdir()), "a capture with nothing to take wrote a file")

        # Submenus close when the pointer wanders off them: the pointer goes onto the last one only.
        menus = self.open_menu_demo(s)
        self.assertEqual(len(menus), 3)
        x, y, w, h = menus[-1]
        s.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
        # The demo reports the hovered item once it is drawn on the screen.
        self.assertTrue(s.wait_for(lambda: "hovered Deeper item" in self.demo_log(s, "menudemo"), 10),
                        "the hovered item was not drawn\n" + self.demo_log(s, "menudemo"))
        s.send_key(p.handoff_window(), "c")
        shot = shots / "截图00.png"
        self.wait_capture(p, 2, shot)

        left = min(m[0] for m in menus)
        top = min(m[1] for m in menus)
        right = max(m[0] + m[2] for m in menus)
        bottom = max(m[1] + m[3] for m in menus)
        self.assertEqual(self.size_of(s, shot), (right - left, bottom - top))
        for mx, my, mw, mh in menus:
            self.assert_same_pixels(s, self.crop(s, shot, mx - left, my - top, mw, mh),
                                    self.screen_region(s, mx, my, mw, mh))
        # Right of the first menu, above the second: no menu there.
        first, second = menus[0], menus[1]
        gap = (first[0] + first[2] + 2 - left, second[1] - 2 - top)
        self.assertEqual(self.pixel(s, shot, *gap), MAGENTA)
        self.assertTrue(p.alive(), p.describe())

    def test_menu_capture_without_an_open_menu_ends_like_an_abandon(self):
        s = self.session()
        p = self.start_running(s, config=capture_config(SnapMode=5, CatchCM="True"))
        main = p.main_window()
        shots = p.home / SHOTS
        s.start_process("xmessage", ["xmessage", "-name", "plain", "-title", "plain window",
                                     "-geometry", "400x200+300+300", "no menu here"])
        self.assertTrue(s.wait_for(lambda: s.find_windows(name="^plain window$", visible=True), 10))
        # The second capture runs too: the first left nothing in progress.
        for where, pointer in (("a program's window", (500, 400)), ("the bare desktop", (1200, 800))):
            # The main window goes away for the capture (the window manager drops its WM_STATE) and
            # comes back when the capture ends.
            spy = s.tmp / "logs" / f"main-{pointer[0]}.log"
            s.start_process(spy.stem, ["xprop", "-spy", "-id", str(main), "WM_STATE"])
            self.assertTrue(s.wait_for(lambda: spy.exists() and "Normal" in spy.read_text(), 10))
            s.run(["xdotool", "mousemove", "--sync", *map(str, pointer)], check=True)
            s.send_key(p.handoff_window(), "c")

            def restored():
                log = spy.read_text()
                return "not found" in log and "Normal" in log.split("not found", 1)[1]

            self.assertTrue(s.wait_for(restored, 10), f"{where}: the main window did not come back\n" + p.describe())
            self.assertFalse(shots.exists() and any(shots.iterdir()), f"{where}: a capture without a menu wrote a file")

        self.assertTrue(p.alive(), p.describe())

    def test_control_capture_highlights_the_window_under_the_pointer_and_takes_its_pixels(self):
        if not MENU_DEMO.exists():
            self.skipTest(f"{MENU_DEMO} is not built")
        s = self.session()
        p = self.start_running(s, "/R", visible=False, config=capture_config(SnapMode=4, ObjRectSS=0))
        s.start_process("demo", [str(MENU_DEMO), "--closed"])
        # The demo reports its window once it is drawn on the screen.
        self.assertTrue(s.wait_for(lambda: "shown" in self.demo_log(s, "demo"), 15),
                        "the demo window did not show\n" + self.demo_log(s, "demo"))
        found = s.find_windows(name="^pictoly menu demo$", visible=True)
        x, y, w, h = s.window_geometry(found[0])
        centre = (x + w // 2, y + h // 2)
        s.run(["xdotool", "mousemove", "--sync", *map(str, centre)], check=True)
        before = self.screen_region(s, x, y, w, h)

        s.send_key(p.handoff_window(), "c")
        self.assertTrue(s.wait_for(lambda: any((s.window_geometry(wid) or ())[2:] == (3840, 1080)
                                               for wid in p.windows(visible=True)), 10),
                        "the selector did not open\n" + p.describe())
        # The frame runs along the window's edges, inside it: red kept, green and blue inverted.
        edge = (x + 1, y + h // 2)

        def framed():
            s.run(["xdotool", "mousemove", str(centre[0] + 1), str(centre[1])], check=True)
            s.run(["xdotool", "mousemove", *map(str, centre)], check=True)
            colour = self.pixel(s, self.screen_region(s, *edge, 1, 1), 0, 0)
            return colour >> 16 > 0xa0 and (colour >> 8) & 0xff < 0x60 and colour & 0xff < 0x60

        self.assertTrue(s.wait_for(framed, 10), "the window under the pointer is not highlighted")
        s.run(["xdotool", "click", "1"], check=True)
        shot = p.home / SHOTS / "截图00.png"
        self.wait_capture(p, 1, shot)
        self.assertEqual(self.size_of(s, shot), (w, h))
        self.assert_same_pixels(s, shot, before)

        # The repeat finds the window where it went, without the selector.
        s.run(["xdotool", "windowmove", "--sync", str(found[0]), "2200", "500"], check=True)
        self.assertTrue(s.wait_for(lambda: s.window_geometry(found[0])[:2] == (2200, 500), 5),
                        s.window_geometry(found[0]))
        x, y, w, h = s.window_geometry(found[0])
        s.send_key(p.handoff_window(), "l")
        shot = p.home / SHOTS / "截图01.png"
        self.wait_capture(p, 2, shot)
        self.assert_same_pixels(s, shot, self.screen_region(s, x, y, w, h))

        # Minimised, it is nowhere on the screen: nothing is output.
        s.minimize(found[0])
        self.assertTrue(s.wait_for(lambda: not s.window_mapped(found[0]), 5), "the demo window was not minimised")
        s.send_key(p.handoff_window(), "l")
        self.wait_capture(p, 3)
        self.assertEqual(sorted(f.name for f in (p.home / SHOTS).iterdir()), ["截图00.png", "截图01.png"])
        self.assertTrue(p.alive(), p.describe())


if __name__ == "__main__":
    import unittest
    unittest.main()
