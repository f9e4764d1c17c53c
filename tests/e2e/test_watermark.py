"""End to end: a capture with the three watermarks on carries them exactly as the renderer draws them
on the same screen, and a watermark picture that cannot be read leaves the capture complete without it."""
import datetime
import os
import shutil
import struct
import time
import unittest
import zlib
from pathlib import Path

from xenv import PICTOLY_BIN, PictolyTestCase

SHOTS = "屏幕截图"
# Marks an image with a config.ini's watermark settings; built beside Pictoly.
RENDER = Path(os.environ.get("PICTOLY_WATERMARK_RENDER", PICTOLY_BIN.parent / "watermark_render"))
# Where to leave the captured files for a person to look at (optional).
ARTIFACTS = os.environ.get("PICTOLY_E2E_ARTIFACTS")

# On the left monitor (1920 x 1080) with the default picture position 0, text in the middle, stamp
# bottom right: the three areas to compare.
PICTURE_AREA = "180x80+12+12"
TEXT_AREA = "600x300+660+390"
STAMP_AREA = "200x30+1710+1050"


def watermark_config(**extra):
    setting = {
        "CheckUpdate": "False",
        "OutMode": "0",
        "IsConfirmFileName": "False",
        "WithPreview": "True",  # stored inverted: no preview window
        "WithMouse": "True",    # stored inverted: no cursor
        "HideWin": "True",
        "SnapMonitor": "1",     # the left monitor: the tray panel sits on the right one
        "isWM": "True",
        "isMarkPic": "True",
        "isMarkText": "True",
        "isMarkDate": "True",
        "MarkDateType": "1",    # date only: the minute of the capture does not matter
        "MarkPicFileName": "logo.png",
        "MarkPicPos": "0",
        "MarkPicOpacity": "60",
        "MarkTextText": "紫晶鹿截屏 E2E",
        "MarkTextFontAngle": "20",
        "MarkTextFontBold": "True",
    }
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


def blank_png(path, width, height):
    """A valid 1-bit grey PNG of any size, small on disk."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    row = b"\0" * (1 + (width + 7) // 8)
    pixels = zlib.compressobj(9)
    data = b"".join(pixels.compress(row) for _ in range(height)) + pixels.flush()
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0))
                     + chunk(b"IDAT", data) + chunk(b"IEND", b""))


class WatermarkTest(PictolyTestCase):
    def setUp(self):
        if not os.access(RENDER, os.X_OK):
            self.skipTest(f"watermark_render not built: {RENDER}")

    def logo(self, path):
        """200 x 100, half-transparent red with an opaque blue bar: alpha and colour both show."""
        self.session_run(["convert", "-size", "200x100", "xc:rgba(255,0,0,0.5)", "-fill", "blue",
                          "-draw", "rectangle 20,40 180,60", f"PNG32:{path}"])

    def session_run(self, cmd):
        self.s.run(cmd, check=True, timeout=60)

    def capture(self, p, name):
        s = self.s
        before = s.tmp / f"screen-{name}"
        s.run(["import", "-window", "root", "-crop", "1920x1080+0+0", "+repage", str(before)], check=True, timeout=60)
        ended = p.captures()
        s.send_key(p.handoff_window(), "c")
        shot = p.home / SHOTS / name
        self.wait_capture(p, ended + 1, shot, 15)
        if ARTIFACTS:
            shutil.copy(shot, Path(ARTIFACTS) / f"{self._testMethodName}-{name}")
        return before, shot

    def rendered(self, p, screen):
        """What the renderer makes of the unmarked screen with a copy of the program's settings."""
        folder = self.s.tmp / f"render-{time.monotonic_ns()}"
        folder.mkdir()
        shutil.copy(p.home / "config.ini", folder / "config.ini")
        if (p.home / "logo.png").exists():
            shutil.copy(p.home / "logo.png", folder / "logo.png")
        out = folder / "expected.png"
        noon = datetime.date.today().isoformat() + "T12:00"
        r = self.s.run([str(RENDER), str(folder / "config.ini"), str(screen), str(out), noon], timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        if ARTIFACTS:
            shutil.copy(out, Path(ARTIFACTS) / f"{self._testMethodName}-expected-{screen.name}")
        return out

    def differing_pixels(self, a, b, area):
        crops = []
        for path in (a, b):
            crop = self.s.tmp / f"crop-{time.monotonic_ns()}.png"
            self.s.run(["convert", str(path), "-crop", area, "+repage", str(crop)], check=True)
            crops.append(crop)
        r = self.s.run(["compare", "-metric", "AE", str(crops[0]), str(crops[1]), "null:"], timeout=60)
        return int(float(r.stderr.split()[0]))

    def test_capture_carries_the_three_marks_as_the_renderer_draws_them(self):
        self.s = self.desktop_with_pattern("khaki-teal")
        home = self.s.new_home()
        self.logo(home / "logo.png")
        p = self.start_running(self.s, "/R", visible=False, home=home, config=watermark_config())
        screen, shot = self.capture(p, "截图00.png")
        expected = self.rendered(p, screen)
        for area in (PICTURE_AREA, TEXT_AREA, STAMP_AREA):
            with self.subTest(area=area):
                self.assertGreater(self.differing_pixels(screen, shot, area), 100, "no mark on the capture")
                self.assertEqual(self.differing_pixels(expected, shot, area), 0, "mark differs from the renderer's")
        # A few pixels by value: the picture's blue bar at 60 % over the screen, the red at 30 %.
        bar = self.s.run(["convert", str(shot), "-format", "%[pixel:p{100,62}]", "info:"], check=True).stdout
        under = self.s.run(["convert", str(screen), "-format", "%[pixel:p{100,62}]", "info:"], check=True).stdout
        self.assertNotEqual(bar, under)

    def test_unreadable_picture_leaves_the_capture_complete(self):
        self.s = self.desktop_with_pattern("khaki-teal")
        home = self.s.new_home()
        self.logo(home / "logo.png")
        p = self.start_running(self.s, "/R", visible=False, home=home, config=watermark_config())
        logo = home / "logo.png"
        whole = logo.read_bytes()

        def cut_short():
            logo.write_bytes(whole[:len(whole) // 2])

        def too_large():
            blank_png(logo, 20000, 20000)

        def deleted():
            logo.unlink()

        for number, spoil in enumerate((cut_short, too_large, deleted)):
            with self.subTest(spoil.__name__):
                spoil()
                screen, shot = self.capture(p, f"截图{number:02d}.png")
                self.assertEqual(self.differing_pixels(screen, shot, PICTURE_AREA), 0, "a picture was drawn")
                self.assertGreater(self.differing_pixels(screen, shot, TEXT_AREA), 100, "the text is missing")
                self.assertGreater(self.differing_pixels(screen, shot, STAMP_AREA), 100, "the stamp is missing")
        self.assertTrue(p.alive(), p.describe())


if __name__ == "__main__":
    unittest.main()
