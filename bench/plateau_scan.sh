#!/usr/bin/env bash
# A plateau scan against the analyser emulator at the real 9600 baud pace:
# radtool plateau-scan on route 1 with a short measuring time, stopped by
# SIGINT after SECONDS. Reports the steps measured, the time per step against
# its allowance (measuring time + 2 s settling + the wire time of a step's
# commands and block, about 1.2 s at 9600 baud) and the CPU share of radtool
# while it waited.
# Usage: bash bench/plateau_scan.sh [SECONDS] [TIME]   (defaults 40 and 2; BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-40}
time_s=${2:-2}
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target mca_emulator radtool > /dev/null

work=$(mktemp -d)
out="$work/emulator.out"
"$build/tools/mca_emulator" --hv1 300 > "$out" &
emulator=$!
trap 'kill "$emulator" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
device=$(head -1 "$out")

start=$(date +%s.%N)
"$build/apps/radtool" --home "$work" --no plateau-scan --program zelvan --device "$device" \
    --routes 1 --time "$time_s" -o "$work/bench.plt" 2> "$work/status.txt" &
tool=$!
sleep "$seconds"
ticks_per_s=$(getconf CLK_TCK)
read -r utime stime < <(awk '{print $14, $15}' "/proc/$tool/stat")
now=$(date +%s.%N)
kill -INT "$tool"
wait "$tool" || true

steps=$("$build/apps/radtool" dump "$work/bench.plt" |
    python3 -c 'import json,sys; v=json.load(sys.stdin)["Voltages"]; print(sum(1 for x in v if x > 0))')
python3 - "$start" "$now" "$utime" "$stime" "$ticks_per_s" "$steps" "$time_s" <<'PY'
import sys
start, now, utime, stime, hz, steps, t = map(float, sys.argv[1:])
elapsed = now - start
cpu = (utime + stime) / hz
preparation = 2.25 + 3 * 4 * 1.04e-3  # settling after 0 V, pause after the time, their commands
wire = (4 + 2) * 1.04e-3 + (4 + 2 + 1026) * 1.04e-3  # voltage and start with their replies
allowance = t + 2 + wire
# The step in progress at the stop is counted by its share of the elapsed time.
per_step = (elapsed - preparation) / steps if steps else float("nan")
print(f"steps stored: {steps:.0f} in {elapsed:.1f} s")
print(f"time per step: {per_step:.3f} s against {allowance:.3f} s (measuring {t:.0f} s + 2 s settling + {wire:.3f} s wire)")
print(f"CPU of radtool: {cpu:.2f} s = {100 * cpu / elapsed:.2f} % of one core")
PY
