#!/usr/bin/env python3
"""Trigger to the editor on screen with a full 3840x2160 capture (the preview, as a capture opens with
the default settings), Pictoly against Flameshot's capture overlay (`flameshot gui`), on a private
Xvfb showing a realistic desktop. A window counts as shown once the X server reports it viewable.

Run after building:  python3 bench/editor_latency.py [--runs 7]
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
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run(["xdotool", "key", "--window", handoff, "c"], env=env, check=True)
            editor = wait_shown(env, name="^捕捉预览")
            if editor is None:
                sys.exit("the editor did not open")
            times.append(time.perf_counter() - start)
            subprocess.run(["xdotool", "key", "--window", editor, "Escape"], env=env)
            wait_gone(env, name="^捕捉预览")
            time.sleep(0.3)
        return statistics.median(times)
    finally:
        pictoly.terminate()
        pictoly.wait(10)


def time_flameshot(env, runs):
    if not shutil.which("flameshot"):
        return None
    daemon = subprocess.Popen(["flameshot"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(2)
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            gui = subprocess.Popen(["flameshot", "gui"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            overlay = wait_shown(env, class_="flameshot")
            if overlay is None:
                gui.kill()
                return None
            times.append(time.perf_counter() - start)
            subprocess.run(["xdotool", "key", "--window", overlay, "Escape"], env=env)
            wait_gone(env, class_="flameshot")
            gui.wait(10)
            time.sleep(0.3)
        return statistics.median(times)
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
        print(f"Pictoly, trigger to the editor shown: {ours * 1000:.0f} ms (median of {args.runs})")
        peer = time_flameshot(env, args.runs)
        if peer:
            print(f"Flameshot, `flameshot gui` to its overlay shown: {peer * 1000:.0f} ms; ratio {ours / peer:.2f}")
        else:
            print("Flameshot: not measured (not installed, or no overlay came up)")
    finally:
        stop_all(None, xvfb, tmp)


if __name__ == "__main__":
    main()
