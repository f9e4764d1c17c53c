#!/usr/bin/env bash
# Sets up and builds Pictoly if needed, checks the formatting, then runs every test: logic, widget
# and end-to-end (each end-to-end test starts its own virtual X server, window manager and tray).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

echo "== formatting"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${sources[@]}"

echo "== tests"
cd build
ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"
