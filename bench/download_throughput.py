#!/usr/bin/env python3
"""Download throughput of the update program's transfer against curl, on the same file from the same
local HTTP server (127.0.0.1), alternating runs: ours as a program is fetched (SHA-256 taken on the
way, timed until the verified file is in place), ours as a data file is fetched (no hash), curl alone
(timed until the file is complete on disk), and curl followed by a hash of the file, once with
coreutils' sha256sum and once with `openssl dgst -sha256` (the fair peers of a verified download: timed
until the hash is known and checked). Prints medians, the ratios (our throughput /
the peer's) and the rate of progress reports of our transfer. curl's time includes its process start;
ours starts at the request.

    python3 bench/download_throughput.py [--build build] [--mb 200] [--runs 5]
"""
import argparse
import hashlib
import http.server
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import threading
import time
from functools import partial
from pathlib import Path


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=Path(__file__).resolve().parent.parent / "build")
    parser.add_argument("--mb", type=int, default=200)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    tool = Path(args.build) / "bench/updater/download_throughput"
    if not tool.exists() or not shutil.which("curl"):
        raise SystemExit(f"needs {tool} (cmake --build build --target download_throughput) and curl")

    load = os.getloadavg()[0]
    with tempfile.TemporaryDirectory(prefix="pictoly-dl-") as tmp:
        tmp = Path(tmp)
        served = tmp / "served"
        served.mkdir()
        data = os.urandom(args.mb * 1024 * 1024)
        (served / "big.bin").write_bytes(data)
        digest = hashlib.sha256(data).hexdigest()
        del data
        handler = partial(QuietHandler, directory=str(served))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/big.bin"

        ours, plain, curl, checked, checked_openssl, rates, reports = [], [], [], [], [], [], []
        for _ in range(args.runs):
            # As the windows fetch a program (SHA-256 on the way), then as they fetch a data file.
            for times, extra in ((ours, [digest]), (plain, [])):
                target = tmp / "ours.bin"
                out = subprocess.run([str(tool), url, str(target), *extra], capture_output=True, text=True,
                                     check=True)
                result = json.loads(out.stdout)
                times.append(result["seconds"])
                rates.append(result["reports_per_second"])
                reports.append(result["reports"])
                target.unlink()
            target = tmp / "curl.bin"
            start = time.perf_counter()
            subprocess.run(["curl", "-s", "-o", str(target), url], check=True)
            curl.append(time.perf_counter() - start)
            target.unlink()
            # sha256sum of coreutils, and OpenSSL's command (SHA instructions of the CPU where it has them).
            for times, hasher in ((checked, ["sha256sum"]), (checked_openssl, ["openssl", "dgst", "-sha256", "-r"])):
                start = time.perf_counter()
                subprocess.run(["curl", "-s", "-o", str(target), url], check=True)
                out = subprocess.run([*hasher, str(target)], capture_output=True, text=True, check=True)
                times.append(time.perf_counter() - start)
                if out.stdout.split()[0] != digest:
                    raise SystemExit(f"curl + {hasher[0]}: the hash differs")
                target.unlink()
        server.shutdown()

    mb = args.mb
    o, p, c = statistics.median(ours), statistics.median(plain), statistics.median(curl)
    k, ko = statistics.median(checked), statistics.median(checked_openssl)
    print(f"file {mb} MB, {args.runs} runs each, medians; load before: {load:.2f}, after: {os.getloadavg()[0]:.2f}")
    for name, median, runs in (("ours, hashed      ", o, ours), ("ours, plain       ", p, plain),
                               ("curl              ", c, curl), ("curl + sha256sum  ", k, checked),
                               ("curl + openssl    ", ko, checked_openssl)):
        print(f"{name}  {median:.3f} s  {mb / median:.0f} MB/s   (runs: {', '.join(f'{x:.3f}' for x in runs)})")
    print(f"throughput ours hashed / curl + sha256sum: {k / o:.2f}; / curl + openssl: {ko / o:.2f}; "
          f"ours hashed / plain curl: {c / o:.2f}; "
          f"ours plain / plain curl: {c / p:.2f}")
    print(f"progress reports per second: median {statistics.median(rates):.1f} "
          f"(min {min(rates):.1f}, max {max(rates):.1f}); reports per run {statistics.median(reports):.0f}")


if __name__ == "__main__":
    main()
