#!/usr/bin/env bash
# Sets up and builds Pictoly if needed, then starts it on the current X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
exec build/bin/Pictoly "$@"
