"""End to end: the Image menu's transforms on a picture opened in file mode, each written back with
Ctrl+S and compared pixel for pixel: grey and its undo, inverting an elliptic selection drawn with
the mouse, the 90-degree turn from the menu, and a free rotation through its dialog."""
import re
import unittest

import test_editor
from test_editor import editor_config
from xenv import PictolyTestCase

# (red, green, blue) blocks of the test picture: rounding of the grey at .33 and .67, the extremes.
BLOCKS = [(255, 0, 0), (0, 255, 0), (10, 20, 31), (1, 1, 0), (255, 255, 255), (0, 0, 0), (100, 101, 101)]
BLOCK = 20


def grey(rgb):
    return (sum(rgb) + 1) // 3  # thirds never tie


class EditorTransformsTest(PictolyTestCase):
    wait_editor = test_editor.EditorTest.wait_editor

    def open_picture(self, s, picture, **settings):
        p = self.start_running(s, config=editor_config(**settings))
        second = s.start_pictoly(picture, home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        editor = self.wait_editor(s, p, "^" + re.escape(f"图像编辑[{picture.name}] - 紫晶鹿截屏"))
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])
        return p, editor

    def blocks(self, s, name, colour_of):
        """A row of BLOCK x BLOCK squares, one per entry of BLOCKS in the colour colour_of(rgb)."""
        path = s.tmp / name
        args = ["convert"]
        for rgb in BLOCKS:
            args += ["-size", f"{BLOCK}x{BLOCK}", "xc:rgb({},{},{})".format(*colour_of(rgb))]
        s.run(args + ["+append", "-depth", "8", "-type", "TrueColor", str(path)], check=True)
        return path

    def differing(self, s, a, b):
        r = s.run(["compare", "-metric", "AE", str(a), str(b), "null:"], timeout=60)
        try:
            return int(float(r.stderr.split()[0]))
        except (ValueError, IndexError):
            return None  # not readable yet (being written)

    def wait_saved_as(self, s, p, picture, expected):
        self.assertTrue(s.wait_for(lambda: self.differing(s, picture, expected) == 0, 20),
                        f"{picture} is not {expected}\n" + p.describe())

    def pixel(self, s, path, x, y):
        out = s.run(["convert", str(path), "-format", f"%[pixel:p{{{x},{y}}}]", "info:"], check=True).stdout
        return out.strip()

    def test_grey_and_its_undo(self):
        s = self.session()
        picture = self.blocks(s, "blocks.png", lambda rgb: rgb)
        original = s.tmp / "original.png"
        original.write_bytes(picture.read_bytes())
        expected = self.blocks(s, "grey.png", lambda rgb: (grey(rgb),) * 3)
        p, _ = self.open_picture(s, picture)
        s.key("ctrl+u")
        s.key("ctrl+s")
        self.wait_saved_as(s, p, picture, expected)
        s.key("ctrl+z")
        s.key("ctrl+s")
        self.wait_saved_as(s, p, picture, original)

    def test_select_all_then_ctrl_i_inverts_every_pixel(self):
        s = self.session()
        picture = self.blocks(s, "blocks.png", lambda rgb: rgb)
        expected = self.blocks(s, "inverted.png", lambda rgb: tuple(255 - c for c in rgb))
        p, _ = self.open_picture(s, picture)
        s.key("ctrl+a")
        s.key("ctrl+i")
        s.key("ctrl+s")
        self.wait_saved_as(s, p, picture, expected)

    def test_ctrl_i_inverts_only_inside_an_elliptic_selection(self):
        s = self.session()
        # Larger than the editor's view, so that the middle of the window is over the picture.
        picture = s.tmp / "big.png"
        s.run(["convert", "-size", "2400x1600", "gradient:orange-teal", "-depth", "8", "-type", "TrueColor",
               str(picture)], check=True)
        original = s.tmp / "original.png"
        original.write_bytes(picture.read_bytes())
        negated = s.tmp / "negated.png"
        s.run(["convert", str(picture), "-negate", "-depth", "8", str(negated)], check=True)
        p, editor = self.open_picture(s, picture, GSIdx=2)  # selection shape: ellipse
        x, y, w, h = s.window_geometry(editor)
        cx, cy = x + w // 2, y + h // 2
        s.run(["xdotool", "mousemove", str(cx - 60), str(cy - 40), "mousedown", "1",
               "mousemove", str(cx), str(cy), "mousemove", str(cx + 60), str(cy + 40), "mouseup", "1"], check=True)
        s.key("ctrl+i")
        s.key("ctrl+s")
        self.assertTrue(s.wait_for(lambda: (self.differing(s, picture, original) or 0) > 0, 20),
                        "nothing inverted\n" + p.describe())
        changed = self.differing(s, picture, original)
        # Every pixel is either as it was or inverted (compare's count takes a pixel one level off in
        # each channel as equal, which a few mid-grey pixels of the gradient are from their inverse) ...
        self.assertAlmostEqual(changed + self.differing(s, picture, negated), 2400 * 1600, delta=16)
        # ... and the inverted ones fill an ellipse: not the corners of its box, about pi/4 of the box.
        diff = s.tmp / "diff.png"
        s.run(["compare", str(original), str(picture), "-compose", "src", "-highlight-color", "white",
               "-lowlight-color", "black", str(diff)])
        box = s.run(["convert", str(diff), "-format", "%@", "info:"], check=True).stdout.strip()
        m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box)
        self.assertIsNotNone(m, box)
        bw, bh, bx, by = (int(v) for v in m.groups())
        self.assertTrue(100 <= bw <= 130 and 70 <= bh <= 90, f"the frame drawn is {box}")
        for corner in ((bx, by), (bx + bw - 1, by), (bx, by + bh - 1), (bx + bw - 1, by + bh - 1)):
            self.assertEqual(self.pixel(s, picture, *corner), self.pixel(s, original, *corner), corner)
        self.assertNotEqual(self.pixel(s, picture, bx + bw // 2, by + bh // 2),
                            self.pixel(s, original, bx + bw // 2, by + bh // 2))
        self.assertAlmostEqual(changed / (bw * bh), 3.14159 / 4, delta=0.05)

    def test_the_rotate_menu_by_keyboard_turns_as_imagemagick_does(self):
        s = self.session()
        picture = s.tmp / "turn.png"
        s.run(["convert", "-size", "120x70", "gradient:yellow-navy", "(", "-size", "120x70", "pattern:checkerboard",
               ")", "-compose", "multiply", "-composite", "-depth", "8", "-type", "TrueColor", str(picture)],
              check=True)
        expected = s.tmp / "expected.png"
        s.run(["convert", str(picture), "-rotate", "90", "-depth", "8", str(expected)], check=True)
        p, _ = self.open_picture(s, picture)
        # Image menu, Rotate, "90度(顺时针)(&9)".
        s.key("alt+i", "r", "9")
        s.key("ctrl+s")
        self.wait_saved_as(s, p, picture, expected)

    def test_free_rotation_through_the_dialog(self):
        s = self.session()
        picture = s.tmp / "free.png"
        s.run(["convert", "-size", "200x100", "xc:rgb(200,40,40)", "-depth", "8", "-type", "TrueColor", str(picture)],
              check=True)
        # Fill colour green (0x00BBGGRR).
        p, _ = self.open_picture(s, picture, RPBGColor=0x00FF00)
        s.key("alt+i", "r", "a")
        self.assertTrue(s.wait_for(lambda: p.windows(name="^旋转图像$", visible=True), 15),
                        "no rotate dialog\n" + p.describe())
        s.run(["xdotool", "windowactivate", "--sync", str(p.windows(name="^旋转图像$", visible=True)[0])])
        s.key("3", "0", "Return")
        self.assertTrue(s.wait_for(lambda: not p.windows(name="^旋转图像$", visible=True), 15),
                        "the dialog stays\n" + p.describe())
        s.key("ctrl+s")
        size = lambda: s.run(["identify", "-format", "%w %h", str(picture)]).stdout.strip()
        # Corners of 200 x 100 turned by 30 degrees: x from -50 to 173, y from 0 to 187.
        self.assertTrue(s.wait_for(lambda: size() == "223 187", 20), f"size {size()}\n" + p.describe())
        for corner in ((0, 0), (222, 0), (0, 186), (222, 186)):
            self.assertEqual(self.pixel(s, picture, *corner), "srgb(0,255,0)", corner)
        self.assertEqual(self.pixel(s, picture, 111, 93), "srgb(200,40,40)")


if __name__ == "__main__":
    unittest.main()
