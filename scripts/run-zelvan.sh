#!/usr/bin/env bash
# Installs what is missing, builds, and starts zelvan. With no analyser port
# set (a new settings file has port 0) every analyser transaction is simulated.
# The program folder is run/zelvan in this tree unless you pass --home DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target zelvan

args=("$@")
if [[ " ${args[*]-} " != *" --home"* ]]; then
  mkdir -p run/zelvan
  args=(--home "$PWD/run/zelvan" "${args[@]}")
fi
exec ./build/apps/zelvan "${args[@]}"
