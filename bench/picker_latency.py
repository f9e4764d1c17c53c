#!/usr/bin/env python3
"""The command to the screen colour picker on screen, on a private 3840x2160 Xvfb showing a realistic
desktop. The main window shows its tools page with the focus on "屏幕取色工具"; the command is the
space key on it (`xdotool key space`, timed from just before xdotool starts). Two moments are timed:
the picker window viewable (the X server maps it), and the picker's panel on the screen (`paint_wait`
reads the screen every millisecond until a block where the panel floats is no longer the desktop: the
picker's frozen snapshot is the desktop itself, so the panel is what a user sees change).

Run after building (`cmake --build build --target Pictoly PictolyUpdate paint_wait write_synthetic_desktop`):
    python3 bench/picker_latency.py [--runs 9]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from capture_latency import DESKTOP_WRITER, PICTOLY, start_xvfb, stop_all, wait_for_handoff_window  # noqa: E402
from editor_latency import PaintWait, visible_windows, wait_gone, wait_shown  # noqa: E402

MAIN_TITLE = "^紫晶鹿截屏"
PICKER = "^FrmGetColor$"
TOOLS_PAGE = "6"
# The pointer rests in the upper left quarter, away from the main window: the panel floats 7 pixels
# right of and below it, and its palette lies about 100 pixels down.
POINTER = (1400, 300)
PANEL_BLOCKS = [(20, 110), (60, 130), (100, 120), (140, 140)]


def geometry(env, window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env, capture_output=True,
                         text=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def wait_until_idle(env, timeout=30):
    """Until the program publishes that its start-up steps are done (phase idle in _PICTOLY_STATE)."""
    handoff = wait_for_handoff_window(env)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        state = subprocess.run(["xprop", "-id", handoff, "_PICTOLY_STATE"], env=env, capture_output=True,
                               text=True).stdout
        if '= "idle' in state:
            return
        time.sleep(0.05)
    sys.exit("Pictoly did not finish starting")


def focus_main(env):
    main = wait_shown(env, name=MAIN_TITLE)
    if main is None:
        sys.exit("the main window did not show")
    subprocess.run(["xdotool", "windowfocus", "--sync", main], env=env, check=True)
    return main


def start_panel_wait(env):
    for dx, dy in PANEL_BLOCKS:
        wait = PaintWait(env, ["changed", POINTER[0] + 7 + dx, POINTER[1] + 7 + dy, 24])
        if wait.ready:
            return wait
    sys.exit("no block of the desktop where the panel floats tells the panel from the desktop")


def close_picker(env):
    subprocess.run(["xdotool", "key", "Escape"], env=env, check=True)
    wait_gone(env, name=PICKER)
    if visible_windows(env, name=PICKER):
        sys.exit("Esc did not close the picker")


def time_picker(env, home, runs):
    home.mkdir()
    # The updater beside the data files, as an installation has it (else a message box asks for it).
    shutil.copy2(PICTOLY.parent / "PictolyUpdate", home / "PictolyUpdate")
    (home / "config.ini").write_text(f"[Setting]\r\nCheckUpdate=False\r\nSelTabIndex={TOOLS_PAGE}\r\n")
    pictoly = subprocess.Popen([str(PICTOLY)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        main = focus_main(env)
        x, y, width, height = geometry(env, main)
        if x <= POINTER[0] + 240 and POINTER[0] <= x + width and y <= POINTER[1] + 360 and POINTER[1] <= y + height:
            sys.exit("the main window lies where the panel floats")
        wait_until_idle(env)  # past the post-start work
        subprocess.run(["xdotool", "mousemove", "--sync", *map(str, POINTER)], env=env, check=True)
        # Focus walks from the page tabs to the screen test button and on to the picker's; the main
        # window keeps that focus when it comes back after the picker.
        subprocess.run(["xdotool", "key", "Tab", "Tab", "space"], env=env, check=True)
        picker = wait_shown(env, name=PICKER)
        if picker is None:
            sys.exit("the picker did not open from the tools page")
        close_picker(env)
        shown, painted = [], []
        for _ in range(runs):
            focus_main(env)
            time.sleep(0.3)
            wait = start_panel_wait(env)
            start = time.monotonic()
            subprocess.run(["xdotool", "key", "space"], env=env, check=True)
            picker = wait_shown(env, name=PICKER)
            if picker is None:
                sys.exit("the picker did not open")
            shown.append(time.monotonic() - start)
            seen = wait.painted()
            if seen is None:
                sys.exit("the picker's panel never showed")
            painted.append(seen - start)
            close_picker(env)
        return shown, painted
    finally:
        pictoly.terminate()
        pictoly.wait(10)


def xdotool_start(env, runs):
    """What xdotool's own start costs inside the measured time."""
    times = []
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run(["xdotool", "getmouselocation"], env=env, stdout=subprocess.DEVNULL, check=True)
        times.append(time.monotonic() - start)
    return statistics.median(times)


def describe(name, times):
    ms = sorted(t * 1000 for t in times)
    quartiles = statistics.quantiles(ms, n=4) if len(ms) > 1 else [ms[0]] * 3
    return (f"{name}: median {statistics.median(ms):.0f} ms (quartiles {quartiles[0]:.0f}-{quartiles[2]:.0f},"
            f" min {ms[0]:.0f}, max {ms[-1]:.0f})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    tmp = Path(tempfile.mkdtemp(prefix="pictoly-bench-"))
    env = dict(os.environ, HOME=str(tmp), XDG_RUNTIME_DIR=str(tmp), QT_QPA_PLATFORM="xcb",
               PICTOLY_HOME=str(tmp / "home"), PICTOLY_UPDATE_BASE="http://127.0.0.1:9/")
    load = os.getloadavg()[0]
    xvfb = start_xvfb(env)
    try:
        desktop = tmp / "desktop.png"
        subprocess.run([str(DESKTOP_WRITER), str(desktop)], env=dict(env, QT_QPA_PLATFORM="offscreen"), check=True)
        subprocess.run(["display", "-window", "root", str(desktop)], env=env)  # exits 1 after setting it
        shown, painted = time_picker(env, tmp / "home", args.runs)
        print(f"3840x2160, {args.runs} runs; load average {load:.1f} before, {os.getloadavg()[0]:.1f} after")
        print(describe("command to the picker viewable", shown))
        print(describe("command to its panel on the screen", painted))
        print(f"of which xdotool's own start: about {xdotool_start(env, 5) * 1000:.0f} ms")
    finally:
        stop_all(None, xvfb, tmp)


if __name__ == "__main__":
    main()
