"""End to end: the selection in the editor, in file mode on a known picture. A frame drawn with the
mouse is copied, pasted, dragged and merged; a PNG with transparency is pasted from a file; the
selection is erased. Ctrl+S writes the picture back and its pixels are checked."""
import os
import re
import subprocess
import unittest
from pathlib import Path

from test_editor import editor_config
from xenv import PictolyTestCase

# The PNG test corpus (the build's PICTOLY_PNG_CORPUS), beside the source tree by default.
CORPUS = Path(os.environ.get("PICTOLY_PNG_CORPUS", Path(__file__).resolve().parents[3] / "shared" / "png-corpus"))
# A 256 x 1 grey picture with a transparent grey level (tRNS), wider than the document.
TRANSPARENT_PNG = "testpngs-gray-8-tRNS.png"
WIDTH, HEIGHT = 200, 120
MARK = (255, 0, 255)
WHITE = (255, 255, 255)


def pattern_pixel(x, y):
    # Neither white nor the mark anywhere but at (0, 0), where the mark locates the image on screen.
    if (x, y) == (0, 0):
        return MARK
    return (40 + x, 40 + y, 100 + (x * y) % 100)


def pattern():
    return [[pattern_pixel(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]


def ppm_parts(data):
    """(width, height, pixel bytes) of a binary 8-bit PPM."""
    fields = []
    pos = 0
    while len(fields) < 4:
        m = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, pos)
        fields.append(m.group(2))
        pos = m.end()
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def parse_ppm(data):
    """[[(r, g, b)]] of a binary 8-bit PPM."""
    width, height, pixels = ppm_parts(data)
    return [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


class EditorSelectionTest(PictolyTestCase):
    def open_picture(self, rows=None):
        """Pictoly with the pattern picture (or `rows`) open in file mode; the editor is active and the
        image's top-left corner on screen is known."""
        s = self.session()
        p = self.start_running(s, config=editor_config(Grid="False"))
        self.s, self.p = s, p
        self.picture = s.tmp / "pictures" / "pattern.png"
        self.picture.parent.mkdir()
        self.write_picture(rows or pattern(), self.picture)
        second = s.start_pictoly(self.picture, home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        title = "^" + re.escape("图像编辑[pattern.png] - 紫晶鹿截屏")
        self.assertTrue(s.wait_for(lambda: p.windows(name=title, visible=True), 20), "no editor\n" + p.describe())
        self.editor = p.windows(name=title, visible=True)[0]
        s.run(["xdotool", "windowactivate", "--sync", str(self.editor)])
        self.origin = s.wait_for(self.find_mark, 15)
        self.assertIsNotNone(self.origin, "the picture is not on the screen\n" + p.describe())
        self.saved = self.read_picture(self.picture)

    def write_picture(self, rows, path):
        header = f"P6\n{len(rows[0])} {len(rows)}\n255\n".encode()
        body = bytes(c for row in rows for pixel in row for c in pixel)
        ppm = path.with_suffix(".ppm")
        ppm.write_bytes(header + body)
        self.s.run(["convert", str(ppm), str(path)], check=True)

    def read_picture(self, path):
        result = subprocess.run(["convert", str(path), "-background", "white", "-flatten", "-depth", "8", "ppm:-"],
                                env=self.s.env, capture_output=True, timeout=60, check=True)
        return parse_ppm(result.stdout)

    def screen(self):
        """(width, pixel bytes) of the whole screen."""
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.s.env, capture_output=True,
                                timeout=60, check=True)
        width, _, pixels = ppm_parts(result.stdout)
        return width, pixels

    def find_mark(self):
        width, pixels = self.screen()
        needle = bytes(MARK + pattern_pixel(1, 0))
        found = pixels.find(needle)
        while found >= 0 and found % 3:
            found = pixels.find(needle, found + 1)
        return None if found < 0 else (found // 3 % width, found // 3 // width)

    def screen_shows(self, x, y, colour):
        width, pixels = self.screen()
        at = ((self.origin[1] + y) * width + self.origin[0] + x) * 3
        return tuple(pixels[at:at + 3]) == tuple(colour)

    def at(self, x, y):
        return [str(self.origin[0] + x), str(self.origin[1] + y)]

    def drag(self, *points):
        """Press at the first image point, move through the others, release at the last."""
        cmd = ["xdotool", "mousemove", *self.at(*points[0]), "mousedown", "1"]
        for point in points[1:]:
            cmd += ["mousemove", *self.at(*point)]
        self.s.run(cmd + ["mouseup", "1"], check=True)

    def click(self, x, y):
        self.s.run(["xdotool", "mousemove", *self.at(x, y), "click", "1"], check=True)

    def save_and_read(self):
        """Ctrl+S, then the picture once the file has changed."""
        before = self.saved
        self.s.key("ctrl+s")
        self.assertTrue(self.s.wait_for(lambda: self.read_picture(self.picture) != before, 20),
                        "not saved\n" + self.p.describe())
        self.saved = self.read_picture(self.picture)
        return self.saved

    def assert_pixels(self, got, expected):
        self.assertEqual(len(got), len(expected))
        for y, (a, b) in enumerate(zip(got, expected)):
            if a != b:
                x = next(i for i, (p, q) in enumerate(zip(a, b)) if p != q)
                self.fail(f"pixel {x},{y}: {a[x]} instead of {b[x]}")

    def clipboard_has_png(self):
        r = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], env=self.s.env,
                           capture_output=True, timeout=10)
        return r.returncode == 0 and b"image/png" in r.stdout

    def test_a_copied_selection_pasted_and_dragged_merges_where_it_was_dropped(self):
        self.open_picture()
        source = pattern()
        self.drag((10, 10), (30, 20), (50, 40))  # the frame 10,10 40x30
        self.s.key("ctrl+c")
        self.assertTrue(self.s.wait_for(self.clipboard_has_png, 15), "nothing copied\n" + self.p.describe())
        self.s.key("ctrl+v")
        self.assertTrue(self.s.wait_for(lambda: self.screen_shows(5, 5, source[15][15]), 15),
                        "the picture does not float at the corner\n" + self.p.describe())
        self.drag((5, 5), (50, 30), (105, 65))  # by 100, 60
        self.click(190, 5)  # outside: merged
        expected = [row[:] for row in source]
        for y in range(30):
            for x in range(40):
                expected[60 + y][100 + x] = source[10 + y][10 + x]
        self.assert_pixels(self.save_and_read(), expected)

    def test_clear_erases_the_frame_and_select_all_then_erase_whitens_everything(self):
        self.open_picture()
        self.drag((10, 10), (30, 20), (50, 40))
        self.s.key("Delete")
        self.assertTrue(self.s.wait_for(lambda: self.screen_shows(20, 20, WHITE), 15),
                        "the frame was not erased\n" + self.p.describe())
        expected = pattern()
        for y in range(10, 40):
            for x in range(10, 50):
                expected[y][x] = WHITE
        self.assert_pixels(self.save_and_read(), expected)
        self.s.key("ctrl+a", "ctrl+l")
        self.assert_pixels(self.save_and_read(), [[WHITE] * WIDTH for _ in range(HEIGHT)])

    def test_paste_from_a_transparent_png_lays_it_over_white_at_the_corner(self):
        png = CORPUS / TRANSPARENT_PNG
        if not png.exists():
            self.skipTest(f"{png} is not there")
        self.open_picture()
        self.s.key("alt+e", "f")
        self.assertTrue(self.s.wait_for(lambda: self.s.find_windows(name="^粘贴来源$", visible=True), 15),
                        "no paste-from dialog\n" + self.p.describe())
        self.s.run(["xdotool", "type", "--delay", "20", str(png.resolve())], check=True)
        self.s.key("Return")
        self.assertTrue(self.s.wait_for(lambda: not self.s.find_windows(name="^粘贴来源$", visible=True), 15))
        picture = self.read_picture(png)
        # The picture is wider than the document: the canvas grows in the background colour first.
        self.assertTrue(self.s.wait_for(lambda: self.screen_shows(230, 60, WHITE), 15),
                        "the canvas did not grow\n" + self.p.describe())
        self.click(150, 100)
        # The canvas grew to the picture's width, the new part in the background colour.
        expected = [row + [WHITE] * (len(picture[0]) - WIDTH) for row in pattern()]
        for y, row in enumerate(picture):
            for x, pixel in enumerate(row):
                expected[y][x] = pixel
        self.assertIn(WHITE, [p for row in picture for p in row], "the file has no transparent pixel")
        self.assert_pixels(self.save_and_read(), expected)


if __name__ == "__main__":
    unittest.main()
