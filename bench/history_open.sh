#!/usr/bin/env bash
# How long the history windows graf_u and graf_p take to open over full record
# files (32767 entries; the .UCI is 83,883,264 bytes, the .POZ 100,659,968),
# with the files in the page cache: the median of several openings, offscreen.
# Usage: bash bench/history_open.sh [RUNS]   (default 7; BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target bench_history_open > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/bench_history_open" make "$work"
ls -l "$work"/full.UCI "$work"/full.POZ | awk '{print $NF ": " $5 " bytes"}'

"$build/tools/bench_history_open" open "$work" "$runs"
