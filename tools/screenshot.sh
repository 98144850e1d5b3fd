#!/usr/bin/env bash
# Makes docs/main-window.png for the README: the built program, on a fresh
# copy of the demo program directory, under Xvfb with openbox, after a click
# on Search with the demo's criteria.
# Usage: tools/screenshot.sh [BUILD_DIR] [OUTPUT]   (defaults: build, docs/main-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
output=${2:-docs/main-window.png}
source tools/x-session.sh
fail() { printf 'screenshot: %s\n' "$*" >&2; exit 1; }

cmake --build "$build" --target search demo_programdata >/dev/null

work=$(mktemp -d /tmp/zelmarin-screenshot.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The program directory as a lab's would look: no UserData, no files made
# by an earlier start.
mkdir -p "$work/Zelmarin" "$work/runtime"
chmod 700 "$work/runtime"
find "$build/programdata" -maxdepth 1 -type f ! -name CHARGES.DAT ! -name DETECTORS.DAT \
  -exec cp {} "$work/Zelmarin/" \;
cp -r "$build/programdata/help" "$work/Zelmarin/"

start_x_session

XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 "$work/Zelmarin/search" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(wait_for_main_window) || { cat "$work/program.log"; fail "the main window did not appear"; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
# Let the start-up banner reach the log first, so that the search (which
# empties the log) always leaves the same picture.
sleep 1

box=$(search_and_wait_for_count_box "$window") || fail "no count box after Search"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Return
# The log window shows pending lines at its next 500 ms tick.
sleep 1.5
xdotool mousemove 1000 700
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "screenshot: $output"
