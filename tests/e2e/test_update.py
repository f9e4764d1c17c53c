"""PictolyUpdate against a real HTTP server on 127.0.0.1: the version check, the installer's download
with its progress, hash and resume, and the failures a user meets. The program publishes what its
window does in the _PICTOLY_UPDATE_STATE property; the tests wait on that."""

import hashlib
import http.server
import os
import re
import subprocess
import threading
import time
import unittest
from pathlib import Path

from xenv import PICTOLY_UPDATE_BIN, QUIET_CONFIG, PictolyTestCase, ini_bytes, read_ini, require_pictoly

CHECK_TITLE = "紫晶鹿截屏升级助手"
APP_TITLE = "应用智能下载助手"
STATE_PROPERTY = "_PICTOLY_UPDATE_STATE"
INSTALLER = "installer.AppImage"
# Where a screenshot taken in the middle of a download goes, when the caller wants one.
SHOTS = os.environ.get("PICTOLY_E2E_SHOTS")


class Files(http.server.ThreadingHTTPServer):
    """Serves `files` (path -> bytes) on 127.0.0.1; answers "Range: bytes=N-" with 206; can send
    slowly and cut one transfer of a path short. Records each request's path and Range header."""

    def __init__(self):
        self.files = {}
        self.requests = []
        self.cut_once = {}  # path -> byte count after which the first transfer closes
        self.piece, self.pause = 0, 0.0
        super().__init__(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)
        self.thread.start()

    @property
    def base(self):
        return f"http://127.0.0.1:{self.server_address[1]}/"

    def stop(self):
        self.shutdown()
        self.server_close()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        server = self.server
        path = self.path.split("?")[0]
        server.requests.append((path, self.headers.get("Range")))
        body = server.files.get(path)
        if body is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.send_header("Connection", "close")
            self.end_headers()
            return
        start = 0
        match = re.fullmatch(r"bytes=(\d+)-", self.headers.get("Range") or "")
        if match and int(match.group(1)) < len(body):
            start = int(match.group(1))
            self.send_response(206)
            self.send_header("Content-Range", f"bytes {start}-{len(body) - 1}/{len(body)}")
        else:
            self.send_response(200)
        self.send_header("Content-Length", str(len(body) - start))
        self.send_header("Connection", "close")
        self.end_headers()
        end = len(body)
        if path in server.cut_once:
            end = server.cut_once.pop(path)
        position = start
        try:
            while position < end:
                step = min(server.piece or end, end - position)
                self.wfile.write(body[position:position + step])
                self.wfile.flush()
                position += step
                if server.pause:
                    time.sleep(server.pause)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True


def ver_info(major, minor, revision, **soft):
    return ini_bytes({"VerInfo": {"Major": major, "Minor": minor, "Revision": revision}, "SoftInfo": soft})


