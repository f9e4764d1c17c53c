"""End to end: the screen colour picker from the tools page copies the hex text of the pixel under the
pointer, Z hides its panel, Esc closes it and the main window comes back."""
import os
import re
import unittest
from pathlib import Path

from xenv import PictolyTestCase

SHOTS = Path(os.environ.get("PICTOLY_E2E_SHOTS", "/tmp/pictoly-e2e-shots"))
TOOLS_PAGE = "6"


def picker_config():
    return {"Setting": {"CheckUpdate": "False", "SelTabIndex": TOOLS_PAGE}}


class PickerTest(PictolyTestCase):
    def root_pixel(self, s, x, y):
        """The hex text of a pixel of the screen, as the picker writes it."""
        out = s.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"], check=True).stdout
        match = re.search(r"#([0-9A-Fa-f]{6})", out)
        self.assertIsNotNone(match, out)
        return match.group(1).upper()

    def root_area(self, s, name, geometry):
        out = s.tmp / name
        s.run(["import", "-window", "root", "-crop", geometry, "+repage", str(out)], check=True, timeout=60)
        return out

    def same_pixels(self, s, a, b):
        result = s.run(["compare", "-metric", "AE", str(a), str(b), "null:"], timeout=60)
        return result.stderr.strip() == "0"

    def clipboard(self, s):
        return s.run(["xclip", "-o", "-selection", "clipboard"], timeout=10).stdout.strip()

    def open_picker(self, s, p):
        main = p.main_window()
        s.run(["xdotool", "windowactivate", "--sync", str(main)])
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "SelTabIndex") == TOOLS_PAGE, 5),
                        "the tools page is not shown\n" + p.describe())
        # Focus walks from the page tabs to the screen test button and on to the picker's.
        s.key("Tab")
        s.key("Tab")
        s.key("space")
        self.assertTrue(s.wait_for(lambda: p.windows(name="^FrmGetColor$", visible=True), 15),
                        "the picker did not open\n" + p.describe())
        self.assertFalse(p.main_windows(visible=True), "the main window stayed on screen")
        return p.windows(name="^FrmGetColor$", visible=True)[0]

    def test_a_click_copies_the_pixel_z_hides_the_panel_and_escape_brings_the_main_window_back(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, config=picker_config())
        picker = self.open_picker(s, p)
        x, y, width, height = s.window_geometry(picker)
        self.assertEqual((x, y, width, height), (0, 0, 1920, 1080), "the picker does not cover monitor 1")

        point = (300, 700)
        expected = self.root_pixel(s, *point)
        s.run(["xdotool", "mousemove", "--sync", str(point[0]), str(point[1]), "click", "1"], check=True)
        self.assertTrue(s.wait_for(lambda: self.clipboard(s) == expected, 10),
                        f"clipboard {self.clipboard(s)!r}, pixel {expected}\n" + p.describe())

        second = (1500, 200)
        expected = self.root_pixel(s, *second)
        s.run(["xdotool", "mousemove", "--sync", str(second[0]), str(second[1]), "click", "1"], check=True)
        self.assertTrue(s.wait_for(lambda: self.clipboard(s) == expected, 10),
                        f"clipboard {self.clipboard(s)!r}, pixel {expected}\n" + p.describe())

        # In the upper-right quarter the panel floats left of and below the pointer.
        SHOTS.mkdir(parents=True, exist_ok=True)
        s.run(["import", "-window", "root", "-crop", "1920x1080+0+0", "+repage", str(SHOTS / "picker.png")],
              check=True, timeout=60)
        beside = "200x240+1290+210"
        frozen = self.root_area(s, "frozen.png", beside)
        s.key("z")
        self.assertTrue(s.wait_for(lambda: not self.same_pixels(s, frozen, self.root_area(s, "now.png", beside)), 10),
                        "Z did not hide the panel\n" + p.describe())
        s.key("z")
        self.assertTrue(s.wait_for(lambda: self.same_pixels(s, frozen, self.root_area(s, "now.png", beside)), 10),
                        "Z did not show the panel again\n" + p.describe())

        s.key("Escape")
        self.assertTrue(s.wait_for(lambda: not p.windows(name="^FrmGetColor$", visible=True), 10),
                        "Esc did not close the picker\n" + p.describe())
        self.assertIsNotNone(p.main_window(timeout=10), "the main window did not come back\n" + p.describe())
        self.assertEqual(self.clipboard(s), expected, "closing changed the clipboard")


if __name__ == "__main__":
    unittest.main()
