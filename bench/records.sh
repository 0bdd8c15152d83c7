#!/usr/bin/env bash
# What the technical records cost, on a temporary folder on disk (every
# commit synced in full): the time journaling adds to a results save of 40
# rows, importing 1,000 results files of 40 rows, and a text search over
# 100,000 register rows. Medians of several runs.
# Usage: bash bench/records.sh [RUNS]   (default 3 imports, 21 saves and searches; BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target bench_records > /dev/null

work=$(mktemp -d "${TMPDIR:-/var/tmp}/bench-records.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/tools/bench_records" "$work" "$runs"
