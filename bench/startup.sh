#!/usr/bin/env bash
# Start-up to the main window's first show event (warm start, median of 10
# runs under Xvfb, port 0), and peak resident memory of a running program.
# Usage: bash bench/startup.sh [zelvan|morvik]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-zelvan}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target "$program" > /dev/null
exe=$PWD/build/apps/$program

home=$(mktemp -d)
trap 'rm -rf "$home"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
# One chamber, so that start-up shows no message box.
printf '\x01\x00K1        \x00\x00\x7a\x43\x00\x00\x00\x3e01.02.2023 10:30\x10\x0e' > "$home/komory.cfg"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display

run_once() {
  local start shown
  start=$(date +%s%N)
  shown=$("$exe" --home "$home" --exit-after-show 2>/dev/null | sed -n 's/^shown //p')
  echo $(( (shown - start) / 1000000 ))
}

run_once > /dev/null   # warm the page cache
times=()
for _ in $(seq 10); do times+=("$(run_once)"); done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=$(( (sorted[4] + sorted[5]) / 2 ))
echo "$program start-up to first show, ms: ${times[*]}"
echo "$program start-up median: ${median} ms"

"$exe" --home "$home" > /dev/null 2>&1 &
pid=$!
sleep 3
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "$program peak resident memory after 3 s: $((peak_kb / 1024)) MB"