class UpdateTestBase(PictolyTestCase):
    """A fresh desktop, a server and a program folder whose config.ini says version 3.1.2 is installed;
    the installer is a script that records each run."""

    @classmethod
    def setUpClass(cls):
        require_pictoly(update_too=True)

    def setUp(self):
        self.s = self.session()
        self.server = Files()
        self.addCleanup(self.server.stop)
        self.home = self.s.new_home()
        (self.home / "config.ini").write_bytes(
            ini_bytes({"Version": {"Major": "3", "Minor": "1", "Revision": "2"}}))
        self.marker = self.s.tmp / "installer-ran.txt"
        self.installer = f"#!/bin/sh\necho ran >> '{self.marker}'\n".encode() + b"#" * 2_000_000 + b"\n"

    # -- helpers -----------------------------------------------------------------------------------

    def offer(self, **soft):
        """A newer version 9.0.1 whose installer is served at /installer.AppImage."""
        soft.setdefault("Name", "紫晶鹿截屏 V9.01 测试版")
        soft.setdefault("Intro", "第一条\\n第二条")
        soft.setdefault("Url", self.server.base + "installer.AppImage")
        soft.setdefault("Setup", INSTALLER)
        soft.setdefault("Sha256", hashlib.sha256(self.installer).hexdigest())
        self.server.files["/product/VerInfo.ini"] = ver_info(9, 0, 1, **soft)
        self.server.files["/installer.AppImage"] = self.installer

    def start(self, *args, base=None):
        env = dict(self.s.env, PICTOLY_HOME=str(self.home), PICTOLY_UPDATE_BASE=base or self.server.base)
        self.proc = self.s.start_process("update", [str(PICTOLY_UPDATE_BIN), *args], env=env, cwd=str(self.home))
        title = APP_TITLE if args else CHECK_TITLE
        self.window = self.s.wait_for(
            lambda: next(iter(self.s.find_windows(name=f"^{title}$", pid=self.proc.pid, visible=True)), None), 15)
        self.assertIsNotNone(self.window, "no window")

    def state(self):
        out = self.s.run(["xprop", "-id", str(self.window), STATE_PROPERTY]).stdout
        match = re.search(r'= "(.*)"\s*$', out, re.S)
        if not match:
            return None
        text = match.group(1).encode("latin-1", "backslashreplace").decode("unicode_escape").encode(
            "latin-1").decode("utf-8", "replace") if "\\" in match.group(1) else match.group(1)
        head, _, rest = text.partition(" | info=")
        info, _, speed = rest.partition(" | speed=")
        speed, _, timer = speed.partition(" | timer=")  # only while a countdown shows
        head, _, box = head.partition(" box=")  # the box's title may hold blanks
        state = dict(part.split("=", 1) for part in head.split(" ") if "=" in part)
        state.update(box=box, info=info, speed=speed, timer=timer)
        return state

    def wait_state(self, predicate, timeout=20, what="state"):
        found = self.s.wait_for(lambda: (lambda st: st if st and predicate(st) else None)(self.state()), timeout,
                                interval=0.05)
        self.assertIsNotNone(found, f"{what} not reached; last: {self.state()}")
        return found

    def wait_phase(self, phase, timeout=20):
        return self.wait_state(lambda st: st["phase"] == phase, timeout, f"phase {phase}")

    def press(self, key, box=None):
        """Presses a key in the window, or in its open message box titled `box`."""
        target = self.window
        if box:
            target = self.s.wait_for(lambda: next(iter(self.s.find_windows(name=f"^{re.escape(box)}$",
                                                                           visible=True)), None), 10)
            self.assertIsNotNone(target, f"no box {box}")
        self.s.run(["xdotool", "windowactivate", "--sync", str(target)])
        self.s.run(["xdotool", "key", "--clearmodifiers", key], check=True)

    def wait_box(self, title):
        return self.wait_state(lambda st: st["box"] == title, 20, f"box {title}")

    def wait_exit(self, timeout=15):
        try:
            self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"PictolyUpdate still running; state {self.state()}")

    def update_files(self):
        folder = self.home / "update"
        return sorted(p.name for p in folder.iterdir()) if folder.exists() else []

    def runs(self):
        return self.marker.read_text().count("ran") if self.marker.exists() else 0



