#!/usr/bin/env bash
# Installs what Pictoly needs from Debian 12, then configures and builds it into build/.
# Safe to run again: packages already present are not fetched, an existing build is only updated.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-websockets-dev
  libxcb1-dev libx11-dev libx11-xcb-dev libxrandr-dev libxfixes-dev libxext-dev libxtst-dev
  libxcb-randr0-dev libxcb-render0-dev libxcb-shm0-dev libxcb-xfixes0-dev
  libpng-dev zlib1g-dev libjpeg-dev libgif-dev libtiff-dev libdeflate-dev qt6-image-formats-plugins
  libssl-dev  # SHA-256 of downloads at network speed
  curl  # the download comparison of bench/download_throughput.py
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev clang-format python3 hyperfine
  tzdata  # the scheduler's daylight-saving tests run in a real time zone
  xvfb x11-xserver-utils x11-utils openbox trayer xdotool xclip imagemagick dbus-x11
  flameshot  # the start-up comparison of bench/startup.py
  chromium  # the browser of web page captures, and their end-to-end tests
  # Chinese texts render everywhere; Qt's own dialogs and buttons in Chinese
  fonts-wqy-zenhei qt6-translations-l10n
  # the editor's toolbar icons where the desktop's theme has none
  adwaita-icon-theme
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Our own builds treat warnings as errors (the CMake default does not, for packagers and users).
if [ ! -f build/build.ninja ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTOLY_WERROR=ON "${launcher[@]}"
elif ! grep -q '^PICTOLY_WERROR:BOOL=ON$' build/CMakeCache.txt; then
  cmake -DPICTOLY_WERROR=ON build
fi
cmake --build build
