#!/usr/bin/env python3
"""Trigger to a complete PNG on disk for a full 3840x2160 screen, Pictoly against scrot, maim and
ImageMagick's import (fresh processes), on a private Xvfb showing a realistic desktop; also the
peak memory of one capture in the resident Pictoly.

Run after building:  python3 bench/capture_latency.py [--runs 7]
Peers are measured when installed (apt-get install scrot maim imagemagick).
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

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(os.environ.get("PICTOLY_BUILD", ROOT / "build"))
PICTOLY = BUILD / "bin" / "Pictoly"
DESKTOP_WRITER = BUILD / "bench" / "output" / "write_synthetic_desktop"


def start_xvfb(env, size="3840x2160"):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                             "-screen", "0", f"{size}x24"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(read_end, 16)
    os.close(read_end)
    env["DISPLAY"] = ":" + number.decode().strip()
    return xvfb


def stop_all(pictoly, xvfb, tmp):
    """Ends the resident Pictoly (if started) and the X server, and removes the scratch folder."""
    if pictoly:
        pictoly.terminate()
        pictoly.wait(10)
    xvfb.terminate()
    xvfb.wait(10)
    shutil.rmtree(tmp, ignore_errors=True)


def status_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def wait_for_handoff_window(env, timeout=20):
    """The id of the resident Pictoly's hand-off window, once it is up; exits when it never comes."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", "^Pictoly_PrevInstance_Window$"], env=env,
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    sys.exit("Pictoly did not start")


def time_command(cmd, out, env, runs):
    times = []
    for _ in range(runs):
        out.unlink(missing_ok=True)
        start = time.perf_counter()
        subprocess.run(cmd + [str(out)], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times), out.stat().st_size


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    tmp = Path(tempfile.mkdtemp(prefix="pictoly-bench-"))
    env = dict(os.environ, HOME=str(tmp), XDG_RUNTIME_DIR=str(tmp), QT_QPA_PLATFORM="xcb",
               PICTOLY_HOME=str(tmp / "home"), PICTOLY_UPDATE_BASE="http://127.0.0.1:9/")
    xvfb = start_xvfb(env)
    pictoly = None
    try:
        desktop = tmp / "desktop.png"
        subprocess.run([str(DESKTOP_WRITER), str(desktop)], env=dict(env, QT_QPA_PLATFORM="offscreen"), check=True)
        subprocess.run(["display", "-window", "root", str(desktop)], env=env)  # exits 1 after setting it

        results = {}
        for name, cmd in (("scrot", ["scrot", "-o"]), ("maim", ["maim"]), ("import", ["import", "-window", "root"])):
            if shutil.which(cmd[0]):
                results[name] = time_command(cmd, tmp / f"{name}.png", env, args.runs)

        home = tmp / "home"
        home.mkdir()
        (home / "config.ini").write_text(
            "[Setting]\r\nCheckUpdate=False\r\nOutMode=0\r\nIsConfirmFileName=False\r\nWithPreview=True\r\n"
            "WithMouse=True\r\nHideWin=True\r\nSnapMonitor=99\r\nImgMM=1\r\nImgMB=shot###\r\n")
        pictoly = subprocess.Popen([str(PICTOLY), "/R"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        handoff = wait_for_handoff_window(env)
        time.sleep(1.5)  # past the post-start work
        idle_rss = status_kib(pictoly.pid, "VmRSS")
        Path(f"/proc/{pictoly.pid}/clear_refs").write_text("5")  # restart the peak-RSS count

        shots = home / "屏幕截图"
        times = []
        for i in range(args.runs):
            target = shots / f"shot{i:03d}.png"
            start = time.perf_counter()
            subprocess.run(["xdotool", "key", "--window", handoff, "c"], env=env, check=True)
            while not target.exists():
                time.sleep(0.0005)
            times.append(time.perf_counter() - start)
            time.sleep(0.3)
        peak_rss = status_kib(pictoly.pid, "VmHWM")
        after_rss = status_kib(pictoly.pid, "VmRSS")
        results["Pictoly (resident, hand-off C)"] = (statistics.median(times), (shots / "shot000.png").stat().st_size)

        raw = 3840 * 2160 * 4
        print(f"{'program':34} {'median':>9} {'file':>10}")
        for name, (seconds, size) in results.items():
            print(f"{name:34} {seconds * 1000:7.0f} ms {size / 1e6:8.2f} MB")
        peers = {k: v for k, v in results.items() if not k.startswith("Pictoly")}
        if peers:
            fastest = min(v[0] for v in peers.values())
            smallest = min(v[1] for v in peers.values())
            ours = results["Pictoly (resident, hand-off C)"]
            print(f"speed-up over the fastest peer: {fastest / ours[0]:.1f}x; "
                  f"file size against the smallest: {100 * (ours[1] / smallest - 1):+.1f}%")
        print(f"memory: idle {idle_rss / 1024:.1f} MiB, peak during captures {peak_rss / 1024:.1f} MiB "
              f"(+{(peak_rss - idle_rss) * 1024 / raw:.2f}x the raw image), after {after_rss / 1024:.1f} MiB")
    finally:
        stop_all(pictoly, xvfb, tmp)


if __name__ == "__main__":
    main()
