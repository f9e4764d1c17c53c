"""End to end: the region selector over the frozen desktop. Regions chosen with two presses, the
Shift square, the double-click finish, abandoning with Esc, the repeat of the last capture, the fixed
region and the control under the pointer, checked against the pixels on the screen."""
import os
import shutil
import time
import unittest

from xenv import PictolyTestCase

SHOTS = "屏幕截图"
PANEL_GREY = (240, 240, 240)  # the magnifier panel's background


def selector_config(**extra):
    setting = {
        "CheckUpdate": "False",
        "SnapMode": "2",
        "OutMode": "0",
        "IsConfirmFileName": "False",
        "WithPreview": "True",  # stored inverted: no preview window
        "WithMouse": "True",    # stored inverted: no cursor, so screen and file can be compared
        "HideWin": "True",
    }
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


def shaded(shown, original):
    """The desktop outside a selection is shown at half its brightness."""
    return all(abs(2 * a - b) <= 2 for a, b in zip(shown, original))


class SelectorTest(PictolyTestCase):
    """At the desktop's own scale; the subclasses below run the same at the scale factors of high-density
    screens, where the windows are laid out in logical pixels and every capture stays in screen pixels."""
    SCALE = None  # the program's QT_SCALE_FACTOR; None leaves it unset

    def setUp(self):
        self.s = self.desktop_with_pattern()
        if self.SCALE:
            self.s.env["QT_SCALE_FACTOR"] = self.SCALE

    def panel_pixel(self, x, y):
        """Screen pixels of a point of the magnifier panel given in its own (logical) pixels."""
        f = float(self.SCALE or 1)
        return round(x * f), round(y * f)

    # -- helpers -------------------------------------------------------------------------------------

    def xdo(self, *args):
        self.s.run(["xdotool", *map(str, args)], check=True)

    def press_at(self, x, y):
        self.xdo("mousemove", "--sync", x, y)
        self.xdo("mousedown", 1)
        self.xdo("mouseup", 1)

    def selector_windows(self, p):
        return p.windows(name="^RectFrm$", visible=True)

    def open_selector(self, p):
        """Trigger a capture and wait until the selector is on the screen holding keyboard and pointer;
        returns the number of inputs it has handled so far."""
        s = self.s
        s.send_key(p.handoff_window(), "c")
        self.assertTrue(s.wait_for(lambda: self.selector_windows(p), 10), "no selector\n" + p.describe())
        state = p.wait_selector_grabbed()
        self.assertIsNotNone(state, "the selector does not hold the pointer\n" + p.describe())
        return state["inputs"]

    def move_in_selector(self, p, x, y):
        """Move the pointer and wait until the selector has handled the move."""
        inputs = p.state()["inputs"]
        self.xdo("mousemove", "--sync", x, y)
        self.assertIsNotNone(p.wait_selector_input(inputs, (x, y)), f"move to {x},{y} not handled\n" + p.describe())

    def key_in_selector(self, p, key):
        """Type a key and wait until the selector has handled it."""
        inputs = p.state()["inputs"]
        self.s.key(key)
        self.assertIsNotNone(p.wait_selector_input(inputs), f"{key} not handled\n" + p.describe())

    def wait_closed(self, p):
        self.assertTrue(self.s.wait_for(lambda: not self.selector_windows(p), 10), "selector stayed\n" + p.describe())

    def shot(self, p, number, timeout=30):
        """The file of the capture numbered `number` (from 0), once that capture has ended."""
        path = p.home / SHOTS / f"截图{number:02d}.png"
        self.wait_capture(p, number + 1, path, timeout)
        return path

    def screen_rgb(self, x, y):
        out = self.s.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         check=True).stdout
        values = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")
        return tuple(int(float(v)) for v in values[:3])

    def settled_screenshot(self, name, check, timeout=10):
        """Screenshots until check(picture) holds (the windows have drawn what they were asked to);
        returns the last one, on which the test then states what it expects."""
        picture = self.s.tmp / name
        self.s.wait_for(lambda: check(self.s.screenshot(picture)), timeout, interval=0.05)
        return picture

    def size_of(self, path):
        out = self.s.run(["identify", "-format", "%w %h", str(path)], check=True).stdout
        return tuple(int(v) for v in out.split())

    def assert_screen_pixels(self, path, x, y):
        w, h = self.size_of(path)
        screen = self.s.tmp / f"screen-{time.monotonic_ns()}.png"
        self.s.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(screen)], check=True,
                   timeout=60)
        result = self.s.run(["compare", "-metric", "AE", str(path), str(screen), "null:"], timeout=60)
        self.assertEqual(result.stderr.strip(), "0", f"{path} differs from the screen at {x},{y}")

    def rgb_at(self, image, x, y):
        out = self.s.run(["convert", str(image), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"], check=True).stdout
        values = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")
        return tuple(int(float(v)) for v in values[:3])

    def screen_rgb(self, x, y):
        out = self.s.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         check=True).stdout
        values = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")
        return tuple(int(float(v)) for v in values[:3])

    # -- tests ---------------------------------------------------------------------------------------

    def test_two_presses_capture_exactly_those_pixels_and_the_repeat_takes_them_again(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config())
        self.open_selector(p)
        # A press, a drag and a release only set the anchor.
        self.xdo("mousemove", "--sync", 100, 100)
        self.xdo("mousedown", 1)
        self.xdo("mousemove", "--sync", 180, 160)
        self.xdo("mouseup", 1)
        # Handled in order: once the move after the release is, the release has been.
        self.move_in_selector(p, 181, 161)
        self.assertEqual(p.state()["phase"], "selector-grabbed", "the release ended the selection")
        self.assertTrue(self.selector_windows(p), "the release ended the selection")
        self.press_at(299, 199)
        self.wait_closed(p)
        first = self.shot(p, 0)
        self.assertEqual(self.size_of(first), (200, 100))
        self.assert_screen_pixels(first, 100, 100)

        # The repeat grabs the same rectangle without a selector.
        s.send_key(p.handoff_window(), "l")
        phases = set()

        def repeated():
            phases.add(p.state()["phase"])
            phases.update("window" for _ in self.selector_windows(p))
            return p.captures() >= 2

        self.assertTrue(s.wait_for(repeated, 10, interval=0.02), "the repeat did not end\n" + p.describe())
        self.assertFalse(phases & {"selector", "selector-grabbed", "window"}, "the repeat opened the selector")
        second = self.shot(p, 1)
        self.assertEqual(self.size_of(second), (200, 100))
        self.assert_screen_pixels(second, 100, 100)

    def test_a_selection_shades_the_rest_frames_itself_and_shows_its_size(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config())
        outside, inside = self.screen_rgb(40, 600), self.screen_rgb(200, 150)
        s.send_key(p.handoff_window(), "c")
        self.assertTrue(s.wait_for(lambda: self.selector_windows(p), 10), "no selector\n" + p.describe())
        self.press_at(100, 100)
        self.xdo("mousemove", "--sync", 299, 199)

        def shaded():
            return all(abs(2 * shown - below) <= 3 for shown, below in zip(self.screen_rgb(40, 600), outside))

        # Shaded from the first press on; framed where the pointer went.
        self.assertTrue(s.wait_for(lambda: shaded() and self.screen_rgb(99, 150) == (255, 255, 255), 10),
                        f"not shaded and framed: {self.screen_rgb(40, 600)} over {outside}")
        self.assertEqual(self.screen_rgb(200, 150), inside)
        self.assertEqual(self.screen_rgb(98, 150), (0, 0, 0))
        self.assertTrue(s.wait_for(lambda: p.windows(name="^SizeTip$", visible=True), 10), p.describe())
        x, y, w, h = s.window_geometry(p.windows(name="^SizeTip$", visible=True)[0])
        self.assertTrue(299 < x < 299 + 40 and 199 < y < 199 + 40, (x, y, w, h))
        s.key("Escape")  # the selection
        s.key("Escape")  # the selector
        self.wait_closed(p)

    def test_shift_makes_a_square_on_the_anchor(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config())
        self.open_selector(p)
        self.press_at(299, 199)
        self.xdo("keydown", "shift")
        try:
            self.press_at(100, 100)
        finally:
            self.xdo("keyup", "shift")
        self.wait_closed(p)
        path = self.shot(p, 0)
        self.assertEqual(self.size_of(path), (100, 100))
        self.assert_screen_pixels(path, 200, 100)

    def test_two_quick_clicks_without_the_double_click_option_take_the_pixel_under_them(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config())
        self.open_selector(p)
        self.xdo("mousemove", "--sync", 700, 400)
        # The second click comes within the double-click time: it ends the selection all the same.
        self.xdo("click", "--repeat", 2, "--delay", 60, 1)
        self.wait_closed(p)
        path = self.shot(p, 0)
        self.assertEqual(self.size_of(path), (1, 1))
        self.assert_screen_pixels(path, 700, 400)

    def test_double_click_outputs_directly_and_leaves_the_preview_setting(self):
        s = self.s
        # Preview on (stored inverted): the double-click still goes straight to the file.
        p = self.start_running(s, "/R", visible=False, config=selector_config(DblClickRegion="True",
                                                                               WithPreview="False"))
        self.open_selector(p)
        self.press_at(500, 500)
        self.xdo("mousemove", "--sync", 599, 549)
        self.xdo("click", "--repeat", 2, "--delay", 60, 1)
        self.wait_closed(p)
        path = self.shot(p, 0)
        self.assertEqual(self.size_of(path), (100, 50))
        self.assert_screen_pixels(path, 500, 500)
        config = p.config()
        self.assertEqual(config.get("Setting", "WithPreview"), "False")
        self.assertEqual(config.get("Setting", "Fm1_2"), "True", "the tip was not shown")

    def test_escape_before_the_first_click_restores_the_main_window_and_outputs_nothing(self):
        s = self.s
        p = self.start_running(s, config=selector_config())
        main = p.main_window()
        self.open_selector(p)
        self.assertFalse(s.window_mapped(main), "the main window stayed on the screen")
        self.xdo("mousemove", "--sync", 400, 300)
        s.key("Escape")
        self.wait_closed(p)
        self.assertTrue(s.wait_for(lambda: s.window_mapped(main), 5), "main window not restored")
        self.assertIsNotNone(p.wait_captures(1), "the abandoned capture did not end\n" + p.describe())
        self.assertFalse((p.home / SHOTS).exists() and any((p.home / SHOTS).iterdir()))
        # Nothing was captured: the next trigger opens the selector again.
        self.open_selector(p)
        s.key("Escape")
        self.wait_closed(p)

    def test_fixed_region_near_the_bottom_right_corner_stays_on_the_desktop(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config(SnapMode=3, gw=25, gh=25))
        self.xdo("mousemove", "--sync", 3835, 1075)
        self.open_selector(p)
        self.xdo("mousedown", 1)
        self.xdo("mouseup", 1)
        self.wait_closed(p)
        path = self.shot(p, 0)
        self.assertEqual(self.size_of(path), (25, 25))
        self.assert_screen_pixels(path, 3815, 1055)

    def pointer(self):
        out = self.s.run(["xdotool", "getmouselocation", "--shell"], check=True).stdout
        values = dict(line.split("=") for line in out.split())
        return int(values["X"]), int(values["Y"])

    def test_axis_lock_holds_the_pointer_on_its_row_until_the_selector_closes(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config())
        self.xdo("mousemove", "--sync", 600, 400)
        self.open_selector(p)
        self.key_in_selector(p, "x")
        self.xdo("mousemove", 900, 700)
        self.assertTrue(s.wait_for(lambda: self.pointer() == (900, 400), 3), self.pointer())
        self.key_in_selector(p, "Up")
        self.assertEqual(self.pointer(), (900, 400), "the arrow moved a locked row")
        s.key("Escape")
        self.wait_closed(p)
        self.xdo("mousemove", "--sync", 300, 800)
        self.assertEqual(self.pointer(), (300, 800), "the pointer is still held")

    def frame_of(self, window):
        """The window's frame on the root: its geometry grown by _NET_FRAME_EXTENTS, and the extents."""
        x, y, w, h = self.s.window_geometry(window)
        out = self.s.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
        left, right, top, bottom = (int(v) for v in out.split("=")[1].split(",")) if "=" in out else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom), (left, top, w, h)

    def test_control_under_the_pointer_is_highlighted_and_captured(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config(SnapMode=4, ObjRectSS=0))
        s.start_process("xmessage", ["xmessage", "-name", "target", "-title", "target window",
                                     "-geometry", "400x200+700+300", "a window to capture"])
        self.assertTrue(s.wait_for(lambda: s.find_windows(name="^target window$", visible=True), 10))
        target = s.find_windows(name="^target window$", visible=True)[0]
        (fx, fy, fw, fh), (left, top, w, h) = self.frame_of(target)
        # The title bar stands for the whole frame.
        self.xdo("mousemove", "--sync", fx + fw // 2, fy + max(2, top // 2))
        before = s.screenshot(s.tmp / "before.png")
        self.open_selector(p)
        self.move_in_selector(p, fx + fw // 2 + 1, fy + max(2, top // 2))
        # The red frame lies over the window's edge pixels, not beside them.
        x = fx + fw // 3
        edge = self.rgb_at(before, x, fy + fh - 2)
        self.assertTrue(s.wait_for(lambda: self.screen_rgb(x, fy + fh - 2) != edge, 10, interval=0.05),
                        "the control is not highlighted\n" + p.describe())
        self.assertEqual(self.screen_rgb(x, fy + fh + 2), self.rgb_at(before, x, fy + fh + 2))
        self.xdo("mousedown", 1)
        self.xdo("mouseup", 1)
        self.wait_closed(p)
        path = self.shot(p, 0)
        self.assertEqual(self.size_of(path), (fw, fh))
        # The client area (the title bar's colours follow the focus).
        body = s.tmp / "body.png"
        s.run(["convert", str(path), "-crop", f"{w}x{h}+{left}+{top}", "+repage", str(body)], check=True)
        self.assert_screen_pixels(body, fx + left, fy + top)

    def test_magnifier_keeps_off_the_pointer(self):
        s = self.s
        p = self.start_running(s, "/R", visible=False, config=selector_config())
        self.xdo("mousemove", "--sync", 150, 120)
        before = s.screenshot(s.tmp / "before.png")
        self.open_selector(p)
        self.move_in_selector(p, 140, 110)  # within the panel's top-left corner
        below = self.rgb_at(before, 140, 700)
        width, height = self.panel_pixel(226, 337)
        margin_x, margin_y = self.panel_pixel(3, 200)
        picture = self.settled_screenshot(
            "selector.png", lambda shot: self.rgb_at(shot, 3840 - width + margin_x, 1080 - height + margin_y) ==
            PANEL_GREY and self.rgb_at(shot, 140, 700) == tuple(255 - v for v in below))
        keep = os.environ.get("PICTOLY_E2E_SCREENSHOTS")
        if keep:
            shutil.copy2(picture, os.path.join(keep, "selector-magnifier.png"))
        # The panel went to the bottom-right corner; nothing of it near the pointer.
        self.assertEqual(self.rgb_at(picture, 3840 - width + margin_x, 1080 - height + margin_y), PANEL_GREY)
        for dx, dy in ((0, 0), (-10, -10), (10, 10), (-60, -60), (60, 60)):
            self.assertNotEqual(self.rgb_at(picture, 140 + dx, 110 + dy), PANEL_GREY, (dx, dy))
        # The guide lines invert what lies below them.
        self.assertEqual(self.rgb_at(picture, 140, 700), tuple(255 - v for v in below))

        # Selecting towards the bottom right sends the panel back to the top-left corner.
        self.press_at(3000, 600)
        self.move_in_selector(p, 3800, 1050)
        picture = self.settled_screenshot(
            "selecting.png",
            lambda shot: self.rgb_at(shot, margin_x, margin_y) == PANEL_GREY and shaded(self.rgb_at(shot, 140, 700), below))
        if keep:
            shutil.copy2(picture, os.path.join(keep, "selector-selecting.png"))
        self.assertEqual(self.rgb_at(picture, margin_x, margin_y), PANEL_GREY)
        # The lines left no trail: where the first guide line was, the desktop shows again, shaded
        # outside the selection.
        self.assertTrue(shaded(self.rgb_at(picture, 140, 700), below), (self.rgb_at(picture, 140, 700), below))
        s.key("Escape")
        s.key("Escape")
        self.wait_closed(p)


class SelectorAt200PercentTest(SelectorTest):
    SCALE = "2"


class SelectorAt150PercentTest(SelectorTest):
    SCALE = "1.5"


if __name__ == "__main__":
    unittest.main()
