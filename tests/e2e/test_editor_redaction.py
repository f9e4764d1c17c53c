"""End to end: in the editor, a rectangle drawn with the mouse and "马赛克" from the Image menu's keys pixelate
the selection; the saved file holds one flat colour per block, each the mean of that block, and the rest of
the picture as it was."""
import os
import re
import struct
import unittest
import zlib
from pathlib import Path

import test_editor
from test_editor import editor_config
from xenv import PictolyTestCase

SHOTS = Path(os.environ.get("PICTOLY_E2E_SHOTS", "/tmp/pictoly-e2e-shots"))
MARK = (255, 0, 255)  # a magenta square at the picture's top-left corner finds it on the screen
MARK_SIDE = 8


def noise_picture(width, height, seed=7):
    """Rows of (r, g, b): every pixel differs from its neighbours, the same on every run."""
    state = seed
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            state = (state * 1664525 + 1013904223) % 2 ** 32
            row.append(((state >> 8) & 255, (state >> 16) & 255, (state >> 24) & 255))
        rows.append(row)
    for y in range(MARK_SIDE):
        for x in range(MARK_SIDE):
            rows[y][x] = MARK
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
                          chunk(b"IEND", b""))


class EditorRedactionTest(PictolyTestCase):
    wait_editor = test_editor.EditorTest.wait_editor

    def pixels(self, s, path):
        """(width, height, rows of (r, g, b)) of an image file, through ImageMagick."""
        size = s.run(["identify", "-format", "%w %h", str(path)], check=True).stdout.split()
        width, height = int(size[0]), int(size[1])
        out = s.tmp / "pixels.rgb"
        s.run(["convert", str(path), "-depth", "8", f"rgb:{out}"], check=True, timeout=60)
        raw = out.read_bytes()
        rows = [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]
        return width, height, rows

    def keep_screenshot(self, s, window, name):
        """A picture of the window in PICTOLY_E2E_SHOTS, to look at."""
        SHOTS.mkdir(parents=True, exist_ok=True)
        geometry = s.window_geometry(window)
        if geometry:
            x, y, w, h = geometry
            s.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(SHOTS / name)],
                  timeout=60)

    def run_dialog(self, s, p, item_key, title, shot, keys):
        """Opens a dialog of the Image menu's 美化 submenu by its keys, keeps a picture of it, types `keys`
        into it and waits until it is gone."""
        s.key("alt+i", "b", item_key)
        self.assertTrue(s.wait_for(lambda: p.windows(name=f"^{title}$", visible=True), 15),
                        f"no dialog {title}\n" + p.describe())
        dialog = p.windows(name=f"^{title}$", visible=True)[0]
        self.keep_screenshot(s, dialog, shot)
        s.run(["xdotool", "windowactivate", "--sync", str(dialog)])
        s.key(*keys)
        self.assertTrue(s.wait_for(lambda: not p.windows(name=f"^{title}$", visible=True), 15),
                        f"the dialog {title} stays\n" + p.describe())

    def find_picture(self, s):
        """The screen position of the picture's top-left pixel: where its magenta square shows."""
        shot = s.tmp / "screen.rgb"
        s.run(["import", "-window", "root", "-depth", "8", f"rgb:{shot}"], check=True, timeout=60)
        raw = shot.read_bytes()
        width = 3840
        at = raw.find(bytes(MARK) * MARK_SIDE)
        while at >= 0:
            x, y = (at // 3) % width, (at // 3) // width
            # The square's corner: the pixel on the left and the one above are not magenta.
            left = raw[at - 3:at] if x > 0 else b""
            above = raw[at - width * 3:at - width * 3 + 3] if y > 0 else b""
            if left != bytes(MARK) and above != bytes(MARK) and at % 3 == 0:
                return x, y
            at = raw.find(bytes(MARK) * MARK_SIDE, at + 3)
        return None

    def test_a_rectangle_pixelated_from_the_menu_is_saved_as_flat_blocks_of_the_means(self):
        s = self.session()
        p = self.start_running(s, config=editor_config())
        picture = s.tmp / "pictures" / "noise.png"
        picture.parent.mkdir()
        original = noise_picture(240, 160)
        write_png(picture, original)
        second = s.start_pictoly(picture, home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        editor = self.wait_editor(s, p, "^" + re.escape("图像编辑[noise.png] - 紫晶鹿截屏"))
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])
        self.assertTrue(s.wait_for(lambda: self.find_picture(s) is not None, 20),
                        "the picture is not on the screen\n" + p.describe())
        x0, y0 = self.find_picture(s)

        # The selection tool is the editor's first tool: a drag from image pixel (30, 20) to (191, 131)
        # selects the 161 x 111 rectangle there.
        frame = (30, 20, 161, 111)
        s.run(["xdotool", "mousemove", "--sync", str(x0 + 30), str(y0 + 20), "mousedown", "1",
               "mousemove", "--sync", str(x0 + 100), str(y0 + 70),
               "mousemove", "--sync", str(x0 + 191), str(y0 + 131), "mouseup", "1"], check=True)

        # Image, 美化, 马赛克 by their keys; Alt+S goes to the block size, two steps right make it 12.
        self.run_dialog(s, p, "m", "马赛克", "mosaic-dialog.png", ["alt+s", "Right", "Right", "Return"])
        block = 12
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "MosaicSize") == str(block), 10),
                        "the block size is not remembered")

        before = picture.stat().st_mtime_ns
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])
        s.key("ctrl+s")
        self.assertTrue(s.wait_for(lambda: picture.stat().st_mtime_ns != before, 15), "not saved\n" + p.describe())

        # "特效" by its keys, then Escape: nothing changes (the picture below is read after it).
        self.run_dialog(s, p, "e", "特效", "effects-dialog.png", ["Escape"])

        width, height, saved = self.pixels(s, picture)
        self.assertEqual((width, height), (240, 160))
        fx, fy, fw, fh = frame
        for y in range(height):
            for x in range(width):
                if not (fx <= x < fx + fw and fy <= y < fy + fh):
                    self.assertEqual(saved[y][x], original[y][x], f"outside the selection, pixel {x},{y} changed")
        for by in range(fy, fy + fh, block):
            for bx in range(fx, fx + fw, block):
                cells = [(x, y) for y in range(by, min(by + block, fy + fh)) for x in range(bx, min(bx + block, fx + fw))]
                mean = tuple((2 * sum(original[y][x][c] for x, y in cells) + len(cells)) // (2 * len(cells))
                             for c in range(3))
                for x, y in cells:
                    self.assertEqual(saved[y][x], mean, f"block at {bx},{by}: pixel {x},{y}")


if __name__ == "__main__":
    unittest.main()
