"""End to end: the editor opens on a capture (the preview is on by default) and on a picture handed to a
second start; its keys finish, cancel, save in place and copy to the clipboard."""
import re
import subprocess
import unittest

from xenv import PictolyTestCase

SHOTS = "屏幕截图"
PREVIEW_TITLE = "^捕捉预览 - 紫晶鹿截屏"


def editor_config(**extra):
    # Default settings (the preview is on, output to a file) but for the update check, the cursor (screen
    # and file compare), the monitors and the name dialog, which Finish would otherwise show.
    setting = {"CheckUpdate": "False", "WithMouse": "True", "SnapMonitor": "99", "IsConfirmFileName": "False"}
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


class EditorTest(PictolyTestCase):
    def wait_editor(self, s, p, title):
        self.assertTrue(s.wait_for(lambda: p.windows(name=title, visible=True), 20),
                        f"no editor titled {title}\n" + p.describe())
        return p.windows(name=title, visible=True)[0]

    def wait_editor_gone(self, s, p):
        self.assertTrue(s.wait_for(lambda: not p.windows(name="^(捕捉预览|图像编辑)", visible=True), 15),
                        "the editor is still open\n" + p.describe())

    def assert_same_pixels(self, s, a, b):
        result = s.run(["compare", "-metric", "AE", str(a), str(b), "null:"], timeout=60)
        self.assertEqual(result.stderr.strip(), "0", f"{a} and {b} differ")

    def below_tray(self, s, source, name):
        """The part of a full-desktop picture below the tray panel, which may repaint."""
        out = s.tmp / name
        s.run(["convert", str(source), "-crop", "3840x1000+0+80", "+repage", str(out)], check=True)
        return out

    def test_a_capture_opens_in_the_preview_and_enter_writes_the_screen(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, "/R", visible=False, config=editor_config())
        screen = s.tmp / "screen.png"
        s.run(["import", "-window", "root", str(screen)], check=True, timeout=60)
        s.send_key(p.handoff_window(), "c")
        editor = self.wait_editor(s, p, PREVIEW_TITLE)
        shot = p.home / SHOTS / "截图00.png"
        self.assertFalse(shot.exists(), "written before the editor finished")
        s.send_key(editor, "Return")
        self.assertTrue(s.wait_for(lambda: shot.exists() and shot.stat().st_size > 0, 20),
                        "nothing written\n" + p.describe())
        self.wait_editor_gone(s, p)
        self.assert_same_pixels(s, self.below_tray(s, screen, "screen-body.png"),
                                self.below_tray(s, shot, "shot-body.png"))

    def wait_editor_on_screen(self, s, p):
        """The published places of the editor's canvas and tool buttons, once it is laid out."""
        state = p.wait_state(lambda st: "editor" in st and st.get("tools", (0, 0, 0, 0))[3] > 0)
        self.assertIsNotNone(state, f"the editor's place is not published: {p.last_state}")
        return state["editor"], state["tools"]

    def click_tool(self, s, tools, index):
        x0, y0, dx, dy = tools
        s.run(["xdotool", "mousemove", "--sync", str(x0 + (index % 2) * dx), str(y0 + (index // 2) * dy),
               "click", "1"], check=True)

    def drag(self, s, origin, start, end, steps=4):
        """A left-button drag from image pixel `start` to `end` on a canvas whose top-left is `origin`."""
        at = lambda x, y: [str(origin[0] + x), str(origin[1] + y)]
        s.run(["xdotool", "mousemove", "--sync", *at(*start), "mousedown", "1"], check=True)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            s.run(["xdotool", "mousemove", "--sync", *at(x, y)], check=True)
        s.run(["xdotool", "mouseup", "1"], check=True)

    def pixel_colours(self, s, picture, geometry):
        """The distinct colours of an area of a picture, as ImageMagick names them in hex."""
        out = s.run(["convert", str(picture), "-crop", geometry, "+repage", "-unique-colors", "-depth", "8",
                     "txt:-"], check=True).stdout
        return set(re.findall(r"#[0-9A-F]{6}", out))

    def test_a_rectangle_drawn_with_the_mouse_is_in_the_finished_file(self):
        s = self.desktop_with_pattern()
        # A red outline (0x00BBGGRR) three pixels wide.
        p = self.start_running(s, "/R", visible=False, config=editor_config(edForeColor=255, rbw0=3))
        screen = s.tmp / "screen.png"
        s.run(["import", "-window", "root", str(screen)], check=True, timeout=60)
        s.send_key(p.handoff_window(), "c")
        editor = self.wait_editor(s, p, PREVIEW_TITLE)
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])
        origin, tools = self.wait_editor_on_screen(s, p)
        self.click_tool(s, tools, 7)
        left, top, right, bottom = 140, 150, 420, 330
        self.drag(s, origin, (left, top), (right, bottom))
        s.send_key(editor, "Return")
        shot = p.home / SHOTS / "截图00.png"
        self.assertTrue(s.wait_for(lambda: shot.exists() and shot.stat().st_size > 0, 20),
                        "nothing written\n" + p.describe())
        self.wait_editor_gone(s, p)

        # Each edge of the rectangle is red along its length (corners left out)...
        edges = {"left": f"1x{bottom - top - 10}+{left}+{top + 5}", "right": f"1x{bottom - top - 10}+{right}+{top + 5}",
                 "top": f"{right - left - 10}x1+{left + 5}+{top}", "bottom": f"{right - left - 10}x1+{left + 5}+{bottom}"}
        for edge, geometry in edges.items():
            self.assertEqual(self.pixel_colours(s, shot, geometry), {"#FF0000"}, f"the {edge} edge")
        # ... the outline is three pixels wide ...
        self.assertEqual(self.pixel_colours(s, shot, f"3x1+{left - 1}+{(top + bottom) // 2}"), {"#FF0000"})
        self.assertNotIn("#FF0000", self.pixel_colours(s, shot, f"1x1+{left + 3}+{(top + bottom) // 2}"))
        # ... and everything off the outline's band is the screen.
        band = f"rectangle {left},{top} {right},{bottom}"
        masked = []
        for source, name in ((screen, "screen"), (shot, "shot")):
            out = s.tmp / f"{name}-masked.png"
            s.run(["convert", str(source), "-fill", "none", "-stroke", "black", "-strokewidth", "9", "-draw", band,
                   str(out)], check=True)
            masked.append(self.below_tray(s, out, f"{name}-masked-body.png"))
        self.assert_same_pixels(s, *masked)

    def test_escape_writes_nothing_and_keeps_the_capture_as_unsaved(self):
        s = self.desktop_with_pattern()
        p = self.start_running(s, "/R", visible=False, config=editor_config())
        s.send_key(p.handoff_window(), "c")
        editor = self.wait_editor(s, p, PREVIEW_TITLE)
        s.send_key(editor, "Escape")
        self.wait_editor_gone(s, p)
        unsaved = p.home / "Unsaved"
        self.assertTrue(s.wait_for(lambda: unsaved.is_dir() and any(unsaved.iterdir()), 15),
                        "no unsaved capture kept\n" + p.describe())
        self.assertFalse((p.home / SHOTS / "截图00.png").exists())

    def test_a_picture_from_a_second_start_opens_in_file_mode_saves_in_place_and_copies(self):
        s = self.session()
        p = self.start_running(s, config=editor_config())
        picture = s.tmp / "pictures" / "shot.png"
        picture.parent.mkdir()
        s.run(["convert", "-size", "200x120", "gradient:yellow-navy", str(picture)], check=True)
        second = s.start_pictoly(picture, home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        editor = self.wait_editor(s, p, "^" + re.escape("图像编辑[shot.png] - 紫晶鹿截屏"))
        self.assertFalse(p.main_windows(visible=True), "the main window stays up under the editor")

        # Image, Image size, 50 %: one change, then Ctrl+S writes it back to the same file. Menus take
        # real key presses: the editor has the focus; "图像尺寸(&I)" is the menu's first entry (it shares
        # its letter with "画布尺寸(&I)"), so Right opens it.
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])
        s.key("alt+i", "Right", "5")
        s.key("ctrl+s")
        size = lambda: s.run(["identify", "-format", "%w %h", str(picture)]).stdout.strip()
        self.assertTrue(s.wait_for(lambda: size() == "100 60", 15), f"not saved in place: {size()}\n" + p.describe())

        s.key("ctrl+r")
        copied = s.tmp / "copied.png"

        def clipboard_holds_it():
            r = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], env=s.env,
                               capture_output=True, timeout=10)
            if r.returncode != 0 or not r.stdout.startswith(b"\x89PNG"):
                return False
            copied.write_bytes(r.stdout)
            return True

        self.assertTrue(s.wait_for(clipboard_holds_it, 15), "nothing on the clipboard\n" + p.describe())
        self.assert_same_pixels(s, picture, copied)


if __name__ == "__main__":
    unittest.main()
