#!/usr/bin/env bash
# Runs a command on a display of its own with a real window manager, as on a
# lab's desktop: a virtual X server (Xvfb) with openbox. Both are started
# here and stopped when the command ends; the command's exit status is kept.
# Used by the window tests that depend on activation and by the end-to-end
# test:  tools/with-window-manager.sh <command> [arguments...]
set -euo pipefail
source "$(dirname "$0")/x-session.sh"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# openbox keeps its state under HOME and the XDG directories: a private one
# lets the command run as any user.
start_x_session env HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work"
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "with-window-manager: openbox did not take the display" >&2
  exit 1
fi

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
