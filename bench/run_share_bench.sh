#!/bin/bash
# Times the engine's pass of the search (jet_search_bench --pass=engine, one
# whole process) over a corpus seen through latency_fs, a pass-through file
# system that delays every request, as a file server across a network does.
# For each latency it mounts a fresh file system per run (so the kernel keeps
# nothing from the run before, as on a share visited for the first time),
# times the pass, unmounts, and prints the median time, the requests the file
# system saw per database, and the floor a pool of P readers could reach:
# requests per database x latency / P, per database and for the corpus.
# Each latency is timed with every read-ahead setting (files read ahead of
# the search's opens; 0 is the search without it), taken in turns run by run
# so that a changing load falls on all of them alike.
#
#   bench/run_share_bench.sh [BUILD_DIR] -- CORPUS [--runs=5] [--latencies=0,500]
#                            [--read-ahead=0,8] [--criteria=SET]
#                            [--delay-only=KIND,...]
#
# Latencies are in microseconds per request. The file system is always
# unmounted, also when a run fails or on Ctrl-C.
set -euo pipefail
build=build
if [ $# -gt 0 ] && [ "$1" != "--" ]; then build=$1; shift; fi
[ "${1:-}" = "--" ] && shift
corpus=${1:?usage: run_share_bench.sh [BUILD_DIR] -- CORPUS [--runs=N] [--latencies=US,US]}
shift
runs=5
latencies=0,500
read_ahead=0,8
criteria=typical
delay_only=
for arg in "$@"; do
  case $arg in
    --runs=*) runs=${arg#--runs=} ;;
    --latencies=*) latencies=${arg#--latencies=} ;;
    --read-ahead=*) read_ahead=${arg#--read-ahead=} ;;
    --criteria=*) criteria=${arg#--criteria=} ;;
    --delay-only=*) delay_only=$arg ;;
    *) echo "unknown option $arg" >&2; exit 64 ;;
  esac
done
fs=$build/bench/latency_fs
search=$build/bench/jet_search_bench
for tool in "$fs" "$search"; do
  [ -x "$tool" ] || { echo "$tool is missing (is libfuse3-dev installed?)" >&2; exit 69; }
done
command -v fusermount3 >/dev/null || { echo "fusermount3 is missing (package fuse3)" >&2; exit 69; }

work=$(mktemp -d /var/tmp/share-bench.XXXXXX)
mnt=$work/mnt
mkdir "$mnt"
fspid=

unmount() {
  if mountpoint -q "$mnt" 2>/dev/null; then
    fusermount3 -u "$mnt" 2>/dev/null || fusermount3 -uz "$mnt" 2>/dev/null || true
  fi
  if [ -n "$fspid" ]; then
    wait "$fspid" 2>/dev/null || true
    fspid=
  fi
}
cleanup() {
  unmount
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_fs() { # latency stats-file
  # shellcheck disable=SC2086
  "$fs" --source="$corpus" --latency-us="$1" $delay_only --stats="$2" "$mnt" -f 2>"$work/fs.err" &
  fspid=$!
  for _ in $(seq 200); do
    mountpoint -q "$mnt" && return 0
    kill -0 "$fspid" 2>/dev/null || break
    sleep 0.02
  done
  echo "latency_fs did not mount:" >&2
  cat "$work/fs.err" >&2
  exit 1
}

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
stat_of() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }

files=$(find "$corpus" -maxdepth 1 -type f -name '*.mdb' | wc -l)
[ "$files" -gt 0 ] || { echo "no .mdb files in $corpus" >&2; exit 66; }
echo "corpus: $files databases in $corpus; $runs runs per latency, criteria $criteria${delay_only:+, delaying ${delay_only#--delay-only=} only}"

# The same pass straight on the local disk, for the overhead of the mount.
: >"$work/local"
for _ in $(seq "$runs"); do
  start=$(now)
  "$search" --corpus="$corpus" --pass=engine --criteria="$criteria" >"$work/out" 2>"$work/err"
  echo $(( $(now) - start )) >>"$work/local"
done
printf 'local disk:      median %8.3f s   (%s)\n' \
  "$(median <"$work/local" | awk '{ print $1 / 1e9 }')" "$(cat "$work/out")"

IFS=, read -ra list <<<"$latencies"
IFS=, read -ra aheads <<<"$read_ahead"
for latency in "${list[@]}"; do
  for ahead in "${aheads[@]}"; do
    : >"$work/times.$ahead"
    : >"$work/requests.$ahead"
  done
  for run in $(seq "$runs"); do
    for ahead in "${aheads[@]}"; do
      mount_fs "$latency" "$work/stats.$ahead"
      start=$(now)
      status=0
      "$search" --corpus="$mnt" --pass=engine --criteria="$criteria" --read-ahead="$ahead" \
        >"$work/out.$ahead" 2>"$work/err" || status=$?
      echo $(( $(now) - start )) >>"$work/times.$ahead"
      unmount
      if [ "$status" -ne 0 ] || grep -qv '^read ahead:' "$work/err"; then
        echo "the pass failed through latency_fs (status $status):" >&2
        cat "$work/err" >&2
        exit 1
      fi
      grep '^read ahead:' "$work/err" >"$work/taken.$ahead" || true
      stat_of total "$work/stats.$ahead" >>"$work/requests.$ahead"
    done
  done
  serial=
  for ahead in "${aheads[@]}"; do
    stats=$work/stats.$ahead
    seconds=$(median <"$work/times.$ahead" | awk '{ print $1 / 1e9 }')
    requests=$(median <"$work/requests.$ahead")
    [ -n "$serial" ] || serial=$seconds
    echo
    printf 'latency %4d us, read-ahead %2d: median %8.3f s (%.2fx the first setting)   (%s)\n' \
      "$latency" "$ahead" "$seconds" "$(awk -v a="$serial" -v b="$seconds" 'BEGIN { print a / b }')" \
      "$(cat "$work/out.$ahead")"
    awk -v r="$requests" -v f="$files" -v s="$seconds" 'BEGIN {
      printf "  requests: %d in all, %.1f per database; %.2f ms per database\n", r, r / f, s * 1000 / f }'
    printf '  by kind (last run):'
    awk '$1 !~ /^(total|read_bytes|most_waiting)$/ && $2 > 0 { printf " %s %s", $1, $2 }' "$stats"
    printf '; %s KiB read' "$(awk '$1 == "read_bytes" { print int($2 / 1024) }' "$stats")"
    printf '; most waiting at once %s\n' "$(stat_of most_waiting "$stats")"
    [ -s "$work/taken.$ahead" ] && printf '  %s\n' "$(cat "$work/taken.$ahead")"
    # The floor counts every request as waited for; with some kinds not
    # delayed it does not apply.
    if [ "$latency" -gt 0 ] && [ -z "$delay_only" ]; then
      for pool in 1 4 8; do
        awk -v r="$requests" -v f="$files" -v l="$latency" -v p="$pool" -v s="$seconds" 'BEGIN {
          floor = r / f * l / 1e6 / p
          printf "  floor, pool of %d: %.3f ms per database, %.3f s for the corpus (median is %.1fx)\n",
            p, floor * 1000, floor * f, s / (floor * f) }'
      done
    fi
  done
done
