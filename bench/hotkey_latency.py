#!/usr/bin/env python3
"""Global hotkey to a complete 1920x1080 PNG on disk: Ctrl+Shift+1 typed through XTest (as a real
keyboard would, with xdotool), the resident Pictoly capturing the whole screen without delay or
dialog; also the CPU time of the resident program while idle with its main window hidden.

Run after building:  python3 bench/hotkey_latency.py [--runs 15] [--idle-seconds 30]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from capture_latency import DESKTOP_WRITER, PICTOLY, start_xvfb, stop_all, wait_for_handoff_window  # noqa: E402


def cpu_ticks(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--idle-seconds", type=int, default=30)
    args = parser.parse_args()
    tmp = Path(tempfile.mkdtemp(prefix="pictoly-bench-"))
    env = dict(os.environ, HOME=str(tmp), XDG_RUNTIME_DIR=str(tmp), QT_QPA_PLATFORM="xcb",
               PICTOLY_HOME=str(tmp / "home"), PICTOLY_UPDATE_BASE="http://127.0.0.1:9/")
    xvfb = start_xvfb(env, "1920x1080")
    pictoly = None
    try:
        desktop = tmp / "desktop.png"
        # The 4K synthetic desktop; the screen shows its top-left quarter.
        subprocess.run([str(DESKTOP_WRITER), str(desktop)], env=dict(env, QT_QPA_PLATFORM="offscreen"), check=True)
        subprocess.run(["display", "-window", "root", str(desktop)], env=env)  # exits 1 after setting it
        home = tmp / "home"
        home.mkdir()
        (home / "config.ini").write_text(
            "[Setting]\r\nCheckUpdate=False\r\nOutMode=0\r\nIsConfirmFileName=False\r\nWithPreview=True\r\n"
            "WithMouse=True\r\nHideWin=True\r\nIsDelay=False\r\nSnapMonitor=0\r\nImgMM=1\r\nImgMB=shot###\r\n")
        pictoly = subprocess.Popen([str(PICTOLY), "/R"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_handoff_window(env)
        time.sleep(1.5)  # past the post-start work

        start_ticks = cpu_ticks(pictoly.pid)
        time.sleep(args.idle_seconds)
        idle_ms = (cpu_ticks(pictoly.pid) - start_ticks) * 1000 / os.sysconf("SC_CLK_TCK")

        shots = home / "屏幕截图"
        key_times, totals = [], []
        for i in range(args.runs):
            target = shots / f"shot{i:03d}.png"
            start = time.perf_counter()
            subprocess.run(["xdotool", "key", "ctrl+shift+1"], env=env, check=True)
            sent = time.perf_counter()
            # The file is written to a .bak and renamed into place: it exists only when complete.
            while not target.exists():
                time.sleep(0.0005)
            done = time.perf_counter()
            key_times.append(sent - start)
            totals.append(done - start)
            time.sleep(0.3)
        print(f"hotkey to PNG on disk (1920x1080, median of {args.runs}): {statistics.median(totals) * 1000:.0f} ms "
              f"(min {min(totals) * 1000:.0f}, max {max(totals) * 1000:.0f}); of it xdotool start-up and XTest "
              f"{statistics.median(key_times) * 1000:.0f} ms; pipeline timers 60 ms")
        print(f"idle CPU with the main window hidden: {idle_ms:.0f} ms over {args.idle_seconds} s "
              f"({100 * idle_ms / 1000 / args.idle_seconds:.3f} % of one core)")
    finally:
        stop_all(pictoly, xvfb, tmp)


if __name__ == "__main__":
    main()
