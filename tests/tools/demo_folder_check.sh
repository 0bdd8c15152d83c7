#!/usr/bin/env bash
# The demo folder that run-zelvan.sh and run-morvik.sh prepare must hold files
# the programs read, and rows that a run counts and evaluates: each row kind
# of the demo results file is measured on both routes through radtool's
# simulated analyser, and the sample rows must come out with a result.
# Usage: demo_folder_check.sh RADTOOL
set -euo pipefail
radtool=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for program in zelvan morvik; do
  home=$work/$program
  python3 "$here/scripts/demo_folder.py" --program "$program" --seconds 1 --decimal , "$home" >/dev/null
  "$radtool" --home "$home" dump "$program.cfg" >"$work/cfg.json"
  grep -q '"StatConstNva": 1.64' "$work/cfg.json" || fail "$program: constants not set"
  "$radtool" --home "$home" dump komory.cfg | grep -q '"ChamberCount": 2' || fail "$program: chambers"
  "$radtool" --home "$home" dump "UCI/K1        .UCI" | grep -q '"Count": 6' || fail "$program: UCI record"
  rows="1 2 3"
  [ "$program" = zelvan ] && rows="1 2 3 4"
  for row in $rows; do
    "$radtool" --home "$home" --yes measure DATA/demo.rad --program "$program" --simulate \
      --rows "$row,$row" --decimal , 2>"$work/err.txt" || { cat "$work/err.txt"; fail "$program: row $row"; }
  done
  # The sample row (3) of each route: an activity in "0.0000E+00" form, NVA and NDA.
  "$radtool" --home "$home" dump DATA/demo.rad >"$work/rad.json"
  python3 - "$work/rad.json" "$program" <<'PY'
import json, re, sys
data = json.load(open(sys.argv[1]))
for route in ("Route1", "Route2"):
    row = data[route][3]
    assert row[0] == "VZO", (route, row)
    for column in (14, 15, 16):
        text = row[column - 1]
        assert re.fullmatch(r"-?\d,\d{4}E[+-]\d\d", text), (sys.argv[2], route, column, text)
print(sys.argv[2], "demo rows measured and evaluated")
PY
  if python3 "$here/scripts/demo_folder.py" --program "$program" "$home" 2>/dev/null; then
    fail "$program: a second demo over a folder in use was not refused"
  fi
done
