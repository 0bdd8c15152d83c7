#!/usr/bin/env bash
# Remakes the pictures of the user manual from the real windows: for zelvan
# and morvik, in Slovak and English, a fresh demo program folder
# (scripts/demo_folder.py), the program's start-up offscreen, and one PNG per
# window into docs/manual/<lang>/img/ (tools/manual_shots.cpp says which).
#
#   bash scripts/manual-shots.sh                 # all pictures
#   bash scripts/manual-shots.sh --only main,port  # some pictures (of morvik only those the manual shows)
#   BUILD=build-other bash scripts/manual-shots.sh
#
# English pictures need the English translation of the windows in the build;
# without it they come out Slovak (the tool says so).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --only) only=(--only "$2"); shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "manual-shots.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target manual_shots -j2

# A fixed place, since the pictures show the program folder's path.
work=${TMPDIR:-/tmp}/radlab-manual
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
# Nothing is read from or written to the home of the user who runs this.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

morvik_shots=route1,measured
# The English translation as the build made it, if it did.
qm=$(find "$build" -name 'radlab_en*.qm' -print -quit 2>/dev/null || true)
status=0
for lang in sk en; do
  out="docs/manual/$lang/img"
  mkdir -p "$out"
  # A whole run leaves no picture of a window the tool no longer shows.
  if [ ${#only[@]} -eq 0 ]; then rm -f "$out"/*.png; fi
  for program in zelvan morvik; do
    folder="$work/$program"
    rm -rf "$folder"
    python3 scripts/demo_folder.py --program "$program" --decimal , --seconds 2 --port 0 "$folder" >/dev/null
    echo "== $program, $lang"
    # The manual shows morvik only where it differs from zelvan.
    pick=("${only[@]}")
    if [ $program = morvik ]; then
      names=$morvik_shots
      if [ ${#only[@]} -gt 0 ]; then
        names=$(comm -12 <(tr , '\n' <<<"$morvik_shots" | sort) <(tr , '\n' <<<"${only[1]}" | sort) | paste -sd,)
      fi
      [ -n "$names" ] || continue
      pick=(--only "$names")
    fi
    translation=()
    if [ $lang = en ] && [ -n "$qm" ]; then translation=(--qm "$qm"); fi
    if ! "$build/tools/manual_shots" --program "$program" --home "$folder" --out "$out" \
         --lang "$lang" "${translation[@]}" "${pick[@]}"; then
      echo "manual-shots.sh: some pictures of $program ($lang) failed" >&2
      status=1
    fi
  done
done
exit $status
