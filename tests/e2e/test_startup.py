"""Start-up, single instance and command line, seen from the desktop: files written, windows shown,
the tray icon, and what a second start does to the running instance."""

import os
import random
import re
import struct
import subprocess
import unittest
import zlib

from xenv import PICTOLY_BIN, PICTOLY_UPDATE_BIN, PictolyTestCase, read_ini, require_pictoly

VERSION_RE = re.compile(r"^(\d+)\.(\d+)\.(\d+)\.(\d+)$")

# Written with write-back on the first start (key -> stored text).
FRESH_DEFAULTS = {
    "SnapMode": "0", "OutMode": "0", "WithMouse": "True", "WithPreview": "False", "HideWin": "True",
    "DelayTime": "6", "SaveType": "4", "cpq": "80", "ImgMB": "截图##",
    "HotKeyItem0": "2", "HotKeyItem1": "17", "HotKeyItem2": "26", "HotKeyItem3": "27", "HotKeyItem4": "28",
    "HotKeyItem5": "29",
}


def write_png(path, width=4, height=3, rgb=(200, 30, 40)):
    """A small, valid RGB PNG."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def run_version(s, binary, home):
    """Run `binary --version`; returns (exit code, stdout, ids of windows it showed)."""
    proc = subprocess.Popen([str(binary), "--version"], env=dict(s.env, PICTOLY_HOME=str(home)),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    shown = set()

    def ended():
        shown.update(s.find_windows(pid=proc.pid, visible=True))
        return proc.poll() is not None

    s.wait_for(ended, 10, interval=0.05)
    try:
        out, _ = proc.communicate(timeout=0.1 if proc.poll() is None else None)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, _ = proc.communicate()
    return proc.returncode, out, shown


class StartupTest(PictolyTestCase):
    def test_fresh_start_writes_defaults_shows_window_and_tray_icon(self):
        s = self.session()
        code, out, _ = run_version(s, PICTOLY_BIN, s.new_home())
        self.assertEqual(code, 0, out)
        version = VERSION_RE.match(out.strip())
        self.assertIsNotNone(version, out)

        p = s.start_pictoly(install_updater=False)  # an empty folder: everything comes from the defaults
        def written():
            ini = p.config()
            return ini.get("Setting", "HotKeyItem5") and ini.get("Version", "Revision")
        self.assertTrue(s.wait_for(written, 10), "config.ini not written\n" + p.describe())
        ini = p.config()
        for key, value in FRESH_DEFAULTS.items():
            self.assertEqual(ini.get("Setting", key), value, key)
        self.assertEqual("截图##".encode("gb18030"), b"\xbd\xd8\xcd\xbc##")
        self.assertRegex(ini.raw, rb"(?m)^ImgMB=\xbd\xd8\xcd\xbc##\r?$")
        self.assertEqual([ini.get("Version", k) for k in ("Major", "Minor", "Revision")],
                         [version.group(1), version.group(2), version.group(4)])

        window = p.main_window()
        self.assertIsNotNone(window, p.describe())
        self.assertTrue(s.window_name(window).startswith("紫晶鹿截屏"))
        self.assertTrue(s.wait_for(lambda: s.tray_icon_count() >= 1, 10), "no tray icon\n" + p.describe())
        self.assertEqual(s.tray_icon_count(), 1, s.tray_icons())
        for name in ("sound.wav", "chime.wav"):
            self.assertTrue((p.home / name).is_file(), name)

    def test_version_option_prints_four_numbers_and_opens_nothing(self):
        s = self.session()
        binaries = [("Pictoly", PICTOLY_BIN), ("PictolyUpdate", PICTOLY_UPDATE_BIN)]
        running = None
        for situation in ("alone", "with a running instance"):
            if situation != "alone":
                running = self.start_running(s)
            for name, binary in binaries:
                with self.subTest(program=name, situation=situation):
                    if name == "PictolyUpdate":
                        require_pictoly(update_too=True)
                    before = set(s.visible_windows())
                    codes = running.state()["codes"] if running else None
                    code, out, shown = run_version(s, binary, s.new_home())
                    self.assertEqual(code, 0, out)
                    self.assertRegex(out.strip(), VERSION_RE)
                    self.assertEqual(shown, set())
                    if running:
                        # Everything sent before the sync key has been handled once it is: nothing was.
                        self.assertEqual(running.sync_handoff(), codes, "the version start handed codes over")
                    self.assertEqual(set(s.visible_windows()) - before, set())
        self.assertTrue(running.alive(), running.describe())

    def test_second_start_brings_main_window_to_front(self):
        s = self.session()
        p = self.start_running(s)
        window = p.main_window()
        before = set(s.visible_windows())
        s.minimize(window)
        self.assertTrue(s.wait_for(lambda: not s.window_mapped(window), 5), "main window not minimised")

        second = s.start_pictoly(home=p.home)
        shown = set()

        def ended():
            shown.update(s.find_windows(pid=second.pid, visible=True))
            return not second.alive()

        s.wait_for(ended, 3, interval=0.05)
        self.assertEqual(second.wait_exit(0.1), 0, second.describe())
        self.assertEqual(shown, set(), "the second instance showed a window")

        self.assertTrue(s.wait_for(lambda: s.active_window() == window, 5),
                        f"main window {window} not active; active is {s.active_window()}\n{p.describe()}")
        self.assertTrue(s.window_mapped(window))
        self.assertEqual(set(s.visible_windows()) - before, set())
        self.assertTrue(p.alive(), p.describe())

    def test_second_start_hands_over_a_path_with_blanks_chinese_and_emoji(self):
        s = self.session()
        p = self.start_running(s)
        folder = s.tmp / "目录 ü😀" / "a folder with a blank"
        folder.mkdir(parents=True)
        image = folder / "图片 ü😀.png"
        write_png(image)

        second = s.start_pictoly(str(image), home=p.home)
        self.assertEqual(second.wait_exit(5), 0, second.describe())
        expected = str(folder) + "/"
        self.assertTrue(s.wait_for(lambda: p.config().get("Setting", "OpenDir1") == expected, 10),
                        f"OpenDir1 is {p.config().get('Setting', 'OpenDir1')!r}, expected {expected!r}")
        self.assertIn(("OpenDir1=" + expected).encode("gb18030"), p.config().raw)
        self.assertTrue(p.alive(), p.describe())

    def test_handoff_key_f_ends_the_running_instance(self):
        s = self.session()
        p = self.start_running(s)
        handoff = s.find_windows(name="^Pictoly_PrevInstance_Window$")
        self.assertEqual(len(handoff), 1, handoff)
        self.assertFalse(s.window_mapped(handoff[0]), "the hand-off window must stay unmapped")
        self.assertEqual(s.tray_icon_count(), 1)

        s.send_key(handoff[0], "f")
        self.assertEqual(p.wait_exit(10), 0, p.describe())
        self.assertTrue(s.wait_for(lambda: s.tray_icon_count() == 0, 5), s.tray_icons())

    def test_starts_hidden_in_the_tray(self):
        cases = [
            ("/R argument", ["/R"], None),
            ("lower-case /r", ["/r"], None),
            ("MinStart", [], {"Setting": {"CheckUpdate": "False", "MinStart": "True"}}),
        ]
        for name, args, config in cases:
            with self.subTest(name):
                s = self.session()
                # Up and running: past the post-start step that hides the window.
                p = self.start_running(s, *args, visible=False, **({"config": config} if config else {}))
                self.assertTrue(p.alive(), p.describe())
                self.assertEqual(p.main_windows(visible=True), [], "main window visible")
                self.assertEqual(s.tray_icon_count(), 1)

                # A second start brings the hidden window out of the tray.
                self.assertEqual(s.start_pictoly(home=p.home).wait_exit(5), 0)
                self.assertIsNotNone(p.main_window(timeout=5), "main window not shown by a second start")
                s.close()


_JUNK_LINE = b"#" + bytes(b for b in random.Random(1).randbytes(400) if b not in b"\r\n")
_BINARY_FILE = random.Random(2).randbytes(4096)
_LONG_LINE = b"LongJunk=" + b"x" * 4991  # 5000 characters

# (name, config.ini before start, keys that must keep their value (None: only stay present),
#  byte strings that must survive unchanged, defaults that must be readable afterwards)
GARBAGE_CASES = [
    ("binary line among keys",
     b"[Setting]\r\nCheckUpdate=False\r\nSnapMode=1\r\n" + _JUNK_LINE + b"\r\nOutMode=1\r\nDelayTime=9\r\n",
     {"CheckUpdate": "False", "SnapMode": "1", "OutMode": "1", "DelayTime": "9"}, [_JUNK_LINE], {"cpq": "80"}),
    ("binary file", _BINARY_FILE, {}, [_BINARY_FILE], {"cpq": "80", "HotKeyItem0": "2"}),
    ("5000-character line",
     b"[Setting]\nCheckUpdate=False\nSnapMode=1\n" + _LONG_LINE + b"\nOutMode=1\ncpq=55\n",
     {"SnapMode": "1", "LongJunk": "x" * 4991, "OutMode": "1", "cpq": "55"}, [_LONG_LINE], {"DelayTime": "6"}),
    ("numbers out of range",
     b"[Setting]\r\nCheckUpdate=False\r\nSnapMode=99999999999\r\ncpq=-5\r\nDelayTime=9\r\nOutMode=1\r\n",
     {"SnapMode": None, "cpq": None, "DelayTime": "9", "OutMode": "1"}, [], {"HotKeyItem0": "2"}),
    ("cut after a value",
     b"[Setting]\r\nCheckUpdate=False\r\nSnapMode=1\r\nDelayTime=9",
     {"SnapMode": "1", "DelayTime": "9"}, [], {"cpq": "80", "HotKeyItem0": "2"}),
    ("cut inside a character",
     b"[Setting]\r\nCheckUpdate=False\r\nSnapMode=1\r\nOutMode=1\r\nImgMB=ab" + "截".encode("gb18030")[:1],
     {"SnapMode": "1", "OutMode": "1", "ImgMB": None}, [], {"cpq": "80", "HotKeyItem0": "2"}),
]


def _lines(data):
    return re.split(rb"\r\n|\r|\n", data)


def lines_survive(chunk, raw):
    """True when the lines of chunk appear unchanged and in a row among the lines of raw (line
    endings may change when the file is rewritten)."""
    want, have = _lines(chunk), _lines(raw)
    return any(have[i:i + len(want)] == want for i in range(len(have) - len(want) + 1))


def _survive_report(chunk, raw):
    have = set(_lines(raw))
    lost = [i for i, line in enumerate(_lines(chunk)) if line not in have]
    first = f"; first lost line {lost[0]}: {_lines(chunk)[lost[0]][:80]!r}" if lost else ""
    return f"original lines changed or reordered: {len(lost)} of {len(_lines(chunk))} lost{first}"


lines_survive.report = _survive_report


class GarbageConfigTest(PictolyTestCase):
    def test_program_starts_and_loses_nothing(self):
        for name, content, kept, survivors, defaults in GARBAGE_CASES:
            with self.subTest(name):
                s = self.session()
                p = self.start_running(s, config=content)
                self.assertTrue(p.alive(), p.describe())
                self.assertEqual(p.stop(), 0, p.describe())
                ini = read_ini(p.config_path)
                for key, value in kept.items():
                    self.assertIsNotNone(ini.get("Setting", key), f"{key} lost")
                    if value is not None:
                        self.assertEqual(ini.get("Setting", key), value, key)
                for chunk in survivors:
                    self.assertTrue(lines_survive(chunk, ini.raw), lines_survive.report(chunk, ini.raw))
                for key, value in defaults.items():
                    self.assertEqual(ini.get("Setting", key), value, f"default {key} not readable")
                s.close()


class SettingsNoticeTest(PictolyTestCase):
    """Settings that cannot be read as text, or a config.ini that cannot be written, are told at start-up
    in one message box; the program runs on."""

    def test_one_message_box_tells_the_user(self):
        cases = [
            ("undecodable template",
             lambda home: (home / "config.ini").write_bytes(b"[Setting]\r\nCheckUpdate=False\r\nImgMB=\xff\x80#\r\n")),
            ("config.ini is a folder", lambda home: (home / "config.ini").mkdir()),
        ]
        for name, prepare in cases:
            with self.subTest(name):
                s = self.session()
                home = s.new_home()
                prepare(home)
                p = s.start_pictoly(home=home)
                boxes = lambda: s.find_windows(name="^紫晶鹿截屏$", pid=p.pid, visible=True)
                self.assertTrue(s.wait_for(boxes, 15), "no message box\n" + p.describe())
                self.assertEqual(len(boxes()), 1)
                s.run(["xdotool", "windowactivate", "--sync", str(boxes()[0])])
                s.send_key(boxes()[0], "Return")
                self.assertTrue(s.wait_for(lambda: not boxes(), 10), "the message box stayed")
                self.assertTrue(p.alive(), p.describe())
                self.assertEqual(p.stop(), 0, p.describe())
                s.close()


def handoff_identity(path):
    """How PaintHandoff.dat identifies a file handed to the paint program."""
    st = os.stat(path)
    return f"{st.st_dev}:{st.st_ino}:{st.st_size}:{st.st_mtime_ns // 10**9}.{st.st_mtime_ns % 10**9}"


class LeftoversTest(PictolyTestCase):
    def test_start_removes_what_a_killed_run_left_and_nothing_else(self):
        s = self.session()
        home = s.new_home()
        shots = home / "屏幕截图"
        shots.mkdir()
        partial = shots / ".截图163.png.k3j9x.part"
        partial.write_bytes(b"\x89PNG half")
        mine = shots / "截图163.png"
        mine.write_bytes(b"\x89PNG the user's")
        unchanged = shots / "截图00.bmp"
        drawn_on = shots / "截图01.bmp"
        for path in (unchanged, drawn_on):
            path.write_bytes(b"BM handed to the paint program")
        record = "".join(f"{handoff_identity(path)}\t{path}\r\n" for path in (unchanged, drawn_on))
        (home / "PaintHandoff.dat").write_bytes(record.encode("gb18030"))
        drawn_on.write_bytes(b"BM saved over by the paint program")

        p = self.start_running(s, home=home)
        self.assertTrue(s.wait_for(lambda: not partial.exists() and not unchanged.exists(), 10),
                        "leftovers stayed\n" + p.describe())
        self.assertTrue(mine.exists())
        self.assertTrue(drawn_on.exists(), "the user's drawing was deleted")
        self.assertFalse((home / "PaintHandoff.dat").exists())


if __name__ == "__main__":
    unittest.main()
