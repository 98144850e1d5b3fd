# Shell helpers for driving the program under Xvfb with openbox; sourced by
# tools/check-package.sh and tools/screenshot.sh. The caller sets `work` (a
# scratch directory) and `pids` (an array its exit trap kills).

# start_x_session [COMMAND-PREFIX...]: starts Xvfb on a free display and
# openbox in it (openbox through the prefix, e.g. as another user), and
# exports DISPLAY.
start_x_session() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(cat "$work/display")"
  "$@" openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# wait_for_main_window: prints the main window's id once it is shown.
wait_for_main_window() {
  timeout 30 xdotool search --sync --onlyvisible --name '^Search All Probe Databases' | head -1
}

# search_and_wait_for_count_box WINDOW: clicks Search and prints the id of the
# count box that ends the search. Search lies at 8640, 360 twips (576, 24 px)
# in the client area (337 px high), below the menu bar.
search_and_wait_for_count_box() {
  local window=$1 menu_bar
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  menu_bar=$(( $(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 337 ))
  xdotool mousemove --window "$window" 640 $(( menu_bar + 48 )) click 1
  timeout 60 xdotool search --sync --onlyvisible --name '^SearchSearch$' | head -1
}
