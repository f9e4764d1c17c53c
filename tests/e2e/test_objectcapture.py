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

    def wait_file(self, s, path, timeout=10):
        self.assertTrue(s.wait_for(lambda: path.exists() and path.stat().st_size > 0, timeout), f"{path} missing")
        time.sleep(0.2)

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
        menus = self.open_menu_demo(s)
        self.assertEqual(len(menus), 3)
        shots = p.home / SHOTS

        # Nothing under the pointer on the primary screen: no output, and the next capture still runs.
        s.run(["xdotool", "mousemove", "3000", "600"], check=True)
        s.send_key(p.handoff_window(), "c")
        time.sleep(3)
        self.assertFalse(shots.exists() and any(shots.iterdir()), "a capture with no menu wrote a file")

        x, y, w, h = menus[-1]
        s.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
        time.sleep(0.5)  # the hovered item repaints
        s.send_key(p.handoff_window(), "c")
        shot = shots / "截图00.png"
        self.wait_file(s, shot)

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


if __name__ == "__main__":
    import unittest
    unittest.main()
