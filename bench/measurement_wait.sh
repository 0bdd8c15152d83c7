#!/usr/bin/env bash
# CPU while a measurement is waited out, transfer time against wire time, and
# stop latency: the real main window (offscreen) and serial layer against the
# analyser emulator at the real 9600 baud pace, in a separate process.
# Usage: bash bench/measurement_wait.sh [SECONDS]   (default 60; BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target mca_emulator bench_measurement_wait > /dev/null

out=$(mktemp)
"$build/tools/mca_emulator" > "$out" &
emulator=$!
trap 'kill "$emulator" 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
device=$(head -1 "$out")

QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/tools/bench_measurement_wait" "$device" "$seconds"
