#!/usr/bin/env bash
# Tries the programs' link the way the README tells a person to: starts
# mca_emulator with a fixed link name, maps port 3 to it in a program folder's
# ports.cfg, and has radtool confirm the link and read the 512 channels.
#
#   bash emulator_check.sh <mca_emulator> <radtool>
set -euo pipefail
emulator=$1
radtool=$2

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$emulator" --link "$work/ttyMCA" --byte-us 200 > "$work/device" 2> "$work/emulator.log" &
pid=$!
for _ in $(seq 50); do
  [ -s "$work/device" ] && break
  sleep 0.1
done
[ -L "$work/ttyMCA" ] || { echo "no device link"; cat "$work/emulator.log"; exit 1; }

printf '# the analyser emulator\n3 = %s\n' "$work/ttyMCA" > "$work/ports.cfg"

"$radtool" --home "$work" link --port 3 > "$work/link.json"
grep -q '"Link": "confirmed"' "$work/link.json" || { cat "$work/link.json"; exit 1; }

"$radtool" --home "$work" read --port 3 > "$work/read.json" 2> "$work/read.err"
commas=$(tr -cd ',' < "$work/read.json" | wc -c)
[ "$commas" -eq 511 ] || { echo "expected 512 channels"; cat "$work/read.json"; exit 1; }
grep -q '^Window sums' "$work/read.err" || { cat "$work/read.err"; exit 1; }

# Interrupted, the emulator ends cleanly and removes its link.
kill -INT "$pid"
wait "$pid"
pid=
[ ! -e "$work/ttyMCA" ] || { echo "link left behind"; exit 1; }
echo "emulator check passed"