class UpdateCheckTest(UpdateTestBase):
    def test_newer_version_downloads_verifies_and_runs_the_installer_once(self):
        self.offer()
        self.server.piece, self.server.pause = 65536, 0.05  # about 1.5 s for the installer
        self.start()
        st = self.wait_phase("offer")
        self.assertEqual(st["info"], "发现新版本 紫晶鹿截屏 V9.01 测试版")
        self.assertEqual(st["focus"], "Cmd_Ok")
        self.assertFalse((self.home / "VerInfo.ini").exists())
        self.press("Return")  # 立即升级 is the default button
        moving = self.wait_state(lambda st: st["phase"] == "downloading" and 5 <= int(st["percent"]) <= 80, 20,
                                 "a download in the middle")
        self.assertEqual(moving["info"], "正在下载 紫晶鹿截屏 V9.01 测试版，请稍候...")
        if SHOTS:
            self.s.screenshot(Path(SHOTS) / "update-download.png")
        later = self.wait_state(lambda st: st["phase"] == "downloading" and int(st["percent"]) > int(moving["percent"]),
                                20, "the bar moving")
        self.assertTrue(later["speed"].startswith("下载速度：") or later["speed"] == "正在计算下载速度...", later)
        self.wait_box(CHECK_TITLE + " - 提示")
        self.assertEqual(self.runs(), 0, "ran before the message was closed")
        self.press("Return", CHECK_TITLE + " - 提示")
        self.wait_exit()
        self.assertTrue(self.s.wait_for(lambda: self.runs() == 1, 10), "the installer did not run")
        self.assertEqual(self.update_files(), [INSTALLER])
        self.assertEqual((self.home / "update" / INSTALLER).read_bytes(), self.installer)
        # Every start happened before the program ended; once none of them runs any more, the count is final.
        installer = str(self.home / "update" / INSTALLER)
        self.assertTrue(self.s.wait_for(lambda: self.s.run(["pgrep", "-f", installer]).returncode != 0, 10),
                        "the installer is still running")
        self.assertEqual(self.runs(), 1)

    def test_same_version_says_newest_and_writes_the_auto_check_choice(self):
        self.server.files["/product/VerInfo.ini"] = ver_info(3, 1, 2)
        self.start()
        st = self.wait_phase("uptodate")
        self.assertEqual(st["info"], "您使用的 紫晶鹿截屏 V3.12 已是最新版，暂时不需要升级。")
        self.assertEqual(st["speed"], "为使您及早使用到最新版软件，建议您经常检查升级新版本")
        # The box "不自动检查新版本" sits before the button in the tab order.
        self.press("shift+Tab")
        self.wait_state(lambda st: st["focus"] == "Chk_ChkUpdate", 10, "focus on the check box")
        self.press("space")
        self.assertTrue(self.s.wait_for(
            lambda: read_ini(self.home / "config.ini").get("Setting", "CheckUpdate") == "False", 10),
            (self.home / "config.ini").read_bytes())
        self.press("Escape")  # nothing on offer: closes without a question
        self.wait_exit()

    def test_refused_installers_leave_nothing_and_run_nothing(self):
        cases = {
            "wrong hash": dict(Sha256="0" * 64),
            "no hash": dict(Sha256=""),
            "0 bytes": dict(Sha256=hashlib.sha256(b"").hexdigest()),
        }
        for name, soft in cases.items():
            with self.subTest(name):
                self.offer(**soft)
                if name == "0 bytes":
                    self.server.files["/installer.AppImage"] = b""
                self.start()
                self.wait_phase("offer")
                self.press("Return")
                box = self.wait_state(lambda st: st["box"] != "-", 20, "a message")
                self.assertEqual(box["box"], CHECK_TITLE + " - 错误", box)
                self.assertIn(box["phase"], ("refused", "failed-download"))
                self.press("Escape", box["box"])  # Cancel, or OK of the refusal
                if box["phase"] == "refused":
                    self.wait_state(lambda st: st["box"] == "-", 10, "the message closed")
                    self.press("Escape")
                self.wait_exit()
                self.assertEqual(self.runs(), 0)
                self.assertEqual(self.update_files(), [])

    def test_cut_transfer_resumes_on_retry(self):
        self.offer()
        self.server.piece, self.server.pause = 65536, 0.01
        self.server.cut_once["/installer.AppImage"] = len(self.installer) // 2
        self.start()
        self.wait_phase("offer")
        self.press("Return")
        self.wait_box(CHECK_TITLE + " - 错误")
        self.assertEqual(self.wait_phase("failed-download")["box"], CHECK_TITLE + " - 错误")
        self.press("Return", CHECK_TITLE + " - 错误")  # Retry is the default
        self.wait_box(CHECK_TITLE + " - 提示")
        ranges = [r for p, r in self.server.requests if p == "/installer.AppImage"]
        self.assertEqual(ranges[-1], f"bytes={len(self.installer) // 2}-", self.server.requests)
        self.press("Return", CHECK_TITLE + " - 提示")
        self.wait_exit()
        self.assertTrue(self.s.wait_for(lambda: self.runs() == 1, 10))
        self.assertEqual(self.update_files(), [INSTALLER])

    def test_server_down(self):
        with self.subTest("no version information"):
            self.start(base="http://127.0.0.1:9/")
            st = self.wait_phase("failed")
            self.assertEqual(st["info"], "无法下载紫晶鹿截屏最新版本信息，请稍后重试")
            self.press("Escape")
            self.wait_exit()
        with self.subTest("installer unreachable"):
            self.offer(Url="http://127.0.0.1:9/installer.AppImage")
            self.start()
            self.wait_phase("offer")
            self.press("Return")
            self.wait_box(CHECK_TITLE + " - 错误")
            self.press("Escape", CHECK_TITLE + " - 错误")  # Cancel ends the program
            self.wait_exit()
            self.assertEqual(self.update_files(), [])
            self.assertEqual(self.runs(), 0)

    def test_closing_during_the_offer_asks_first(self):
        self.offer()
        self.start()
        self.wait_phase("offer")
        self.press("Escape")
        st = self.wait_state(lambda st: st["question"] == "1", 10, "the quit question")
        self.assertEqual(st["box"], CHECK_TITLE + " - 提示")
        self.press("Escape", CHECK_TITLE + " - 提示")  # Cancel keeps the window
        self.wait_state(lambda st: st["question"] == "0", 10)
        self.assertIsNone(self.proc.poll())
        self.press("Escape")
        self.wait_state(lambda st: st["question"] == "1", 10)
        self.press("Tab", CHECK_TITLE + " - 提示")  # from Cancel, the default, to OK
        self.press("space", CHECK_TITLE + " - 提示")
        self.wait_exit()


