"""End to end: web page captures (mode 6) in the Chromium that Pictoly starts itself, against pages
served from 127.0.0.1, compared row by row with the browser's own rendering of the whole page."""
import base64
import json
import os
import signal
import socket
import struct
import subprocess
import sys
import threading
import urllib.parse
import urllib.request
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

from xenv import PictolyTestCase

SHOTS = "屏幕截图"
PAGE_HEIGHT = 3000
HEADER_RGB = (255, 0, 255)  # the fixed header's colour, nowhere else on the page

STRIPES = "\n".join(
    f'<div style="height:100px;background:hsl({(i * 47) % 360},70%,{35 + (i % 3) * 15}%);color:#fff;'
    f'font:bold 40px sans-serif;padding-left:{20 + i * 9}px;box-sizing:border-box">{i + 1}</div>'
    for i in range(PAGE_HEIGHT // 100))
# Presses that reach the page are counted: the confirming click must not.
COUNT_PRESSES = "<script>window.presses=0;addEventListener('mousedown',()=>window.presses++,true)</script>"
PLAIN_PAGE = (f"<!DOCTYPE html><html><head><title>stripes</title>{COUNT_PRESSES}</head>"
              f"<body style=\"margin:0\">{STRIPES}</body></html>")
HEADER_PAGE = (
    "<!DOCTYPE html><html><head><title>header</title></head><body style=\"margin:0\">"
    '<div style="position:fixed;top:0;left:0;right:0;height:60px;background:rgb(255,0,255)"></div>'
    f"{STRIPES}</body></html>")


def capture_config(**extra):
    setting = {
        "CheckUpdate": "False",
        "OutMode": "0",
        "IsConfirmFileName": "False",
        "WithPreview": "True",   # stored inverted: no preview window
        "WithMouse": "True",     # stored inverted: no cursor
        "HideWin": "True",
        "SnapMode": "6",
        "WebPageSS": "1",
    }
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


class WebSocket:
    """Just enough of a WebSocket client for the remote-debugging protocol (text frames)."""

    def __init__(self, url):
        u = urllib.parse.urlparse(url)
        self.sock = socket.create_connection((u.hostname, u.port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {u.path} HTTP/1.1\r\nHost: {u.hostname}:{u.port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
                          .encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.sock.recv(1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError(head.decode(errors="replace"))
        self.next_id = 1

    def _exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError("closed")
            data += chunk
        return data

    def send(self, text):
        data = text.encode()
        n = len(data)
        header = bytearray([0x81])
        if n < 126:
            header.append(0x80 | n)
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        self.sock.sendall(bytes(header) + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._exact(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._exact(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._exact(8))[0]
            payload = self._exact(n)
            if b0 & 0x0F in (0, 1, 2):
                message += payload
                if b0 & 0x80:
                    return json.loads(message)

    def call(self, method, **params):
        ident = self.next_id
        self.next_id += 1
        self.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            answer = self.receive()
            if answer.get("id") == ident:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer["result"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result["result"].get("value")

    def close(self):
        self.sock.close()


class Pages:
    """The test pages, served from 127.0.0.1 on a port of their own."""

    def __init__(self, folder):
        (folder / "plain.html").write_text(PLAIN_PAGE)
        (folder / "header.html").write_text(HEADER_PAGE)
        handler = partial(SimpleHTTPRequestHandler, directory=str(folder))
        handler.log_message = lambda *args: None
        self.server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, name):
        return f"http://127.0.0.1:{self.server.server_address[1]}/{name}"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class WebCaptureTest(PictolyTestCase):
    def setUp(self):
        if not any(os.access(os.path.join(d, "chromium"), os.X_OK) for d in os.environ["PATH"].split(os.pathsep)):
            self.skipTest("chromium is not installed (scripts/setup.sh installs it)")

    # -- the browser ------------------------------------------------------------------------------

    def open_browser(self, s, p):
        """Chooses mode 6 from the main window's input menu: Pictoly starts its browser. Returns the
        debugging port and the browser's window."""
        window = p.main_window()
        s.run(["xdotool", "windowactivate", "--sync", str(window)])
        before = set(s.find_windows(pid=p.pid, visible=True))
        s.key("alt+i")  # 输入(&I)
        self.assertTrue(s.wait_for(lambda: set(s.find_windows(pid=p.pid, visible=True)) - before, 10),
                        "no menu\n" + p.describe())
        s.key("b")  # 选定网页(&B)
        state = p.wait_state(lambda st: st.get("browser", 0) > 0, 60)
        self.assertIsNotNone(state, "the browser did not start\n" + p.describe())
        self.addCleanup(self.stop_browser, p.home / "BrowserProfile")
        windows = s.wait_for(lambda: s.find_windows(class_="^chromium$", visible=True), 30)
        self.assertTrue(windows, "no browser window")
        return state["browser"], windows[-1]

    def stop_browser(self, profile):
        lock = profile / "SingletonLock"
        try:
            pid = int(os.readlink(lock).rsplit("-", 1)[1])
        except (OSError, ValueError, IndexError):
            return
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass

    def load(self, s, port, browser_window, url, geometry=(100, 60, 1000, 900)):
        """Types the address into the browser's address bar as a user does and waits for the page;
        returns a debugging connection to it."""
        s.run(["xdotool", "windowsize", "--sync", str(browser_window), str(geometry[2]), str(geometry[3])])
        s.run(["xdotool", "windowmove", "--sync", str(browser_window), str(geometry[0]), str(geometry[1])])
        s.run(["xdotool", "windowactivate", "--sync", str(browser_window)])
        s.run(["xdotool", "key", "--window", str(browser_window), "ctrl+l"])
        s.run(["xdotool", "type", "--delay", "5", url])
        s.run(["xdotool", "key", "Return"])

        def page():
            targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5))
            found = [t for t in targets if t["type"] == "page" and t["url"] == url]
            return found[0] if found else None
        target = s.wait_for(page, 30)
        self.assertTrue(target, f"{url} did not load")
        ws = WebSocket(target["webSocketDebuggerUrl"])
        self.addCleanup(ws.close)
        self.assertTrue(s.wait_for(lambda: ws.evaluate("document.readyState") == "complete", 20))
        return ws

    def scroll_to(self, s, ws, top):
        ws.evaluate(f"window.scrollTo(0,{top}); new Promise(r=>requestAnimationFrame(()=>requestAnimationFrame(r)))")
        self.assertEqual(ws.evaluate("document.documentElement.scrollTop"), top)

    def reference(self, s, ws, width):
        """The browser's own rendering of the whole page at the view's width, as rows of RGB bytes."""
        shot = ws.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                       clip={"x": 0, "y": 0, "width": width, "height": PAGE_HEIGHT, "scale": 1})
        path = s.tmp / "reference.png"
        path.write_bytes(base64.b64decode(shot["data"]))
        return self.rows(s, path)

    # -- images -----------------------------------------------------------------------------------

    def size_of(self, s, path):
        out = s.run(["identify", "-format", "%w %h", str(path)], check=True).stdout
        return tuple(int(v) for v in out.split())

    def rows(self, s, path):
        width, height = self.size_of(s, path)
        data = subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"], check=True, capture_output=True,
                              env=s.env, timeout=120).stdout
        return [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]

    def differing_rows(self, captured, reference, first_page_row=0):
        return [y for y, row in enumerate(captured) if row != reference[first_page_row + y]]

    def the_file(self, p, count=1):
        shots = p.home / SHOTS
        files = sorted(shots.glob("*.png")) if shots.exists() else []
        self.assertEqual(len(files), count, f"expected {count} capture files, found {files}\n" + p.describe())
        return files[-1]

    def point_and_click(self, s, p, at, button=1):
        s.run(["xdotool", "mousemove", str(at[0]), str(at[1])], check=True)
        state = p.wait_state(lambda st: st["phase"] == "web-pointing" and st.get("web") == "page", 20)
        self.assertIsNotNone(state, "the page under the pointer was not outlined\n" + p.describe())
        s.run(["xdotool", "click", str(button)], check=True)

    def start_pointing(self, s, p):
        s.send_key(p.handoff_window(), "c")
        self.assertIsNotNone(p.wait_state(lambda st: st["phase"] == "web-pointing", 20),
                             "no pointing phase\n" + p.describe())

    # -- the tests --------------------------------------------------------------------------------

    def test_whole_page_from_the_top_equals_the_browsers_own_rendering(self):
        s = self.session()
        pages = Pages(s.tmp)
        self.addCleanup(pages.close)
        p = self.start_running(s, config=capture_config(WPStart=0))
        port, window = self.open_browser(s, p)
        ws = self.load(s, port, window, pages.url("plain.html"))
        self.scroll_to(s, ws, 500)
        width = ws.evaluate("document.documentElement.clientWidth")

        self.start_pointing(s, p)
        self.point_and_click(s, p, (500, 600))
        self.wait_capture(p, 1)
        shot = self.the_file(p)
        self.assertEqual(self.size_of(s, shot), (width, PAGE_HEIGHT))
        # The click was kept from the page, and the page is where it was.
        self.assertEqual(ws.evaluate("window.presses"), 0)
        self.assertEqual(ws.evaluate("document.documentElement.scrollTop"), 500)
        self.assertIsNotNone(p.main_window(timeout=10), "main window not restored\n" + p.describe())

        different = self.differing_rows(self.rows(s, shot), self.reference(s, ws, width))
        print(f"\n{len(different)} of {PAGE_HEIGHT} rows differ from the browser's own rendering: "
              f"{different[:20]}", file=sys.stderr)
        self.assertEqual(different, [])

    def test_from_the_scrolled_position_limited_to_two_screens(self):
        s = self.session()
        pages = Pages(s.tmp)
        self.addCleanup(pages.close)
        p = self.start_running(s, config=capture_config(WPStart=1, WPLHType=1, WPLHPages=2))
        port, window = self.open_browser(s, p)
        ws = self.load(s, port, window, pages.url("plain.html"))
        self.scroll_to(s, ws, 700)
        width = ws.evaluate("document.documentElement.clientWidth")
        view = ws.evaluate("document.documentElement.clientHeight")

        self.start_pointing(s, p)
        self.point_and_click(s, p, (500, 600))
        self.wait_capture(p, 1)
        shot = self.the_file(p)
        self.assertEqual(self.size_of(s, shot), (width, 2 * view))
        self.assertEqual(ws.evaluate("document.documentElement.scrollTop"), 700)
        self.assertEqual(self.differing_rows(self.rows(s, shot), self.reference(s, ws, width), 700), [])

    def test_fixed_header_once_at_the_top_then_repeat_and_a_minimised_browser(self):
        s = self.session()
        pages = Pages(s.tmp)
        self.addCleanup(pages.close)
        p = self.start_running(s, config=capture_config(WPStart=0))
        port, window = self.open_browser(s, p)
        ws = self.load(s, port, window, pages.url("header.html"))

        self.start_pointing(s, p)
        self.point_and_click(s, p, (500, 600))
        self.wait_capture(p, 1)
        rows = self.rows(s, self.the_file(p))
        self.assertEqual(len(rows), PAGE_HEIGHT)
        header = [y for y, row in enumerate(rows) if tuple(row[6:9]) == HEADER_RGB]
        self.assertEqual(header, list(range(60)))
        # Shown again afterwards.
        self.assertEqual(ws.evaluate("getComputedStyle(document.querySelector('div')).visibility"), "visible")

        # The repeat takes the same window again, without pointing.
        s.send_key(p.handoff_window(), "l")
        self.wait_capture(p, 2)
        self.assertEqual(len(self.rows(s, self.the_file(p, 2))), PAGE_HEIGHT)

        # A minimised browser cannot be captured: no file.
        s.minimize(window)
        self.assertTrue(s.wait_for(lambda: not s.window_mapped(window), 10))
        s.send_key(p.handoff_window(), "l")
        self.wait_capture(p, 3)
        self.the_file(p, 2)

    def test_escape_abandons_and_another_window_gives_its_single_view(self):
        s = self.session()
        p = self.start_running(s, config=capture_config())
        self.start_pointing(s, p)
        s.key("Escape")
        self.wait_capture(p, 1)
        self.assertFalse((p.home / SHOTS).exists() and any((p.home / SHOTS).iterdir()), "Esc wrote a file")
        self.assertIsNotNone(p.main_window(timeout=10), "main window not restored\n" + p.describe())

        s.start_process("xmessage", ["xmessage", "-name", "plain", "-title", "plain",
                                     "-geometry", "300x100+400+500", "not a web page"])
        shown = s.wait_for(lambda: s.find_windows(name="^plain$", visible=True), 10)
        self.assertTrue(shown)
        x, y, w, h = s.window_geometry(shown[0])
        self.start_pointing(s, p)
        s.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
        s.run(["xdotool", "click", "1"], check=True)
        self.wait_capture(p, 2)
        self.assertEqual(self.size_of(s, self.the_file(p)), (w, h))
