#!/usr/bin/env bash
# The demo counted as the README's first command counts it: every row of the
# demo results file measured by radtool against mca_emulator with the demo's
# options (time scaled to a hundredth). The counts must agree with the demo's
# chamber values: a background row near the chamber's background, a standard
# row near the chamber's efficiency, a sample row near what the sample holds.
# Usage: demo_emulator_check.sh RADTOOL MCA_EMULATOR
set -euo pipefail
radtool=$1
emulator=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

for program in zelvan morvik; do
  home=$work/$program
  python3 "$here/scripts/demo_folder.py" --program "$program" --decimal , "$home" >/dev/null
  mapfile -t options < "$home/mca_emulator.args"
  "$emulator" --link "$work/tty" --time-scale 0.01 --byte-us 100 "${options[@]}" \
    > "$work/device" 2> "$work/emulator.log" &
  pid=$!
  for _ in $(seq 100); do
    [ -L "$work/tty" ] && break
    sleep 0.05
  done
  [ -L "$work/tty" ] || { cat "$work/emulator.log"; fail "$program: no emulator"; }

  rows="1 2 3"
  [ "$program" = zelvan ] && rows="1 2 3 4"
  for row in $rows; do
    "$radtool" --home "$home" --yes measure DATA/demo.rad --program "$program" \
      --device "$work/tty" --rows "$row,$row" --decimal , 2> "$work/err.txt" \
      || { cat "$work/err.txt"; fail "$program: row $row"; }
  done
  kill "$pid"
  wait "$pid" || true
  pid=

  "$radtool" --home "$home" dump DATA/demo.rad > "$work/rad.json"
  "$radtool" --home "$home" dump komory.cfg > "$work/komory.json"
  python3 - "$work/rad.json" "$work/komory.json" "$program" "$here/scripts" <<'PY'
import json, math, sys
sys.path.insert(0, sys.argv[4])
import demo_folder

rad = json.load(open(sys.argv[1]))
chambers = json.load(open(sys.argv[2]))["Chambers"]
program = sys.argv[3]

def number(text):
    return float(text.replace(",", "."))

def pair(text):
    counts, seconds = text.split("/")
    return number(counts), number(seconds)

for route, key in ((1, "Route1"), (2, "Route2")):
    name, background, background_seconds, efficiency = demo_folder.CHAMBERS[route - 1]
    rows = rad[key]
    where = "%s route %d" % (program, route)

    # The background row: the counts of a chamber of background/seconds, within 4 sigma.
    assert rows[1][0] == "POZ", (where, rows[1])
    counts, seconds = pair(rows[1][9])
    expected = background / background_seconds * seconds
    assert abs(counts - expected) <= 4 * math.sqrt(expected) + 1, (where, "background", counts, expected)
    # Stored in the chamber after Yes.
    stored = chambers[route - 1]
    assert stored["BackgroundSeconds"] == seconds and stored["Background"] == counts, (where, stored)

    # The standard row: the chamber's efficiency, within 5 %.
    assert rows[2][0] == "UCI", (where, rows[2])
    found = number(rows[2][10])
    assert abs(found / efficiency - 1) < 0.05, (where, "efficiency", found, efficiency)

    # The sample row: what the sample holds, within 4 of its uncertainties.
    assert rows[3][0] == "VZO", (where, rows[3])
    activity, uncertainty = number(rows[3][13]), number(rows[3][16])
    holds = demo_folder.SAMPLE_BQ_PER_L[program][route - 1]
    assert abs(activity - holds) <= 4 * uncertainty, (where, "activity", activity, uncertainty, holds)
    print("%s: background %d/%d s, efficiency %.4f (%.4f), activity %.4g +- %.2g Bq/l (%.4g)"
          % (where, counts, seconds, found, efficiency, activity, uncertainty, holds))

    if program == "zelvan":
        # The spectrum row: the standard's spectrum, counted on.
        assert rows[4][0] == "SPE", (where, rows[4])
PY
done
echo "demo emulator check passed"
