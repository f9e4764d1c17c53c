"""End to end: the stamp tool on a picture opened in file mode. A stamp is chosen from the stamp panel,
placed with a click, stretched by its bottom-right handle with the mouse, merged by a click beside it
and saved in place: the file holds it at the stretched size."""
import re
import subprocess
import unittest

import test_editor
from test_editor import editor_config
from xenv import PictolyTestCase

MAGENTA = (255, 0, 255)
GREEN = (0, 160, 0)
PICTURE = (320, 240)
STAMP = (40, 30)


def raw_pixels(s, png):
    """(width, height, bytes) of a picture as 8-bit RGB."""
    size = s.run(["identify", "-format", "%w %h", str(png)], check=True).stdout.split()
    data = subprocess.run(["convert", str(png), "-depth", "8", "rgb:-"], env=s.env, capture_output=True, check=True,
                          timeout=60).stdout
    return int(size[0]), int(size[1]), data


def colour_box(picture, colour, within=None, tolerance=0):
    """(left, top, width, height, count) of the pixels of `colour` (each channel within `tolerance`),
    or None; `within` limits the search to (left, top, width, height)."""
    width, height, data = picture
    left0, top0, w, h = within or (0, 0, width, height)
    pattern = bytes(colour)
    xs, ys, count = [], [], 0
    for y in range(max(0, top0), min(height, top0 + h)):
        row = data[y * width * 3:(y + 1) * width * 3]
        for x in range(max(0, left0), min(width, left0 + w)):
            pixel = row[x * 3:x * 3 + 3]
            if pixel == pattern or (tolerance and max(abs(a - b) for a, b in zip(pixel, pattern)) <= tolerance):
                xs.append(x)
                ys.append(y)
                count += 1
    if not count:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1, count


class EditorStampsTest(PictolyTestCase):
    wait_editor = test_editor.EditorTest.wait_editor

    def shot(self, s, window):
        path = s.tmp / "editor.png"
        s.run(["import", "-window", str(window), str(path)], check=True, timeout=60)
        return raw_pixels(s, path)

    def tool_rows(self, picture, bar_width, top):
        """Centres (x, y) of the drawing bar's left column of tool buttons, top to bottom: the runs of
        rows holding icon pixels, which differ from the bar's background."""
        width, height, data = picture
        background = data[(top + 2) * width * 3 + 6:(top + 2) * width * 3 + 9]
        rows, xs = [], []
        for y in range(top, min(height, top + 400)):
            hit = [x for x in range(2, bar_width // 2)
                   if max(abs(a - b) for a, b in zip(data[(y * width + x) * 3:(y * width + x) * 3 + 3], background)) > 40]
            if hit:
                xs += hit
                if rows and rows[-1][1] == y - 1:
                    rows[-1][1] = y
                else:
                    rows.append([y, y])
        centre_x = (min(xs) + max(xs)) // 2 if xs else bar_width // 4
        return [(centre_x, (a + b) // 2) for a, b in rows]

    def test_a_stamp_stretched_by_its_corner_handle_is_merged_at_the_stretched_size(self):
        s = self.session()
        home = s.new_home()
        # One category of one stamp: the built-in stamps are then not installed.
        category = home / "Stamps" / "测试"
        category.mkdir(parents=True)
        s.run(["convert", "-size", "%dx%d" % STAMP, "xc:#ff00ff", "PNG24:" + str(category / "a.png")], check=True)
        picture = s.tmp / "pictures" / "plain.png"
        picture.parent.mkdir()
        s.run(["convert", "-size", "%dx%d" % PICTURE, "xc:#00a000", "PNG24:" + str(picture)], check=True)
        p = self.start_running(s, home=home, config=editor_config())
        second = s.start_pictoly(picture, home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        editor = self.wait_editor(s, p, "^" + re.escape("图像编辑[plain.png] - 紫晶鹿截屏"))
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])

        # Where the picture lies: the canvas shows it at 100 % at its top-left corner.
        found = {}

        def picture_shown():
            found["shot"] = self.shot(s, editor)
            found["box"] = colour_box(found["shot"], GREEN)
            return found["box"] is not None and found["box"][2:4] == PICTURE
        self.assertTrue(s.wait_for(picture_shown, 20), f"picture not shown: {found.get('box')}\n" + p.describe())
        left, top = found["box"][:2]
        wx, wy = s.window_geometry(editor)[:2]

        def on_screen(x, y):
            return str(wx + left + x), str(wy + top + y)

        # The stamp tool is the last button of the bar's left column (the eighth).
        rows = self.tool_rows(found["shot"], left, top)
        self.assertGreaterEqual(len(rows), 8, f"tool buttons not found: {rows}")
        button = rows[7]

        def stamp_listed():
            # The thumbnail in the panel; the list's highlight tints the chosen one.
            return colour_box(self.shot(s, editor), MAGENTA, (0, 0, left, 10000), tolerance=90) is not None

        def choose_stamp_tool():
            s.run(["xdotool", "mousemove", "--sync", str(wx + button[0]), str(wy + button[1]), "click", "1"])
            return s.wait_for(stamp_listed, 3)
        # A click that arrives while the window manager still activates the editor may be lost.
        self.assertTrue(s.wait_for(choose_stamp_tool, 15), "the stamp panel shows no stamp\n" + p.describe())

        # A click places it centred on the pointer: frame 80,65 40x30.
        s.run(["xdotool", "mousemove", "--sync", *on_screen(100, 80), "click", "1"], check=True)

        def floating_at(x, y, w, h):
            box = colour_box(self.shot(s, editor), MAGENTA, (left, top, PICTURE[0], PICTURE[1]))
            found["stamp"] = box and (box[0] - left, box[1] - top, *box[2:4])
            # The dotted outline and the handles lie on the frame's edge, between the stamp's pixels.
            return found["stamp"] == (x, y, w, h)
        self.assertTrue(s.wait_for(lambda: floating_at(80, 65, 40, 30), 15), f"no stamp placed: {found['stamp']}\n" + p.describe())

        # The bottom-right handle (5 x 5 inside the corner) dragged by 60, 40.
        grip = (80 + 40 - 3, 65 + 30 - 3)
        s.run(["xdotool", "mousemove", "--sync", *on_screen(*grip), "mousedown", "1"], check=True)
        for step in range(1, 5):
            s.run(["xdotool", "mousemove", "--sync", *on_screen(grip[0] + 15 * step, grip[1] + 10 * step)], check=True)
        s.run(["xdotool", "mouseup", "1"], check=True)
        self.assertTrue(s.wait_for(lambda: floating_at(80, 65, 100, 70), 15), f"not stretched: {found['stamp']}\n" + p.describe())

        # A click beside it merges it; Ctrl+S writes the picture back.
        before = picture.stat().st_mtime_ns
        s.run(["xdotool", "mousemove", "--sync", *on_screen(300, 220), "click", "1"], check=True)
        s.key("ctrl+s")
        self.assertTrue(s.wait_for(lambda: picture.stat().st_mtime_ns != before, 15), "not saved\n" + p.describe())
        saved = raw_pixels(s, picture)
        self.assertEqual(colour_box(saved, MAGENTA), (80, 65, 100, 70, 100 * 70))
        self.assertEqual(colour_box(saved, GREEN)[4], PICTURE[0] * PICTURE[1] - 100 * 70)


if __name__ == "__main__":
    unittest.main()
