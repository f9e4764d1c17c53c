#!/usr/bin/env python3
"""Runs webcapture_bench (the band capture of a long page in Chromium) on the private desktop of the
end-to-end tests: Xvfb with two monitors, openbox, a private D-Bus and HOME.

    python3 bench/webcapture.py [PAGE_HEIGHT] [RUNS]
"""
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))
from xenv import XSession  # noqa: E402

BENCH = Path(os.environ.get("WEBCAPTURE_BENCH", HERE.parent / "build/bench/webcapture/webcapture_bench"))


def main():
    args = sys.argv[1:] or ["10000", "5"]
    with XSession() as s:
        result = s.run([str(BENCH), *args], timeout=300)
        print(result.stdout, end="")
        if result.returncode != 0:
            print(result.stderr[-3000:], file=sys.stderr)
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
