#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a plain build
# and an AddressSanitizer + UndefinedBehaviorSanitizer build; then builds the
# fuzz targets (clang, libFuzzer) and runs each for a few seconds on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/check-translations.sh
# The manual quotes each window text as that language's windows show it.
python3 scripts/check-manual.py

jobs=$(nproc)

# The records' server tests start a PostgreSQL of their own (install-deps
# brings it); here a missing server fails them instead of skipping them.
export RAD_REQUIRE_POSTGRESQL=1

# ccache, when installed, serves both configurations and every clone of the
# tree: paths are hashed relative to the tree, not to where it was cloned.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAD_SANITIZE=ON "${launcher[@]}"
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 900)

# A third build: the logic library and the fuzz targets only.
bash scripts/fuzz.sh "${RAD_FUZZ_SECONDS:-5}" --jobs "$jobs"
