#!/usr/bin/env bash
# How long a spectrum view (mca01) takes to redraw: DrawSpectrum and a
# synchronous repaint of the whole view, median and slowest, offscreen.
# Usage: bash bench/spectrum_draw.sh [RUNS [WIDTH HEIGHT]]   (BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target bench_spectrum_draw > /dev/null
"$build/tools/bench_spectrum_draw" "$@"
