#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the fuzzers and the
# benchmarks need, and generates the locale the tests run under. Safe to run
# again: what is already there is skipped.
set -euo pipefail

# One package a line, so that additions merge cleanly.
packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  libgl-dev
  # the start-up loads the font configuration on a thread of its own
  libfontconfig-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  clang
  libclang-rt-14-dev
  mdbtools
  mdbtools-dev
  fonts-dejavu-core
  # Arial- and Courier New-metric faces: the control font (Liberation Sans)
  # and the configured log font (Liberation Mono)
  fonts-liberation2
  # the second test pass runs under de_DE.UTF-8
  locales
  # window tests with a real window manager, and the end-to-end test
  xvfb
  xauth
  openbox
  x11-utils
  xdotool
  # the Debian package and its check (tools/check-package.sh)
  dpkg-dev
  file
  lintian
  desktop-file-utils
  appstream
  xclip
  # the README's screenshot (tools/screenshot.sh)
  imagemagick
)

# Wanted by one benchmark only, and the build leaves that benchmark out
# without them: a failure to install these is reported, not fatal.
optional_packages=(
  # bench/latency_fs, the file system of bench/run_share_bench.sh
  libfuse3-dev
  fuse3
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
else
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  updated=yes
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

for p in "${optional_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    export DEBIAN_FRONTEND=noninteractive
    if [ -z "${updated:-}" ]; then
      $SUDO apt-get update -q || true
      updated=yes
    fi
    $SUDO apt-get install -y -q --no-install-recommends "$p" ||
      echo "install-deps: optional $p not installed; the benchmarks that need it are skipped"
  fi
done

if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
