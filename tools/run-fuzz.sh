#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each for a
# fixed time, two at a time, starting from its committed seeds
# (tests/fuzz/seeds/<target>) and the inputs that once found a bug
# (tests/fuzz/regression/<target>). A crash, a sanitizer report, a hang (one
# input running longer than the timeout) or running out of memory fails the
# run; the failing input is printed and kept in build-fuzz/findings/.
#
#   ZELM_FUZZ_SECONDS     time per target (default 90)
#   ZELM_FUZZ_JOBS        targets run at the same time (default 2)
#   ZELM_FUZZ_EXTRA_SEEDS colon-separated folders of further database seeds
#                         for the Jet target (not committed, e.g. a lab's files)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${ZELM_FUZZ_SECONDS:-90}
jobs=${ZELM_FUZZ_JOBS:-2}
unit_timeout=10 # seconds one input may take before it counts as a hang
targets=(fuzz_jet_reader fuzz_configuration fuzz_data_files)

./tools/install-deps.sh >/dev/null
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELM_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZELM_WERROR="${ZELM_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

runs=$(mktemp -d "${TMPDIR:-/tmp}/zelm-fuzz.XXXXXX")
trap 'rm -rf "$runs"' EXIT
findings="$build/findings"
mkdir -p "$findings"

# Runs one target; its whole output goes to $runs/<target>.log.
run_target() {
  local target=$1 work="$runs/$1"
  mkdir -p "$work/new" "$work/artifacts"
  local corpora=("$work/new")
  for dir in "tests/fuzz/seeds/${target#fuzz_}" "tests/fuzz/regression/${target#fuzz_}"; do
    [ -d "$dir" ] && corpora+=("$dir")
  done
  if [ "$target" = fuzz_jet_reader ] && [ -n "${ZELM_FUZZ_EXTRA_SEEDS:-}" ]; then
    IFS=: read -ra extra <<<"$ZELM_FUZZ_EXTRA_SEEDS"
    for dir in "${extra[@]}"; do [ -d "$dir" ] && corpora+=("$dir"); done
  fi
  local status=0
  # The outer timeout catches a fuzzer that stops making progress altogether.
  timeout --signal=KILL $((seconds + 120)) \
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout="$unit_timeout" \
    -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=1 \
    -artifact_prefix="$work/artifacts/" "${corpora[@]}" >"$runs/$target.log" 2>&1 || status=$?
  echo "$status" >"$runs/$target.status"
}

# Prints one target's figures, and its failing input if any; false on failure.
report_target() {
  local target=$1 log="$runs/$1.log" status
  status=$(cat "$runs/$target.status")
  local done_line execs cov ft corp new_units
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1 || true)
  [ -n "$done_line" ] || done_line=$(grep -E '^#[0-9]+' "$log" | tail -n1 || true)
  execs=$(grep -oE 'stat::number_of_executed_units:[[:space:]]+[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  [ -n "$execs" ] || execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$done_line")
  cov=$(grep -oE 'cov: [0-9]+' <<<"$done_line" | grep -oE '[0-9]+' || true)
  ft=$(grep -oE 'ft: [0-9]+' <<<"$done_line" | grep -oE '[0-9]+' || true)
  corp=$(grep -oE 'corp: [0-9]+' <<<"$done_line" | grep -oE '[0-9]+' || true)
  new_units=$(grep -oE 'stat::new_units_added:[[:space:]]+[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  local artifacts=("$runs/$target/artifacts"/*)
  local found=0
  [ -e "${artifacts[0]}" ] && found=${#artifacts[@]}
  if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi
  echo "fuzz $target: ${execs:-?} executions, ${cov:-?} edges covered, ${ft:-?} features," \
    "corpus ${corp:-?} inputs (${new_units:-?} new), findings: $found (limit ${seconds} s)"
  if [ "$status" -eq 0 ] && [ "$found" -eq 0 ]; then
    return 0
  fi
  echo "---- $target failed (exit $status); the fuzzer's last output:"
  tail -n 60 "$log"
  for input in "${artifacts[@]}"; do
    [ -e "$input" ] || continue
    cp "$input" "$findings/"
    echo "---- failing input $(basename "$input") ($(stat -c %s "$input") bytes)," \
      "kept as $findings/$(basename "$input"); base64:"
    base64 -w 76 "$input"
  done
  return 1
}

pending=("${targets[@]}")
running=0
for target in "${pending[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "fuzz $target: running for $seconds s"
  run_target "$target" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  report_target "$target" || failed=1
done
exit "$failed"
