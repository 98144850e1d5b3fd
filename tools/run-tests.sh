#!/usr/bin/env bash
# Builds and runs every test, in two passes:
#   1. as the calling user, in the environment it is called in;
#   2. as a user who owns nothing of the tree (nobody, when run as root) under
#      LC_ALL=de_DE.UTF-8, as labs run the program: a comma as the decimal
#      separator, a build and program directory it cannot write to.
# Window tests run on the offscreen platform; those that depend on
# activation start their own Xvfb display with openbox
# (tools/with-window-manager.sh).
# With --sanitize the build uses AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-asan/) and runs the first pass only.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
sanitize=false
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=true
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DZELM_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

cmake -S . -B "$dir" -G Ninja "${flags[@]}" -DZELM_WERROR="${ZELM_WERROR:-OFF}"
cmake --build "$dir" -j2

echo "== tests, pass 1: $(id -un)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j2

if [ "$sanitize" = true ]; then
  exit 0
fi

# CTest keeps its logs in a Testing/ folder beside its test files. The second
# pass must not write into the build, so it runs on a copy of those files
# (they name the test programs by absolute path).
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
(cd "$dir" && find . -name CTestTestfile.cmake -exec cp --parents {} "$tree" \;)
mkdir -p "$tree/home"

as_user=()
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  chown -R "$user" "$tree"
  # A checkout under a private directory (/root, a home with mode 700) is out
  # of the second user's reach: let others pass through the directories above
  # it (search permission only, nothing becomes listable).
  d=$PWD
  while :; do
    if ! runuser -u "$user" -- test -x "$d"; then
      echo "run-tests: letting others pass through $d (chmod o+x) for the second pass"
      chmod o+x "$d"
    fi
    [ "$d" = / ] && break
    d=$(dirname "$d")
  done
  if ! runuser -u "$user" -- test -x "$PWD/$dir/tests" -a -r "$PWD/tools/with-window-manager.sh"; then
    echo "run-tests: $user cannot read $PWD; the second pass needs the tree readable by others" >&2
    exit 1
  fi
  as_user=(runuser -u "$user" --)
fi

echo "== tests, pass 2: $user, de_DE.UTF-8"
"${as_user[@]}" env HOME="$tree/home" LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$tree" --output-on-failure -j2
