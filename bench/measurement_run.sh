#!/usr/bin/env bash
# A whole measurement run of the real program (offscreen) through the serial
# layer against the analyser emulator at 9600 baud and in real time: CPU as a
# share of the run's wall time, each repetition's start-to-block time against
# its allowance, and the stop latency in every kind of wait. The emulators run
# as separate processes: one that answers, one that stays silent.
# Usage: bash bench/measurement_run.sh [SECONDS]   (measuring time of each of the
#        2 repetitions, default 5; BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target mca_emulator bench_measurement_run > /dev/null

out=$(mktemp)
silent_out=$(mktemp)
"$build/tools/mca_emulator" > "$out" &
emulator=$!
"$build/tools/mca_emulator" --fault silent > "$silent_out" &
silent=$!
trap 'kill "$emulator" "$silent" 2>/dev/null || true; rm -f "$out" "$silent_out"' EXIT
for _ in $(seq 50); do [ -s "$out" ] && [ -s "$silent_out" ] && break; sleep 0.1; done
device=$(head -1 "$out")
silent_device=$(head -1 "$silent_out")

QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  "$build/tools/bench_measurement_run" "$device" "$silent_device" "$seconds"
