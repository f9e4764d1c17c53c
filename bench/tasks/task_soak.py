#!/usr/bin/env python3
"""The scheduler in the running program, on a private Xvfb desktop (tests/e2e/xenv.py).

idle: Pictoly with 50 enabled tasks none of which falls due, left alone for --seconds; its CPU time
      (utime + stime of /proc/<pid>/stat) and its context switches (voluntary and involuntary, all
      threads, /proc/<pid>/task/*/status), the wake-ups, per second; the same with an empty task list
      for comparison.
soak: one capture task a minute (the whole first monitor as PNG, with sound and history, as the default
      capture task) on a Monday, over --hours simulated hours, the program's clock paced --speed times
      (PICTOLY_TEST_CLOCK); every simulated hour the resident size (VmRSS), the open descriptors and
      the files written (on a busy machine the paced clock slows down rather than skip a second).
      Reports captures, resident size first hour against last, descriptors.

Run after building Pictoly:
    python3 bench/tasks/task_soak.py idle [--seconds 60]
    python3 bench/tasks/task_soak.py soak [--hours 24] [--speed 60]
"""
import argparse
import datetime
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import xenv  # noqa: E402

HEADER = "紫晶鹿定时任务助手配置文件V3 请勿对本文件进行任何修改"
CONFIG = {"Setting": {"CheckUpdate": "False"}}


def task_file(lines):
    return "".join(line + "\r\n" for line in [HEADER] + lines).encode("gb18030")


def task_line(kind, params, freq, freq_params, when, name):
    return "\n".join([kind, params, freq, freq_params, when, name, "True"])


def cpu_ticks(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def switches(pid):
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        for line in (task / "status").read_text().splitlines():
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


def status_kib(pid, key):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0


def descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def start(session, lines, env=None):
    home = session.new_home()
    (home / "TimerTask.dat").write_bytes(task_file(lines))
    p = session.start_pictoly("/R", home=home, config=CONFIG, env=env or {})
    if p.handoff_window(timeout=30) is None or p.wait_ready(timeout=30) is None:
        sys.exit("Pictoly did not start\n" + p.describe())
    return p


def idle(args):
    far = datetime.datetime.now() + datetime.timedelta(hours=12)
    never = f"{far.hour}:{far.minute:02d}:{far.second:02d}"
    for count in (0, 50):
        with xenv.XSession() as s:
            lines = [task_line("运行屏保", "", "0", "", never, f"任务{i}") for i in range(count)]
            p = start(s, lines)
            if p.wait_state(lambda st: st.get("tasks") == count, 10) is None:
                sys.exit(f"the {count} tasks were not loaded\n" + p.describe())
            time.sleep(3)  # start-up's own work settles
            ticks, sw, t0 = cpu_ticks(p.pid), switches(p.pid), time.monotonic()
            time.sleep(args.seconds)
            ticks, sw, dt = cpu_ticks(p.pid) - ticks, switches(p.pid) - sw, time.monotonic() - t0
            hz = os.sysconf("SC_CLK_TCK")
            print(f"{count:2d} enabled tasks, {dt:.0f} s idle: CPU {ticks / hz:.2f} s "
                  f"({100 * ticks / hz / dt:.3f} %), {sw} context switches ({sw / dt:.2f}/s)")
            p.stop()


def soak(args):
    minutes = int(args.hours * 60)
    start_at = datetime.datetime(2026, 12, 14, 0, 0, 0) - datetime.timedelta(seconds=10 * args.speed)
    # Every minute of Monday 2026-12-14 only: the minutes of the Sunday before the clock reaches the
    # day, and of the Tuesday after it, capture nothing.
    capture = task_line("自动截图", "0|1|3|0|1|1|0", "10", "1|0", "0:00:00|23:59:59|1", "每分钟截图")
    with xenv.XSession() as s:
        p = start(s, [capture], env={"PICTOLY_TEST_CLOCK": f"{start_at:%Y-%m-%dT%H:%M:%S}@{args.speed}"})
        folder = p.home / "屏幕截图" / "定时截图"

        def written():
            return len(os.listdir(folder)) if folder.exists() else 0

        samples = []
        hour_real = 3600 / args.speed
        for hour in range(1, int(args.hours) + 1):
            # A sample as the hour's captures are written; on a busy machine the clock slows down
            # (it never skips a second), so the hours are counted by the files, not by real time.
            if not xenv.wait_for(lambda: written() >= 60 * hour, 10 + 20 * hour_real, 0.2) or not p.alive():
                sys.exit(f"hour {hour}: {written()} captures, minutes without one: {missed_minutes(folder)}\n"
                         + p.describe())
            samples.append((hour, status_kib(p.pid, "VmRSS"), descriptors(p.pid), written()))
            print(f"hour {hour:2d}: RSS {samples[-1][1] / 1024:.1f} MiB, {samples[-1][2]} descriptors, "
                  f"{samples[-1][3]} captures", flush=True)
        time.sleep(10 * 60 / args.speed)  # ten clock minutes into the Tuesday: nothing more is captured
        files = written()
        missed = missed_minutes(folder)
        print(f"minutes without a capture: {len(missed)} {missed[:20]}")
        history = (p.home / "History.dat").stat().st_size
        p.stop()
    first, last = samples[0], samples[-1]
    print(f"{files} captures of {minutes} minutes; RSS after hour 1 {first[1] / 1024:.1f} MiB, after hour "
          f"{last[0]} {last[1] / 1024:.1f} MiB ({(last[1] - first[1]) / 1024:+.1f} MiB); descriptors "
          f"{first[2]} -> {last[2]} (min {min(x[2] for x in samples)}, max {max(x[2] for x in samples)}); "
          f"History.dat {history} bytes")


def missed_minutes(folder):
    """The minutes of the day, up to the last one captured, that got no "定时截图20261214_HHMMSS.png"."""
    taken = {name[13:17] for name in os.listdir(folder)} if folder.exists() else set()
    last = max(taken, default="")
    return [f"{h:02d}:{m:02d}" for h in range(24) for m in range(60) if f"{h:02d}{m:02d}" <= last
            and f"{h:02d}{m:02d}" not in taken]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="what", required=True)
    i = sub.add_parser("idle")
    i.add_argument("--seconds", type=float, default=60)
    k = sub.add_parser("soak")
    k.add_argument("--hours", type=float, default=24)
    k.add_argument("--speed", type=float, default=60)
    args = parser.parse_args()
    if xenv.missing_tools():
        sys.exit(f"missing tools: {xenv.missing_tools()}")
    {"idle": idle, "soak": soak}[args.what](args)


if __name__ == "__main__":
    main()
