#!/usr/bin/env bash
# Installs what is missing, builds, and starts zelvan or morvik:
#   bash scripts/run-program.sh zelvan|morvik [--home DIR] [FILE.rad]
# With no analyser port set (the demo's settings, and a new settings file,
# have port 0) every analyser transaction is simulated.
#
# Without --home the program folder is run/PROGRAM in this tree. The first
# time, it is prepared as a demo (scripts/demo_folder.py): two calibrated
# chambers, the statistical constants, and DATA/demo.rad with a background, a
# standard, a sample and (zelvan) a spectrum row on each route, opened at start,
# so that ŠTART runs the job at once. With --home DIR the folder is used as it
# is: a laboratory's own folder starts as the program itself would.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:?usage: run-program.sh zelvan|morvik [ARGS]}
shift

bash scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build -j"$(nproc)" --target "$program"

args=("$@")
if [[ " ${args[*]-} " != *" --home"* ]]; then
  home=$PWD/run/$program
  if [ ! -s "$home/komory.cfg" ] && [ ! -s "$home/$program.cfg" ]; then
    python3 scripts/demo_folder.py --program "$program" "$home" >/dev/null
    echo "demo program folder prepared: $home"
  fi
  args=(--home "$home" "${args[@]}")
  # The demo's results file, unless another file was named.
  if [ $# -eq 0 ] && [ -f "$home/DATA/demo.rad" ]; then
    args+=("$home/DATA/demo.rad")
  fi
fi
exec "./build/apps/$program" "${args[@]}"
