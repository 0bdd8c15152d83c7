#!/usr/bin/env bash
# How long a test report of many samples takes to become a PDF/A-1b in
# memory (layout and painting), first, median and slowest, offscreen.
# Usage: bash bench/report_render.sh [RUNS [SAMPLES [OUT.pdf]]]   (BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target bench_report_render > /dev/null
"$build/tools/bench_report_render" "$@"
