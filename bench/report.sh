#!/usr/bin/env bash
# How long a test report of 20 samples takes from evaluated results to a
# signed PDF/A: the draft, the review and the issue with its signature, in a
# folder of its own each run. Goal: 1 s together.
# Usage: bash bench/report.sh [RUNS [SAMPLES]]   (BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target bench_report > /dev/null
"$build/tools/bench_report" "$@"
