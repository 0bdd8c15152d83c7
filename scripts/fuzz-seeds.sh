#!/usr/bin/env bash
# Rebuilds the seed corpus of the fuzz targets (fuzz/corpus/) from the
# hand-written fixtures of the tests: runs the logic and window tests of the plain build
# with RAD_FUZZ_SEEDS set, so every fixture file they write is copied out, and
# sorts the copies by file name into the targets. Seeds are added, never removed.
set -euo pipefail
cd "$(dirname "$0")/.."

[ -x build/tests/logic_tests ] || { echo "fuzz-seeds: build the tests first (scripts/test.sh)" >&2; exit 2; }
harvest=$(mktemp -d)
trap 'rm -rf "$harvest"' EXIT
for tests in logic_tests window_tests; do
  RAD_FUZZ_SEEDS="$harvest" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    build/tests/$tests --gtest_brief=1 >/dev/null 2>&1
done
python3 scripts/fuzz_seeds.py "$harvest" fuzz/corpus tests
