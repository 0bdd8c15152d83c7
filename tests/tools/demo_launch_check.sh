#!/usr/bin/env bash
# scripts/run-with-emulator.sh, which the README's first command ends in: the
# program finds the emulator behind the demo's port, and however the program
# or the script ends, no emulator is left running and its link is gone. A
# stand-in program records what it was given and how it ended.
# Usage: demo_launch_check.sh MCA_EMULATOR
set -euo pipefail
emulator=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")/../.." && pwd)
launch=$here/scripts/run-with-emulator.sh
work=$(mktemp -d)
launcher=
cleanup() {
  if [ -n "$launcher" ]; then kill -KILL "$launcher" 2>/dev/null || true; fi
  for pids in "$work"/*/programs; do
    [ -f "$pids" ] || continue
    while read -r pid; do kill -KILL "$pid" 2>/dev/null || true; done < "$pids"
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $case_name: $*"; exit 1; }

# The stand-in for zelvan: it checks that port 3 of ports.cfg leads to a
# terminal device, then waits for "quit" (and exits 7) or for SIGTERM.
mkdir "$work/bin"
cat > "$work/bin/zelvan" <<'EOF'
#!/usr/bin/env bash
home=$2
echo $$ >> "$home/programs"
echo "$*" > "$home/program.args"
device=$(sed -n 's/^3 = //p' "$home/ports.cfg" 2>/dev/null || true)
if [ -n "$device" ] && [ -c "$(readlink -f "$device")" ]; then echo ok > "$home/port.ok"; fi
trap 'echo TERM > "$home/program.ended"; exit 0' TERM
touch "$home/program.ready"
while [ ! -e "$home/quit" ]; do sleep 0.05; done
echo quit > "$home/program.ended"
exit 7
EOF
chmod +x "$work/bin/zelvan"

# Polls a condition for up to 10 s.
eventually() {
  for _ in $(seq 200); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}
# The emulators serving the demo folder $1.
emulators() {
  local n=0 f cmd
  for f in /proc/[0-9]*/cmdline; do
    cmd=$({ tr '\0' ' ' < "$f"; } 2>/dev/null) || continue
    [[ $cmd == "$emulator --link $1/mca_emulator.pty "* ]] && n=$((n + 1))
  done
  echo "$n"
}
no_emulator() { [ "$(emulators "$1")" -eq 0 ] && [ ! -e "$1/mca_emulator.pty" ]; }
program_pid() { head -n 1 "$1/programs"; }
program_gone() { ! kill -0 "$(program_pid "$1")" 2>/dev/null; }
programs_started() { [ "$(wc -l < "$1/programs")" -eq "$2" ]; }

new_demo() {
  home=$work/$1
  shift
  python3 "$here/scripts/demo_folder.py" --program zelvan --seconds 1 "$@" "$home" >/dev/null
}
start() {
  bash "$launch" "$emulator" "$work/bin/zelvan" "$home" "$@" > "$home.out" 2>&1 &
  launcher=$!
  eventually test -e "$home/program.ready" || { cat "$home.out"; fail "the program did not start"; }
}
finish() {
  status=0
  wait "$launcher" || status=$?
  launcher=
}

case_name="the program ends by itself"
new_demo ends
start DATA/demo.rad
[ -e "$home/port.ok" ] || fail "port 3 does not lead to the emulator's device"
[ "$(cat "$home/program.args")" = "--home $home DATA/demo.rad" ] || fail "arguments: $(cat "$home/program.args")"
[ "$(emulators "$home")" -eq 1 ] || fail "not one emulator while the program runs"
touch "$home/quit"
finish
[ "$status" -eq 7 ] || fail "the script's status $status is not the program's"
no_emulator "$home" || fail "emulator left behind"

case_name="SIGTERM to the program"
new_demo term
start
kill -TERM "$(program_pid "$home")"
finish
[ "$(cat "$home/program.ended")" = TERM ] || fail "the program did not end by its SIGTERM"
no_emulator "$home" || fail "emulator left behind"

case_name="SIGTERM to the script"
new_demo script
start
kill -TERM "$launcher"
finish
[ "$(cat "$home/program.ended" 2>/dev/null)" = TERM ] || fail "the program was not handed the SIGTERM"
program_gone "$home" || fail "program left behind"
no_emulator "$home" || fail "emulator left behind"

case_name="SIGKILL to the script"
new_demo killed
start
kill -KILL "$launcher"
finish
eventually program_gone "$home" || fail "program left behind"
[ "$(cat "$home/program.ended" 2>/dev/null)" = TERM ] || fail "the program did not end by SIGTERM"
eventually no_emulator "$home" || fail "emulator left behind"

case_name="a second start on the same folder"
new_demo twice
start
first=$launcher
bash "$launch" "$emulator" "$work/bin/zelvan" "$home" > "$home.second" 2>&1 &
second=$!
eventually programs_started "$home" 2 || fail "the second program did not start"
[ "$(emulators "$home")" -eq 1 ] || fail "a second emulator on the folder"
touch "$home/quit"
wait "$second" || true
launcher=$first
finish
no_emulator "$home" || fail "emulator left behind"

case_name="a folder without a port"
new_demo simulated --port 0
touch "$home/quit"
status=0
bash "$launch" "$emulator" "$work/bin/zelvan" "$home" > "$home.out" 2>&1 || status=$?
[ "$status" -eq 7 ] || fail "status $status"
[ ! -e "$home/ports.cfg" ] || fail "ports.cfg written for the simulated analyser"
no_emulator "$home" || fail "an emulator was started"

echo "demo launch check passed"