class StartedByPictolyTest(UpdateTestBase):
    def test_menu_entry_starts_the_update_program(self):
        self.offer()
        p = self.start_running(self.s, home=self.home, env={"PICTOLY_UPDATE_BASE": self.server.base},
                               config=dict(QUIET_CONFIG, Version={"Major": "3", "Minor": "1", "Revision": "2"}))
        main = p.main_window()
        self.s.run(["xdotool", "windowactivate", "--sync", str(main)])
        self.s.key("alt+h")  # 帮助(&H)
        self.assertTrue(self.s.wait_for(lambda: len(self.s.find_windows(pid=p.pid, visible=True)) > 1, 10),
                        "no menu\n" + p.describe())
        self.s.key("u")  # 检查升级新版本(&U)...
        self.window = self.s.wait_for(
            lambda: next(iter(self.s.find_windows(name=f"^{CHECK_TITLE}$", visible=True)), None), 20)
        self.assertIsNotNone(self.window, "no update window\n" + p.describe())
        st = self.wait_phase("offer")
        self.assertEqual(st["info"], "发现新版本 紫晶鹿截屏 V9.01 测试版")


class AppDownloadTest(UpdateTestBase):
    def describe(self, name, **keys):
        keys.setdefault("Name", "测试应用")
        keys.setdefault("Url", self.server.base + "setup/tool.exe")
        keys.setdefault("Sha256", hashlib.sha256(self.installer).hexdigest())
        self.server.files["/apps/" + name] = ini_bytes({"AppInfo": keys})
        self.server.files["/setup/tool.exe"] = self.installer

    def test_names_from_the_command_line_and_the_server_stay_in_cpapp(self):
        self.describe("evil", Setup="../../evil.exe", Countdown="2", Intro="第一行\\n第二行")
        outside = sorted(p.name for p in self.home.parent.iterdir())
        self.start("/d:../../EVIL")  # lower-cased, then reduced to its plain name
        st = self.wait_phase("offer")
        self.assertEqual(st["info"], "准备下载 测试应用")
        self.assertEqual(st["focus"], "Cmd_Ok")
        self.assertFalse((self.home / "cpapp" / "evil").exists(), "the description stays")
        # No key pressed: the countdown starts the download, and the setup program runs.
        self.wait_exit(20)
        self.assertTrue(self.s.wait_for(lambda: self.runs() == 1, 10), "the setup program did not run")
        self.assertEqual(sorted(p.name for p in (self.home / "cpapp").iterdir()), ["evil.exe"])
        self.assertEqual(sorted(p.name for p in self.home.parent.iterdir()), outside)
        self.assertIn(("/apps/evil", None), self.server.requests)

    def test_countdown_shows_three_two_one_then_downloads(self):
        self.describe("tool", Setup="tool.exe", Countdown="3")
        self.start("/d:tool")
        for seconds in (3, 2, 1):
            st = self.wait_state(lambda st, n=seconds: st["timer"] == f"下载将于 {n} 秒后自动开始", 10,
                                 f"{seconds} seconds left")
            self.assertEqual(st["phase"], "offer", "the download began before the countdown ended")
        self.wait_state(lambda st: st["phase"] != "offer", 10, "the download after the countdown")
        self.wait_exit(20)
        self.assertTrue(self.s.wait_for(lambda: self.runs() == 1, 10), "the setup program did not run")

    def test_missing_description_and_the_quit_question(self):
        self.start("/d:nothing-here")
        st = self.wait_phase("failed")
        self.assertEqual(st["info"], "无法获取应用下载信息，请稍后重试")
        self.press("Escape")
        st = self.wait_state(lambda st: st["question"] == "1", 10, "the quit question")
        self.assertEqual(st["box"], APP_TITLE + " - 提示")
        self.press("Tab", APP_TITLE + " - 提示")
        self.press("space", APP_TITLE + " - 提示")
        self.wait_exit()
        self.assertFalse((self.home / "cpapp" / "nothing-here").exists())

    def test_setup_with_a_wrong_hash_does_not_run(self):
        self.describe("tool", Setup="tool.exe", Countdown="0", Sha256="1" * 64)
        self.start("/d:tool")
        self.wait_box(APP_TITLE + " - 错误")
        self.press("Return", APP_TITLE + " - 错误")
        self.wait_exit()
        self.assertEqual(self.runs(), 0)
        self.assertEqual(list((self.home / "cpapp").iterdir()), [])


if __name__ == "__main__":
    unittest.main()
