#!/usr/bin/env python3
"""Whole-program figures of the tray-resident Pictoly, under a private Xvfb desktop with a window
manager and a tray host (the end-to-end harness):

  - launch to start-up complete with the tray icon shown (hyperfine; the program exits right after
    start-up when PICTOLY_EXIT_AFTER_STARTUP is set);
  - CPU time used over an idle minute with the main window hidden, and the idle resident size.

Run after building:  python3 bench/startup.py [--idle-seconds 60] [--runs 30]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
import xenv  # noqa: E402


def cpu_ticks(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def resident_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle-seconds", type=int, default=60)
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()

    with xenv.XSession() as s:
        home = s.new_home()
        env = dict(s.env, PICTOLY_HOME=str(home))
        # A first start writes the settings; the timed starts then see an installed program.
        subprocess.run([xenv.PICTOLY_BIN], env=dict(env, PICTOLY_EXIT_AFTER_STARTUP="1"), check=True, timeout=30)
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            subprocess.run(["hyperfine", "-N", "-w", "3", "-r", str(args.runs), "--export-json", out.name,
                            f"env PICTOLY_EXIT_AFTER_STARTUP=1 {xenv.PICTOLY_BIN}"], env=env, check=True)
            result = json.load(open(out.name))["results"][0]
        print(f"start-up to tray icon: mean {result['mean'] * 1000:.1f} ms, "
              f"median {result['median'] * 1000:.1f} ms, min {result['min'] * 1000:.1f} ms")

        p = s.start_pictoly("/R", home=home)
        if not xenv.wait_for(lambda: s.tray_icon_count() >= 1, 10):
            sys.exit("no tray icon")
        time.sleep(3)  # let the post-start work settle
        ticks_per_s = os.sysconf("SC_CLK_TCK")
        before = cpu_ticks(p.pid)
        time.sleep(args.idle_seconds)
        used = (cpu_ticks(p.pid) - before) / ticks_per_s
        print(f"idle CPU over {args.idle_seconds} s: {used * 1000:.0f} ms "
              f"({100 * used / args.idle_seconds:.2f}% of one core)")
        print(f"idle resident size: {resident_kib(p.pid) / 1024:.1f} MiB")
        p.stop()


if __name__ == "__main__":
    main()
