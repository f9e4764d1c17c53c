"""End to end: the text tool in the editor in file mode on a white picture. A box dragged with the
mouse opens the dialog "编辑文字", the text typed there is rendered into the picture on a press outside
the box, and each rendered text joins UsedText.dat (GB18030, newest last, line breaks as "<!-rtn->").

The pixel checks and the dialog's appearance rely on the text tool's box and rendering as well as on
the dialog; each such check says so in its message."""
import re
import unittest

import test_editor
from test_editor import editor_config
from xenv import PictolyTestCase, wait_for

BOX = (40, 40, 320, 160)  # left, top, right, bottom in image pixels
SHADOW_GREY = "#C0C0C0"


class EditorTextTest(PictolyTestCase):
    # The editor test's helpers, without its tests.
    wait_editor = test_editor.EditorTest.wait_editor
    wait_editor_on_screen = test_editor.EditorTest.wait_editor_on_screen
    click_tool = test_editor.EditorTest.click_tool
    drag = test_editor.EditorTest.drag
    pixel_colours = test_editor.EditorTest.pixel_colours

    def open_white_picture(self, s, **settings):
        p = self.start_running(s, config=editor_config(**settings))
        picture = s.tmp / "pictures" / "white.png"
        picture.parent.mkdir(exist_ok=True)
        s.run(["convert", "-size", "400x240", "xc:white", str(picture)], check=True)
        second = s.start_pictoly(picture, home=p.home, install_updater=False)
        self.assertEqual(second.wait_exit(15), 0, second.describe())
        editor = self.wait_editor(s, p, "^" + re.escape("图像编辑[white.png] - 紫晶鹿截屏"))
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])
        origin, tools = self.wait_editor_on_screen(s, p)
        self.click_tool(s, tools, 12)
        return p, picture, editor, origin

    def wait_dialog(self, p, shown=True):
        state = p.wait_state(lambda st: ("textdialog" in st) == shown)
        self.assertIsNotNone(state, f"text dialog {'not shown' if shown else 'still shown'} "
                                    f"(needs the text tool's box): {p.last_state}")
        if not shown:
            return None
        x, y = state["textdialog"].split(",")
        return int(x), int(y)

    def assert_tool_window(self, s, p):
        """The text dialog asks for a tool window: the utility type, and hints that offer closing, moving
        and resizing but no minimise or maximise (openbox 3.6 reads neither for those two buttons)."""
        dialogs = p.windows(name="^编辑文字$", visible=True)
        self.assertTrue(dialogs, "the text dialog has no window\n" + p.describe())
        props = s.run(["xprop", "-id", str(dialogs[0]), "_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS"]).stdout
        kind = re.search(r"_NET_WM_WINDOW_TYPE\(ATOM\) = (\w+)", props)
        self.assertEqual(kind and kind.group(1), "_NET_WM_WINDOW_TYPE_UTILITY", props)
        hints = re.search(r"_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (0x[0-9a-f]+), (0x[0-9a-f]+)", props)
        self.assertIsNotNone(hints, props)
        functions = int(hints.group(2), 16)
        self.assertTrue(int(hints.group(1), 16) & 1 and functions & 0x20, "no close offered: " + props)
        self.assertFalse(functions & (0x01 | 0x08 | 0x10), "minimise or maximise offered: " + props)

    def write_text(self, s, p, origin, lines, shadow=False):
        """A box dragged over BOX, the lines typed into the dialog's field, then a press outside the box."""
        left, top, right, bottom = BOX
        self.drag(s, origin, (left, top), (right, bottom))
        field = self.wait_dialog(p)
        self.assert_tool_window(s, p)
        s.run(["xdotool", "mousemove", "--sync", str(field[0]), str(field[1]), "click", "1"], check=True)
        if shadow:
            s.key("ctrl+w")
        self.map_characters(s, "".join(lines))
        for i, line in enumerate(lines):
            if i:
                self.type_key(p, lambda: s.key("Return"), "a line break", 2)  # stored as CR LF
            for char in line:
                self.type_key(p, lambda: s.run(["xdotool", "type", char], check=True), repr(char))
        # A press outside the box renders the text; its release makes a new, empty box. The dialog sits
        # over the canvas beside the box, so the press goes to the picture's bottom-left corner.
        s.run(["xdotool", "mousemove", "--sync", str(origin[0] + 10), str(origin[1] + 225), "click", "1"],
              check=True)

    def map_characters(self, s, text):
        """Give each character of text outside the keyboard map a spare key of its own, as a keyboard
        layout would. Left to itself, xdotool remaps one spare key for every such character and puts it
        back at once, and a client that reads a key press against a map changed in between sees no
        symbol: the character is lost."""
        table = s.run(["xmodmap", "-pke"], check=True).stdout
        spare = [int(m.group(1)) for m in re.finditer(r"^keycode\s+(\d+) =\s*$", table, re.M)]
        wanted = sorted({c for c in text if ord(c) > 0x7E})
        self.assertGreaterEqual(len(spare), len(wanted), "not enough spare keys in the keyboard map")
        for keycode, char in zip(reversed(spare), wanted):
            s.run(["xmodmap", "-e", f"keycode {keycode} = U{ord(char):04X}"], check=True)

    def type_key(self, p, send, what, grows=1):
        """Send one key and wait until the box's text has grown. A key sent before the program has
        seen a new keyboard map still arrives without a symbol, so a character that never arrives is
        sent once more; one that arrives twice fails the test."""
        before = p.state()["textchars"]
        for _ in range(3):
            send()
            state = p.wait_state(lambda st: st.get("textchars", 0) > before, 3)
            if state is not None:
                self.assertEqual(state["textchars"] - before, grows, f"{what} arrived more than once")
                return
        self.fail(f"{what} never reached the text box: {p.last_state}")

    def used_text(self, p):
        path = p.home / "UsedText.dat"
        return path.read_bytes() if path.exists() else b""

    def save(self, s, p, editor, picture):
        before = picture.stat().st_mtime_ns
        s.run(["xdotool", "windowactivate", "--sync", str(editor)])
        s.key("ctrl+s")
        self.assertTrue(s.wait_for(lambda: picture.stat().st_mtime_ns != before, 15),
                        "not saved in place\n" + p.describe())

    def dark_pixels(self, s, picture, geometry):
        return {c for c in self.pixel_colours(s, picture, geometry) if all(int(c[i:i + 2], 16) < 0x60
                                                                          for i in (1, 3, 5))}

    def test_typed_text_is_rendered_in_the_box_and_kept_in_the_used_texts(self):
        s = self.session()
        p, picture, editor, origin = self.open_white_picture(s)
        self.write_text(s, p, origin, ["测试 Text"])
        expected = "测试 Text\r\n".encode("gb18030")
        self.assertTrue(wait_for(lambda: self.used_text(p) == expected, 15),
                        f"UsedText.dat holds {self.used_text(p)!r} (needs the text tool's commit)")
        self.save(s, p, editor, picture)
        left, top, right, bottom = BOX
        # Rendered by the text tool: dark pixels of edForeColor (black) inside the box, none outside.
        inside = f"{right - left}x{bottom - top}+{left}+{top}"
        self.assertTrue(self.dark_pixels(s, picture, inside), "no text in the box (the tool's rendering)")
        self.assertEqual(self.pixel_colours(s, picture, f"400x{top - 1}+0+0"), {"#FFFFFF"}, "above the box")
        self.assertEqual(self.pixel_colours(s, picture, f"400x{240 - bottom - 2}+0+{bottom + 2}"), {"#FFFFFF"},
                         "below the box")

        # A second text with a line break joins the list after the first.
        self.write_text(s, p, origin, ["第二", "行"])
        expected = "测试 Text\r\n第二<!-rtn->行\r\n".encode("gb18030")
        self.assertTrue(wait_for(lambda: self.used_text(p) == expected, 15),
                        f"UsedText.dat holds {self.used_text(p)!r}")

    def test_the_shadow_is_light_grey_beside_the_text(self):
        s = self.session()
        p, picture, editor, origin = self.open_white_picture(s, FontSize=36)
        self.write_text(s, p, origin, ["测试 Text"], shadow=True)
        self.assertTrue(wait_for(lambda: self.used_text(p) != b"", 15), "nothing committed")
        self.save(s, p, editor, picture)
        left, top, right, bottom = BOX
        inside = f"{right - left}x{bottom - top}+{left}+{top}"
        colours = self.pixel_colours(s, picture, inside)
        # The tool's rendering: the shadow RGB(192, 192, 192) shows where the text does not cover it.
        self.assertIn(SHADOW_GREY, colours, "no shadow (the tool's rendering)")
        self.assertTrue(self.dark_pixels(s, picture, inside), "no text (the tool's rendering)")
        # Offset by d = 3 at 36 points: some shadow pixel has dark text three pixels up and to the left.
        out = s.run(["convert", str(picture), "-crop", inside, "+repage", "-depth", "8", "txt:-"],
                    check=True).stdout
        pixels = {}
        for m in re.finditer(r"^(\d+),(\d+):.*?(#[0-9A-F]{6})", out, re.M):
            pixels[(int(m.group(1)), int(m.group(2)))] = m.group(3)
        dark = lambda c: c is not None and all(int(c[i:i + 2], 16) < 0x60 for i in (1, 3, 5))
        self.assertTrue(any(c == SHADOW_GREY and dark(pixels.get((x - 3, y - 3)))
                            for (x, y), c in pixels.items()), "the shadow is not offset by 3 pixels")


if __name__ == "__main__":
    unittest.main()
