#!/bin/sh
# Runs window_search_bench on its own Xvfb display with openbox as window
# manager, so that painting goes to a display server as it does for a user.
#
#   bench/run_window_bench.sh [BUILD_DIR] -- DIR [REPEATS] [--make=COUNT]
set -eu
build=build
if [ $# -gt 0 ] && [ "$1" != "--" ]; then build=$1; shift; fi
[ "${1:-}" = "--" ] && shift
# The directory list watches the directories it shows; its temporary copy of
# the demo instrument goes where nothing else churns (not a shared /tmp).
TMPDIR=$(mktemp -d /var/tmp/window-bench.XXXXXX)
export TMPDIR
display=:$(( 90 + $$ % 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill "$wm" "$xvfb" 2>/dev/null || true; rm -rf "$TMPDIR"' EXIT INT TERM
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
# BENCH_WRAPPER runs the benchmark under a profiler, e.g. valgrind.
# shellcheck disable=SC2086
DISPLAY=$display QT_QPA_PLATFORM=xcb ${BENCH_WRAPPER:-} "$build/bench/window_search_bench" "$@"
