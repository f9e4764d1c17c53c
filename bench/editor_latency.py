#!/usr/bin/env python3
"""Trigger to the editor on screen with a full 3840x2160 capture (the preview, as a capture opens with
the default settings), Pictoly against Flameshot's capture overlay (`flameshot gui`), on a private
Xvfb showing a realistic desktop. Two moments are timed: the window viewable (the X server maps it),
and the window painted, when the screen shows the capture (`paint_wait` reads the screen every
millisecond: the editor's canvas showing the desktop 1:1, Flameshot's overlay showing it dimmed).

Run after building:  python3 bench/editor_latency.py [--runs 7]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from capture_latency import DESKTOP_WRITER, PICTOLY, start_xvfb, stop_all, wait_for_handoff_window  # noqa: E402

PAINT_WAIT = Path(os.environ.get("PICTOLY_BUILD", "build")) / "bench" / "editor" / "paint_wait"
# Where to look for the painted picture, tried in turn until one tells painted from unpainted.
OFFSETS = [(200, 200), (600, 300), (900, 500), (350, 650), (1200, 420)]


class PaintWait:
    """One paint_wait started before the trigger; painted() gives its CLOCK_MONOTONIC reading."""

    def __init__(self, env, args):
        self.process = subprocess.Popen([str(PAINT_WAIT), *map(str, args)], env=env, stdout=subprocess.PIPE,
                                        text=True)
        self.ready = self.process.stdout.readline().strip() == "ready"
        if not self.ready:
            self.process.wait(5)

    def painted(self):
        line = self.process.stdout.readline().strip()
        self.process.wait(30)
        return float(line) if re.fullmatch(r"[0-9.]+", line) else None


def start_paint_wait(env, args_for):
    for offset in OFFSETS:
        wait = PaintWait(env, args_for(offset))
        if wait.ready:
            return wait
    sys.exit("no block of the desktop tells a painted window from an unpainted one")


def editor_canvas(env, handoff):
    """The screen pixel of the editor canvas's top-left corner, as the program publishes it."""
    out = subprocess.run(["xprop", "-id", handoff, "_PICTOLY_STATE"], env=env, capture_output=True,
                         text=True).stdout
    m = re.search(r"editor=(-?\d+),(-?\d+)", out)
    return (int(m.group(1)), int(m.group(2))) if m else None


def visible_windows(env, name=None, class_=None):
    cmd = ["xdotool", "search", "--onlyvisible"]
    cmd += ["--name", name] if name else ["--class", class_]
    return subprocess.run(cmd, env=env, capture_output=True, text=True).stdout.split()


def wait_shown(env, timeout=10, **what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = visible_windows(env, **what)
        if found:
            return found[0]
        time.sleep(0.002)
    return None


def wait_gone(env, timeout=10, **what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and visible_windows(env, **what):
        time.sleep(0.01)


def time_pictoly(env, tmp, runs):
    home = tmp / "home"
    home.mkdir()
    # Default settings (the preview is on) but for the update check, the cursor and the monitors.
    (home / "config.ini").write_text("[Setting]\r\nCheckUpdate=False\r\nWithMouse=True\r\nSnapMonitor=99\r\n")
    pictoly = subprocess.Popen([str(PICTOLY), "/R"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        handoff = wait_for_handoff_window(env)
        time.sleep(1.5)  # past the post-start work
        # A first opening learns where the canvas lies: the editor opens where it was closed.
        subprocess.run(["xdotool", "key", "--window", handoff, "c"], env=env, check=True)
        editor = wait_shown(env, name="^捕捉预览")
        canvas = None
        deadline = time.monotonic() + 10
        while canvas is None and time.monotonic() < deadline:
            canvas = editor_canvas(env, handoff)
            time.sleep(0.02)
        if editor is None or canvas is None:
            sys.exit("the editor did not open or did not publish its canvas")
        subprocess.run(["xdotool", "key", "--window", editor, "Escape"], env=env)
        wait_gone(env, name="^捕捉预览")
        time.sleep(0.3)
        shown, painted = [], []
        for _ in range(runs):
            wait = start_paint_wait(env, lambda o: ["same", canvas[0] + o[0], canvas[1] + o[1], o[0], o[1]])
            start = time.monotonic()
            subprocess.run(["xdotool", "key", "--window", handoff, "c"], env=env, check=True)
            editor = wait_shown(env, name="^捕捉预览")
            if editor is None:
                sys.exit("the editor did not open")
            shown.append(time.monotonic() - start)
            seen = wait.painted()
            if seen is None:
                sys.exit("the editor never showed the capture")
            painted.append(seen - start)
            subprocess.run(["xdotool", "key", "--window", editor, "Escape"], env=env)
            wait_gone(env, name="^捕捉预览")
            time.sleep(0.3)
        return statistics.median(shown), statistics.median(painted)
    finally:
        pictoly.terminate()
        pictoly.wait(10)


def time_flameshot(env, runs):
    if not shutil.which("flameshot"):
        return None
    daemon = subprocess.Popen(["flameshot"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(2)
        shown, painted = [], []
        for _ in range(runs):
            wait = start_paint_wait(env, lambda o: ["changed", 1000 + o[0], 600 + o[1]])
            start = time.monotonic()
            gui = subprocess.Popen(["flameshot", "gui"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            overlay = wait_shown(env, class_="flameshot")
            if overlay is None:
                gui.kill()
                return None
            shown.append(time.monotonic() - start)
            seen = wait.painted()
            if seen is None:
                gui.kill()
                return None
            painted.append(seen - start)
            subprocess.run(["xdotool", "key", "--window", overlay, "Escape"], env=env)
            wait_gone(env, class_="flameshot")
            gui.wait(10)
            time.sleep(0.3)
        return statistics.median(shown), statistics.median(painted)
    finally:
        daemon.terminate()
        daemon.wait(10)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    tmp = Path(tempfile.mkdtemp(prefix="pictoly-bench-"))
    env = dict(os.environ, HOME=str(tmp), XDG_RUNTIME_DIR=str(tmp), QT_QPA_PLATFORM="xcb",
               PICTOLY_HOME=str(tmp / "home"), PICTOLY_UPDATE_BASE="http://127.0.0.1:9/")
    xvfb = start_xvfb(env)
    try:
        desktop = tmp / "desktop.png"
        subprocess.run([str(DESKTOP_WRITER), str(desktop)], env=dict(env, QT_QPA_PLATFORM="offscreen"), check=True)
        subprocess.run(["display", "-window", "root", str(desktop)], env=env)  # exits 1 after setting it
        ours = time_pictoly(env, tmp, args.runs)
        print(f"Pictoly, trigger to the editor viewable: {ours[0] * 1000:.0f} ms, painted: {ours[1] * 1000:.0f} ms"
              f" (medians of {args.runs})")
        peer = time_flameshot(env, args.runs)
        if peer:
            print(f"Flameshot, `flameshot gui` to its overlay viewable: {peer[0] * 1000:.0f} ms, painted:"
                  f" {peer[1] * 1000:.0f} ms")
            print(f"ratio viewable {ours[0] / peer[0]:.2f}, painted {ours[1] / peer[1]:.2f}")
        else:
            print("Flameshot: not measured (not installed, or no overlay came up)")
    finally:
        stop_all(None, xvfb, tmp)


if __name__ == "__main__":
    main()
