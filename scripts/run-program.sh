#!/usr/bin/env bash
# Installs what is missing, builds, and starts zelvan or morvik:
#   bash scripts/run-program.sh zelvan|morvik [--home DIR] [FILE.rad]
#
# Without --home the program folder is run/PROGRAM in this tree. The first
# time, it is prepared as a demo (scripts/demo_folder.py): two calibrated
# chambers, the statistical constants, and DATA/demo.rad with a background, a
# standard, a sample and (zelvan) a spectrum row on each route, opened at start,
# so that ŠTART runs the job at once. The demo's analyser is the project's
# emulator (tools/mca_emulator) on a pseudo-terminal, which
# scripts/run-with-emulator.sh starts with the program and stops when it ends.
# With --home DIR the folder is used as it is: a laboratory's own first start
# shows what the program itself would, and no emulator is started (with no
# port set, port 0, every analyser transaction is simulated).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:?usage: run-program.sh zelvan|morvik [ARGS]}
shift

bash scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build -j"$(nproc)" --target "$program" mca_emulator

args=("$@")
if [[ " ${args[*]-} " != *" --home"* ]]; then
  home=$PWD/run/$program
  if [ ! -s "$home/komory.cfg" ] && [ ! -s "$home/$program.cfg" ]; then
    python3 scripts/demo_folder.py --program "$program" "$home" >/dev/null
    echo "demo program folder prepared: $home"
  fi
  # The demo's results file, unless another file was named (an option such
  # as --lang en names none).
  named=0
  skip=0
  for arg in "$@"; do
    if [ "$skip" = 1 ]; then skip=0; continue; fi
    case "$arg" in
      --lang) skip=1 ;;
      -*) ;;
      *) named=1 ;;
    esac
  done
  files=()
  if [ "$named" = 0 ] && [ -f "$home/DATA/demo.rad" ]; then
    files=("$home/DATA/demo.rad")
  fi
  if [ ! -f "$home/mca_emulator.args" ]; then
    echo "note: $home is a demo folder of an earlier version, with the simulated analyser;"
    echo "      remove it to get the demo with the analyser emulator"
  fi
  exec bash scripts/run-with-emulator.sh ./build/tools/mca_emulator "./build/apps/$program" \
    "$home" "$@" "${files[@]}"
fi
exec "./build/apps/$program" "${args[@]}"
