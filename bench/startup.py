#!/usr/bin/env python3
"""Start-up to the tray icon, Pictoly against Flameshot, and their idle memory and CPU, on a private
Xvfb desktop with a window manager and a tray host (the end-to-end harness, tests/e2e/xenv.py).

The time is what a user sees: from the launch until the tray host holds the program's icon, docked
and viewable, and until the icon's pixels are drawn there. One small X client
(build/bench/startup/tray_icon_wait) watches the tray panel for every program alike. Runs alternate between the programs, each program once with a fresh HOME and program
folder (a first start) and once with the ones it used before (warm); each program is ended as soon as
its icon is there. Afterwards each program runs alone in a warm home for a few idle seconds, and its
resident (RSS) and proportional (PSS) sizes are read from /proc/<pid>/smaps_rollup; then its CPU time
over an idle stretch.

Run after building (apt-get install flameshot for the comparison):
    python3 bench/startup.py [--runs 15] [--idle-seconds 5] [--cpu-seconds 30] [--pictoly-args /R]
                             [--also NAME=COMMAND ...]
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import xenv  # noqa: E402

BUILD = Path(os.environ.get("PICTOLY_BUILD", ROOT / "build"))
TRAY_WAIT = BUILD / "bench" / "startup" / "tray_icon_wait"


def smaps_rollup_kib(pid):
    """{'Rss': kib, 'Pss': kib, ...} of a running process."""
    values = {}
    for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines()[1:]:
        key, _, rest = line.partition(":")
        values[key.strip()] = int(rest.split()[0])
    return values


def cpu_ticks(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


class Program:
    """One program under test: its command line and how it is told where its home is."""

    def __init__(self, name, argv):
        self.name, self.argv = name, argv

    def env(self, session, home):
        home = Path(home)
        for sub in ("home/.config", "home/.local/share", "home/.cache", "data"):
            (home / sub).mkdir(parents=True, exist_ok=True)
        return dict(session.env, HOME=str(home / "home"), XDG_CONFIG_HOME=str(home / "home/.config"),
                    XDG_DATA_HOME=str(home / "home/.local/share"), XDG_CACHE_HOME=str(home / "home/.cache"),
                    PICTOLY_HOME=str(home / "data"))


class Bench:
    def __init__(self, session):
        self.s = session
        self.panel = session.tray_panel()
        if self.panel is None:
            sys.exit("no tray panel")
        self.homes = 0

    def new_home(self):
        self.homes += 1
        return self.s.tmp / "bench-homes" / f"h{self.homes}"

    def launch(self, program, home):
        log = open(self.s.tmp / "logs" / f"{program.name}-{self.homes}.log", "ab")
        return subprocess.Popen(program.argv, env=program.env(self.s, home), start_new_session=True,
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)

    def time_to_icon(self, program, home):
        """Seconds from launch to the icon docked in the tray and to it painted there, and the still
        running program."""
        waiter = subprocess.Popen([str(TRAY_WAIT), str(self.panel), "20"], env=self.s.env,
                                  stdout=subprocess.PIPE, text=True)
        if waiter.stdout.readline().strip() != "ready":
            sys.exit("tray_icon_wait did not start")
        start = time.monotonic()
        proc = self.launch(program, home)
        seen = waiter.stdout.readline().split()
        waiter.wait()
        if not seen:
            self.stop(proc)
            sys.exit(f"{program.name}: no icon in the tray within 20 s")
        return {"docked": float(seen[0]) - start, "painted": float(seen[1]) - start}, proc

    def stop(self, proc):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(proc.pid, sig)
            except ProcessLookupError:
                break
            try:
                proc.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                pass
        try:
            os.killpg(proc.pid, signal.SIGKILL)  # whatever it started
        except ProcessLookupError:
            pass
        # The next start must find an empty tray (and Flameshot its D-Bus name free).
        if not xenv.wait_for(lambda: self.s.tray_icon_count() == 0, 10, 0.02):
            sys.exit("an icon stayed in the tray")


def describe(times):
    ms = sorted(t * 1000 for t in times)
    quart = statistics.quantiles(ms, n=4) if len(ms) > 1 else [ms[0]] * 3
    return f"{statistics.median(ms):6.0f} ms (quartiles {quart[0]:.0f}-{quart[2]:.0f}, min {ms[0]:.0f})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--idle-seconds", type=float, default=5)
    parser.add_argument("--cpu-seconds", type=float, default=30)
    parser.add_argument("--pictoly-args", default="/R", help="Pictoly's command line ('/R': start in the tray)")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=COMMAND",
                        help="one more program timed alike (another Pictoly build, a bare Qt tray icon, ...)")
    args = parser.parse_args()
    if not os.access(TRAY_WAIT, os.X_OK):
        sys.exit(f"build {TRAY_WAIT.name} first (cmake --build build --target tray_icon_wait)")
    xenv.require_pictoly()

    programs = [Program("Pictoly", [str(xenv.PICTOLY_BIN), *args.pictoly_args.split()])]
    if shutil.which("flameshot"):
        programs.append(Program("Flameshot", ["flameshot"]))
    else:
        print("flameshot is not installed: Pictoly alone (apt-get install flameshot)")
    for extra in args.also:
        name, _, command = extra.partition("=")
        programs.append(Program(name, command.split()))

    with xenv.XSession() as s:
        bench = Bench(s)
        warm_homes = {}
        for p in programs:  # the warm homes get their first start, untimed
            warm_homes[p.name] = bench.new_home()
            _, proc = bench.time_to_icon(p, warm_homes[p.name])
            time.sleep(1)  # past the work that follows the icon, so that the home is complete
            bench.stop(proc)

        times = {(p.name, kind, event): [] for p in programs for kind in ("fresh", "warm")
                 for event in ("docked", "painted")}
        for run in range(args.runs):
            order = programs if run % 2 == 0 else programs[::-1]
            for kind in ("fresh", "warm"):
                for p in order:
                    home = bench.new_home() if kind == "fresh" else warm_homes[p.name]
                    seconds, proc = bench.time_to_icon(p, home)
                    bench.stop(proc)
                    for event, value in seconds.items():
                        times[(p.name, kind, event)].append(value)

        print(f"launch to icon in the tray, median of {args.runs} (Pictoly {args.pictoly_args or 'without arguments'}):")
        for event in ("docked", "painted"):
            for kind in ("fresh", "warm"):
                for p in programs:
                    print(f"  {event:7} {kind:5} {p.name:14} {describe(times[(p.name, kind, event)])}")
                if ("Flameshot", kind, event) in times:
                    theirs = statistics.median(times[("Flameshot", kind, event)])
                    for p in programs:
                        if p.name != "Flameshot":
                            ours = statistics.median(times[(p.name, kind, event)])
                            print(f"  {event:7} {kind:5} {p.name} / Flameshot = {ours / theirs:.2f}")

        print(f"idle after {args.idle_seconds:g} s (warm home), then CPU over {args.cpu_seconds:g} s idle:")
        for p in programs:
            _, proc = bench.time_to_icon(p, warm_homes[p.name])
            time.sleep(args.idle_seconds)
            memory = smaps_rollup_kib(proc.pid)
            before = cpu_ticks(proc.pid)
            time.sleep(args.cpu_seconds)
            used = (cpu_ticks(proc.pid) - before) / os.sysconf("SC_CLK_TCK")
            print(f"  {p.name:14} RSS {memory['Rss'] / 1024:6.1f} MiB, PSS {memory['Pss'] / 1024:6.1f} MiB, "
                  f"CPU {used * 1000:4.0f} ms ({100 * used / max(args.cpu_seconds, 1e-9):.2f}% of a core)")
            bench.stop(proc)


if __name__ == "__main__":
    main()
