#!/usr/bin/env bash
# Starts a program on a demo folder against the analyser emulator, and stops
# the emulator when the program ends, however it ends:
#
#   bash scripts/run-with-emulator.sh MCA_EMULATOR PROGRAM HOME [ARGS...]
#
# runs `PROGRAM --home HOME ARGS...`. The port that HOME's settings file
# chooses is mapped in HOME/ports.cfg to the emulator's pseudo-terminal
# (HOME/mca_emulator.pty, a link), and the emulator gets the options of
# HOME/mca_emulator.args (one a line), which tell it what the demo's chambers
# hold. A folder whose settings choose no port (port 0, the simulated
# analyser) gets no emulator.
#
# The end of the program ends the emulator. SIGTERM, SIGINT or SIGHUP to this
# script is handed to the program, which ends as the desktop session's end
# makes it end; then the emulator is stopped. Should this script be killed
# outright, the system ends both (their parent-death signal is SIGTERM).
# While one demo runs on a folder, a second start on it starts no second
# emulator: the program itself refuses the second copy.
set -euo pipefail
emulator=${1:?usage: run-with-emulator.sh MCA_EMULATOR PROGRAM HOME [ARGS...]}
program=${2:?usage: run-with-emulator.sh MCA_EMULATOR PROGRAM HOME [ARGS...]}
home=${3:?usage: run-with-emulator.sh MCA_EMULATOR PROGRAM HOME [ARGS...]}
shift 3
home=$(cd "$home" && pwd)
settings=$home/$(basename "$program").cfg

# The port of the settings file: a 16-bit little-endian number at its start.
port=0
if [ -s "$settings" ]; then
  port=$(od -An -t d2 --endian=little -N 2 "$settings" | tr -d ' ')
fi
if [ "$port" -lt 1 ] || [ "$port" -gt 16 ]; then
  exec "$program" --home "$home" "$@"
fi

exec 9>"$home/.mca_emulator.lock"
if ! flock -n 9; then
  exec 9>&-
  exec "$program" --home "$home" "$@"
fi

link=$home/mca_emulator.pty
mapping="$port = $link"
if ! grep -qxF "$mapping" "$home/ports.cfg" 2>/dev/null; then
  printf '# The demo'"'"'s analyser: the emulator that scripts/run-with-emulator.sh starts.\n%s\n' \
    "$mapping" > "$home/ports.cfg"
fi
# Other counts at each start, unless the folder's options fix a seed.
options=(--seed "$(date +%s)")
if [ -f "$home/mca_emulator.args" ]; then
  mapfile -t -O 2 options < "$home/mca_emulator.args"
fi

log=$(mktemp "${TMPDIR:-/tmp}/mca_emulator.XXXXXX")
emulator_pid=
program_pid=
stop_emulator() {
  if [ -n "$emulator_pid" ]; then
    kill -TERM "$emulator_pid" 2>/dev/null || true
    wait "$emulator_pid" 2>/dev/null || true
    emulator_pid=
  fi
  rm -f "$log"
}
trap stop_emulator EXIT

setpriv --pdeathsig TERM -- "$emulator" --link "$link" "${options[@]}" \
  9>&- >"$log" 2>&1 </dev/null &
emulator_pid=$!
for _ in $(seq 100); do
  [ -s "$log" ] && [ -L "$link" ] && break
  kill -0 "$emulator_pid" 2>/dev/null || break
  sleep 0.05
done
if ! [ -L "$link" ]; then
  echo "run-with-emulator.sh: the analyser emulator did not start:" >&2
  cat "$log" >&2
  exit 1
fi
echo "analyser emulator on $(head -n 1 "$log"), port $port of $home/ports.cfg"

forward() {
  [ -n "$program_pid" ] && kill "-$1" "$program_pid" 2>/dev/null || true
}
trap 'forward TERM' TERM
trap 'forward INT' INT
trap 'forward HUP' HUP

setpriv --pdeathsig TERM -- "$program" --home "$home" "$@" 9>&- &
program_pid=$!
# A signal this script catches ends its wait early: wait again until the
# program has really ended, and take its status.
status=0
while :; do
  if wait "$program_pid"; then status=0; else status=$?; fi
  kill -0 "$program_pid" 2>/dev/null || break
done
program_pid=
stop_emulator
exit "$status"
