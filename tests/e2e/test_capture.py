"""End to end: captures triggered through the hand-off window land in files and on the clipboard with
the pixels that were on the screen."""
import subprocess
import time
import unittest
from pathlib import Path

from xenv import PictolyTestCase

SHOTS = "屏幕截图"


def capture_config(**extra):
    setting = {
        "CheckUpdate": "False",
        "OutMode": "0",
        "IsConfirmFileName": "False",
        "WithPreview": "True",  # stored inverted: no preview window
        "WithMouse": "True",    # stored inverted: no cursor, so screen and file can be compared
        "HideWin": "True",
        "SnapMonitor": "99",
    }
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


class CaptureTest(PictolyTestCase):
    def screen_region(self, s, geometry):
        out = s.tmp / f"screen-{time.monotonic_ns()}.png"
        s.run(["import", "-window", "root", "-crop", geometry, "+repage", str(out)], check=True, timeout=60)
        return out

    def assert_same_pixels(self, s, a, b):
        result = s.run(["compare", "-metric", "AE", str(a), str(b), "null:"], timeout=60)
        self.assertEqual(result.stderr.strip(), "0", f"{a} and {b} differ")

    def size_of(self, s, path):
        out = s.run(["identify", "-format", "%w %h", str(path)], check=True).stdout
        return tuple(int(v) for v in out.split())

    def test_hand_off_capture_writes_numbered_files_with_the_screen_pixels(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, "/R", visible=False, config=capture_config())
        shots = p.home / SHOTS
        s.send_key(p.handoff_window(), "c")
        self.wait_capture(p, 1, shots / "截图00.png")
        self.assertEqual(self.size_of(s, shots / "截图00.png"), (3840, 1080))
        # The tray panel may repaint: compare everything below it.
        screen = self.screen_region(s, "3840x1000+0+80")
        shot = s.tmp / "shot-body.png"
        s.run(["convert", str(shots / "截图00.png"), "-crop", "3840x1000+0+80", "+repage", str(shot)], check=True)
        self.assert_same_pixels(s, screen, shot)

        s.send_key(p.handoff_window(), "c")
        self.wait_capture(p, 2, shots / "截图01.png")

    def test_monitor_choice_picks_the_image_area(self):
        for monitor, size in (("1", (1920, 1080)), ("2", (1920, 1080)), ("99", (3840, 1080))):
            with self.subTest(SnapMonitor=monitor):
                s = self.desktop_with_pattern()
                p = self.start_running(s, "/R", visible=False, config=capture_config(SnapMonitor=monitor))
                s.send_key(p.handoff_window(), "c")
                shot = p.home / SHOTS / "截图00.png"
                self.wait_capture(p, 1, shot)
                self.assertEqual(self.size_of(s, shot), size)
                if monitor == "2":
                    body = s.tmp / "right.png"
                    s.run(["convert", str(shot), "-crop", "1800x1000+0+80", "+repage", str(body)], check=True)
                    self.assert_same_pixels(s, self.screen_region(s, "1800x1000+1920+80"), body)

    def test_monitor_choice_zero_takes_the_monitor_of_the_main_window(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, config=capture_config(SnapMonitor=0))
        main = p.main_window()
        s.run(["xdotool", "windowmove", "--sync", str(main), "3000", "600"])
        s.send_key(p.handoff_window(), "c")
        shot = p.home / SHOTS / "截图00.png"
        self.wait_capture(p, 1, shot)
        self.assertEqual(self.size_of(s, shot), (1920, 1080))
        # Above the main window, which is back on the screen by now.
        body = s.tmp / "above.png"
        s.run(["convert", str(shot), "-crop", "1800x480+0+80", "+repage", str(body)], check=True)
        self.assert_same_pixels(s, self.screen_region(s, "1800x480+1920+80"), body)

    def test_clipboard_output_serves_the_image_to_other_programs(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, "/R", visible=False, config=capture_config(OutMode=1, SnapMonitor=1))
        s.send_key(p.handoff_window(), "c")
        png = s.tmp / "clip.png"

        def clipboard_has_png():
            r = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], env=s.env,
                               capture_output=True, timeout=10)
            if r.returncode != 0 or not r.stdout.startswith(b"\x89PNG"):
                return False
            png.write_bytes(r.stdout)
            return True

        self.assertTrue(s.wait_for(clipboard_has_png, 10), "no PNG on the clipboard\n" + p.describe())
        self.assertEqual(self.size_of(s, png), (1920, 1080))
        body = s.tmp / "clip-body.png"
        s.run(["convert", str(png), "-crop", "1900x1000+0+80", "+repage", str(body)], check=True)
        self.assert_same_pixels(s, self.screen_region(s, "1900x1000+0+80"), body)

    def frame_of(self, s, window):
        """The window's frame rectangle on the root: its geometry grown by _NET_FRAME_EXTENTS."""
        x, y, w, h = s.window_geometry(window)
        out = s.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
        left, right, top, bottom = (int(v) for v in out.split("=")[1].split(",")) if "=" in out else (0, 0, 0, 0)
        return x - left, y - top, w + left + right, h + top + bottom

    def test_active_window_capture_takes_its_frame_clipped_to_the_screen(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, "/R", visible=False, config=capture_config(SnapMode=1))
        s.start_process("xmessage", ["xmessage", "-name", "target", "-title", "target window",
                                     "-geometry", "400x200+300+300", "a window to capture"])
        self.assertTrue(s.wait_for(lambda: s.find_windows(name="^target window$", visible=True), 10))
        target = s.find_windows(name="^target window$", visible=True)[0]
        s.run(["xdotool", "windowactivate", "--sync", str(target)])
        fx, fy, fw, fh = self.frame_of(s, target)
        s.send_key(p.handoff_window(), "c")
        shot = p.home / SHOTS / "截图00.png"
        self.wait_capture(p, 1, shot)
        self.assertEqual(self.size_of(s, shot), (fw, fh))
        self.assert_same_pixels(s, self.screen_region(s, f"{fw}x{fh}+{fx}+{fy}"), shot)

        # Half off the right edge: only the visible part.
        s.run(["xdotool", "windowmove", "--sync", str(target), str(3840 - fw // 2), "300"])
        s.run(["xdotool", "windowactivate", "--sync", str(target)])
        fx, fy, fw, fh = self.frame_of(s, target)
        s.send_key(p.handoff_window(), "c")
        shot = p.home / SHOTS / "截图01.png"
        self.wait_capture(p, 2, shot)
        self.assertEqual(self.size_of(s, shot), (3840 - fx, fh))

    def start_with_paint_program(self, s, script):
        """Pictoly capturing the first monitor to the paint program, a shell script standing in for it."""
        tools = s.tmp / "tools"
        tools.mkdir()
        paint = tools / "kolourpaint"
        paint.write_text("#!/bin/sh\n" + script)
        paint.chmod(0o755)
        s.env["PATH"] = f"{tools}:{s.env['PATH']}"
        p = self.start_running(s, "/R", visible=False, config=capture_config(OutMode=2, SnapMonitor=1))
        s.send_key(p.handoff_window(), "c")
        return p

    def test_paint_output_hands_a_bmp_to_the_paint_program_and_removes_it_afterwards(self):
        s = self.desktop_with_pattern()
        record = s.tmp / "paint-args.txt"
        done = s.tmp / "paint-may-end"
        # Records what it was given, then runs until the test lets it end.
        p = self.start_with_paint_program(s, f"printf '%s\\n' \"$@\" > '{record}.part'\n"
                                             f"identify -format '%m %w %h' \"$1\" >> '{record}.part'\n"
                                             f"mv '{record}.part' '{record}'\n"
                                             f"while [ ! -e '{done}' ]; do sleep 0.05; done\n")
        self.assertTrue(s.wait_for(lambda: record.exists() and len(record.read_text().splitlines()) >= 2, 10),
                        "the paint program was not started\n" + p.describe())
        path, info = record.read_text().splitlines()[:2]
        self.assertTrue(path.startswith(str(p.home / SHOTS)) and path.endswith(".bmp"), path)
        self.assertRegex(info, r"^BMP3? 1920 1080$")
        # The file stays while the program runs (the capture has ended: nothing of it is pending).
        self.assertIsNotNone(p.wait_captures(1), p.describe())
        self.assertTrue(Path(path).exists(), "the BMP went while the paint program still ran")
        done.touch()
        self.assertTrue(s.wait_for(lambda: not Path(path).exists(), 10), "the BMP stayed after the program ended")

    def test_paint_output_keeps_a_bmp_the_paint_program_saved_over(self):
        s = self.desktop_with_pattern()
        saved = s.tmp / "paint-saved.txt"
        # The user draws and saves: the file is replaced, as paint programs save.
        p = self.start_with_paint_program(s, "convert \"$1\" -fill red -draw 'rectangle 0,0 9,9' \"BMP3:$1.new\"\n"
                                             f"mv \"$1.new\" \"$1\"\nprintf '%s\\n' \"$1\" > '{saved}'\n")
        self.assertTrue(s.wait_for(lambda: saved.exists() and saved.read_text().strip(), 10),
                        "the paint program did not save\n" + p.describe())
        path = Path(saved.read_text().strip())
        record = p.home / "PaintHandoff.dat"
        # Pictoly has seen the program end once it forgot the file.
        self.assertTrue(s.wait_for(lambda: not record.exists(), 10), "the hand-off was not finished")
        self.assertTrue(path.exists(), "the user's saved drawing was deleted")

    def test_countdown_shows_then_capture_follows_and_a_second_trigger_cancels(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, config=capture_config(IsDelay="True", DelayTime=2, ShowCountDown="True"))
        main = p.main_window()
        s.send_key(p.handoff_window(), "c")
        started = time.monotonic()
        self.assertTrue(s.wait_for(lambda: s.find_windows(name="^FrmCountDown$", visible=True), 3))
        shot = p.home / SHOTS / "截图00.png"
        self.wait_capture(p, 1, shot, timeout=15)
        self.assertGreater(time.monotonic() - started, 1.5)
        self.assertTrue(s.wait_for(lambda: s.window_mapped(main), 5), "main window not restored")

        s.send_key(p.handoff_window(), "c")
        self.assertTrue(s.wait_for(lambda: s.find_windows(name="^FrmCountDown$", visible=True), 3))
        s.send_key(p.handoff_window(), "c")  # cancels
        self.wait_capture(p, 2)
        self.assertTrue(s.wait_for(lambda: s.window_mapped(main), 3), "main window not restored")
        self.assertFalse((p.home / SHOTS / "截图01.png").exists())
        self.assertEqual(p.state()["phase"], "idle", "a capture is still pending after the cancel")


if __name__ == "__main__":
    unittest.main()
