#!/usr/bin/env bash
# Builds the program and starts it in the bundled demo instrument's program
# directory (build/programdata).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target search demo_programdata
exec ./build/programdata/search "$@"
