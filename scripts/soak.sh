#!/usr/bin/env bash
# Long runs against a faulty analyser: `radtool measure` and `radtool plateau-scan`
# against mca_emulator, cycling through every fault of tools/README.md (and no
# fault), with the analyser's device disappearing mid-run (the `hangup` fault, and
# the emulator killed during a count). The emulator counts at a hundredth of the
# time (--time-scale 0.01) on a line paced like 9600 baud.
#
# Each run must:
#   - end with the exit status and the last `radtool:` line the case table below
#     names, and show the message boxes and status lines it names;
#   - never hang: it runs under `timeout` with a bound computed from the programs'
#     time-outs, and a run whose standard error (the live status line) stays silent
#     for longer than the longest single wait of the protocol counts as hung;
#   - leave files `radtool dump` reads (exit 0): a measure run that exits 0 has
#     saved its results file with the rows counted, any other has left it as it was;
#     a plateau scan always saves its .plt;
#   - keep resident memory flat: the peak RSS of every run (GNU time), first and
#     last of each command, and the RSS of one long-lived process (a whole plateau
#     scan of 101 steps, sampled every 5 s) must not grow beyond RSS_TOLERANCE_PCT.
# Transactions are the commands the analyser received (the emulator's --verbose
# log), retries included. The whole soak counts at least MIN_TRANSACTIONS.
#
# Usage: bash scripts/soak.sh [--quick] [--keep]
#   --quick  a smoke run of a few minutes (fewer cases, a short scan); no minimum
#   --keep   keep the work folder (it is kept anyway when something failed)
# BUILD_DIR (default build) names the build; radtool and mca_emulator are built there.
# Exit 0 when every run held, 1 otherwise. Too long for CI: about 10 minutes.
set -uo pipefail
cd "$(dirname "$0")/.."

quick=0
keep=0
for argument in "$@"; do
  case "$argument" in
    --quick) quick=1 ;;
    --keep) keep=1 ;;
    *) echo "usage: bash scripts/soak.sh [--quick] [--keep]" >&2; exit 2 ;;
  esac
done

build=${BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null || exit 2
fi
nice -n 10 cmake --build "$build" --target radtool mca_emulator > /dev/null || exit 2
RADTOOL=$(realpath "$build/apps/radtool")
EMULATOR=$(realpath "$build/tools/mca_emulator")
command -v python3 > /dev/null || { echo "soak: python3 is needed" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "soak: GNU time (/usr/bin/time) is needed" >&2; exit 2; }

# ---- the programs' time-outs (device/serial_exchange.h, measurement/sequencer.cpp) ----
REPLY_S=3         # no complete reply within this: the attempt has timed out
TRANSFER_S=5      # the same for a send command's block
LATE_S=5          # a measurement whose block is this late is ended by the program
REOPEN_S=0.1      # between closing the port and opening it again
SETTLE_S=2        # after the high voltages, before counting
READ_SLACK_S=1    # a read collects for up to 1 s
SLOW_BLOCK_S=11   # 1026 bytes at a tenth of 9600 baud
# The longest the status line stays unchanged: a late block's margin after the
# countdown, or a silent reply, plus slack for a loaded machine.
STALL_S=15
SCALE=0.01
BYTE_US=1042
RSS_TOLERANCE_PCT=10
MIN_TRANSACTIONS=500
SAMPLE_EVERY_S=5

attempt_s=$(echo "$REOPEN_S + $REPLY_S + $READ_SLACK_S" | bc)
# A start: its acknowledgement, the measurement, the late margin and a slow block.
start_s() { echo "$attempt_s + $1 + $LATE_S + $SLOW_BLOCK_S" | bc; }
# measure, T seconds, R repetitions: voltage 1 (7 attempts), voltage 2, the time
# twice (4 each), and every start with its 4 attempts.
measure_bound() { echo "$SETTLE_S + 0.5 + 19 * $attempt_s + $2 * 4 * ($(start_s "$1"))" | bc | cut -d. -f1; }
# plateau-scan, T seconds, S steps: both voltages to 0 and the time, every step's
# voltages and start, and the previous voltages sent back.
plateau_bound() {
  echo "$SETTLE_S + 0.25 + 18 * $attempt_s + $2 * ($SETTLE_S + 2 * $attempt_s + $(start_s "$1")) + 14 * $attempt_s" |
    bc | cut -d. -f1
}

work=$(mktemp -d /tmp/soak.XXXXXX)
emulators=()
cleanup() {
  for pid in "${emulators[@]}"; do kill "$pid" 2> /dev/null; done
  [ -n "${lane_pid:-}" ] && kill "$lane_pid" 2> /dev/null
}
trap cleanup EXIT

# ---- what the runs must say ----------------------------------------------------------
declare -A text=(
  [box1]=$'ZELVAN\tAn error occurred in the communication with the MCA... PC-MCA (communication - command no.:1)'
  [box2]=$'ZELVAN\tAn error occurred in the communication with the MCA... PC-MCA (communication - command no.:2)'
  [box3]=$'ZELVAN\tAn error occurred in the communication with the MCA... PC-MCA (communication - command no.:3)'
  [boxstart]=$'ZELVAN\tAn error occurred in the communication with the MCA... PC-MCA (start)'
  [late]=$'Error\tCAUTION, the KV7310 did not end the measurement; the program ended it !'
  [noreply]=$'Status 1\tNo reply came'
  [attempt2]='(attempt:2)'
  [readerror]=$'Status 1\tCOM1 Read Error: '
  [started]=$'Status 1\tThe measurement has started.'
  [data]=$'Status 1\tThe measurement has ended, data transferred.'
  [plateau]=$'\tPlateau parameters:'
  [startfailed]='radtool: a start failed; the results file was not saved'
  [stopped]='radtool: the run was stopped; the results file was not saved'
  [portlost]="radtool: the analyser's port cannot be used (COM1 Open Error: "
  [failed]='radtool: a transaction failed'
  [scanstopped]='radtool: the scan was stopped'
)
expand() { if [ "${1:0:1}" = @ ]; then printf '%s' "${text[${1:1}]}"; else printf '%s' "$1"; fi; }

# One case a line: id | command (m measure, p plateau-scan) | fault | fault count
# (-1 every reply it concerns) | measuring time T | action | exit | last `radtool:`
# line (prefix; - none) | lines standard error must hold (; between, *N exactly N
# times) | the commands the analyser must hear (letters; - not checked).
# Actions: int:PATTERN:N (SIGINT to radtool when PATTERN has appeared N times),
# kill:SIGNAL:PATTERN:N (the signal to the emulator), steps:N (a scan of N steps).
# Measure runs count row 1 of both routes, a background of T s 3 times (POZ, T/3).
#
# Why each fault ends as it does (device/serial_exchange.cpp, measurement/sequencer.cpp,
# workingpoint/plateau_scan.cpp and the exit codes of apps/radtool/README.md):
# - silent: every command times out 4 times and shows its box; a voltage or the
#   time failing lets the run go on, a start failing ends it: exit 1, nothing saved.
#   A scan ends at its first failed command; it still sends the previous voltages
#   back (each fails as well) and saves its file.
# - wrong-ack, garbage: a wrong reply to voltage 1 is tried 7 times, to the others 4.
# - long-ack: the start's 3-byte acknowledgement is refused 4 times: the start fails.
# - short, endless: the block never comes whole; 5 s after the measuring time the
#   program ends the measurement ("KV7310" box) and counts nothing for it, and the
#   run goes on: a measure run reaches its end and saves (exit 0, counts 0); a scan
#   goes on step after step and is stopped here with SIGINT (exit 1, file saved).
# - slow: a block takes 10.7 s. With T = 10 s it comes in time (exit 0); with T = 2 s
#   the program ends the measurement first, and the rest of that block, still on the
#   line, is read as the next start's acknowledgement, which is refused 4 times.
# - drop: the block breaks off and the line stays dead: late, then silence.
# - hangup, kill: the device disappears; the failed read retries the start, whose
#   port no longer opens: exit 1, "the analyser's port cannot be used".
# - a fault on only the first replies: the retries get through and the run ends well.
# T sets the timing: radtool waits up to T + 5 real seconds for a block (it does not
# know the scale), so the cases whose block never comes use T = 2; the emulator
# counts T x 0.01 s, which must outlast a retried start (long-ack), so the others use
# T = 50, and the kills T = 99 (a 1 s count and 1 s of block, in which the kill falls).
# With a standard of 10 kBq no step looks like a discharge: a scan runs all 101 steps.
full_cases='
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
m-silent     |m|silent   |-1|50|-                 |1|@startfailed|@box1;@box3;@boxstart;@noreply   |LLLLTTTTSSSS
m-silent-2   |m|silent   | 2|50|-                 |0|-           |@noreply*2                      |LLLPTSSST
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
m-wrong-ack  |m|wrong-ack|-1|50|-                 |1|@startfailed|@box1;@box3;@boxstart           |LLLLLLLTTTTSSSS
m-wrong-ack-3|m|wrong-ack| 3|50|-                 |0|-           |(attempt:4)                     |LLLLPTSSST
m-long-ack   |m|long-ack |-1|50|-                 |1|@startfailed|@boxstart                       |LPTSSSS
m-long-ack-1 |m|long-ack | 1|50|-                 |0|-           |@attempt2                       |LPTSSSST
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
m-short      |m|short    |-1| 2|-                 |0|-           |@late*3                         |LPTSSST
m-endless    |m|endless  |-1| 2|-                 |0|-           |@late*3                         |LPTSSST
m-endless-1  |m|endless  | 1| 2|-                 |0|-           |@late*1                         |LPTSSST
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
m-garbage    |m|garbage  |-1|50|-                 |1|@startfailed|@box1;@box3;@boxstart           |LLLLLLLTTTTSSSS
m-garbage-2  |m|garbage  | 2|50|-                 |0|-           |(attempt:3)                     |LLLPTSSST
m-slow       |m|slow     |-1|10|-                 |0|-           |@data*3                         |LPTSSST
m-slow-late  |m|slow     |-1| 2|-                 |1|@startfailed|@late*1;@boxstart               |LPTSSSSS
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
m-drop       |m|drop     |-1| 2|-                 |1|@startfailed|@late*1;@boxstart;@noreply      |LPTSSSSS
m-hangup     |m|hangup   |-1|50|-                 |1|@portlost   |@readerror                      |LPTS
m-kill       |m|none     |-1|99|kill:KILL:@started:2|1|@portlost   |@readerror                      |-
m-stop       |m|none     |-1|50|int:@started:2    |1|@stopped    |-                               |-
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
p-silent     |p|silent   |-1|10|-                 |1|@failed     |@box1*2;@box2                   |LLLLLLLLPPPP
p-wrong-ack  |p|wrong-ack|-1|10|-                 |1|@failed     |@box1*2;@box2                   |LLLLLLLLLLLLLLPPPP
p-long-ack   |p|long-ack |-1|10|-                 |1|@failed     |@boxstart                       |-
p-garbage    |p|garbage  |-1|10|-                 |1|@failed     |@box1*2;@box2                   |LLLLLLLLLLLLLLPPPP
p-short      |p|short    |-1| 2|int:@late:2       |1|@scanstopped|@late*2                         |-
p-endless    |p|endless  |-1| 2|int:@late:2       |1|@scanstopped|@late*2                         |-
p-slow       |p|slow     |-1|10|int:@data:2       |1|@scanstopped|@data*2                         |-
p-drop       |p|drop     |-1| 2|-                 |1|@failed     |@late*1;@box1*2;@box2           |-
p-hangup     |p|hangup   |-1|10|-                 |1|@scanstopped|@portlost;@readerror            |-
p-kill       |p|none     |-1|99|kill:TERM:@started:5|1|@scanstopped|@portlost;@readerror            |-
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
'
# The long-lived process, beside the cases: a whole scan of both routes, 101 steps.
full_long='p-long       |p|none     |-1|10|steps:101         |0|-           |@plateau*2                      |-'

quick_cases='
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
m-silent-2   |m|silent   | 2|50|-                 |0|-           |@noreply*2                      |LLLPTSSST
m-wrong-ack-3|m|wrong-ack| 3|50|-                 |0|-           |(attempt:4)                     |LLLLPTSSST
m-long-ack-1 |m|long-ack | 1|50|-                 |0|-           |@attempt2                       |LPTSSSST
m-endless-1  |m|endless  | 1| 2|-                 |0|-           |@late*1                         |LPTSSST
m-garbage-2  |m|garbage  | 2|50|-                 |0|-           |(attempt:3)                     |LLLPTSSST
m-hangup     |m|hangup   |-1|50|-                 |1|@portlost   |@readerror                      |LPTS
p-wrong-ack  |p|wrong-ack|-1|10|-                 |1|@failed     |@box1*2;@box2                   |LLLLLLLLLLLLLLPPPP
p-short      |p|short    |-1| 2|int:@late:1       |1|@scanstopped|@late*1                         |-
p-kill       |p|none     |-1|99|kill:TERM:@started:3|1|@scanstopped|@portlost;@readerror            |-
m-none       |m|none     |-1|50|-                 |0|-           |-                               |LPTSSST
'
quick_long='p-long       |p|none     |-1|10|int:@data:8       |1|@scanstopped|@data*8                         |-'

if [ "$quick" = 1 ]; then cases=$quick_cases; long=$quick_long; else cases=$full_cases; long=$full_long; fi

# ---- a program folder --------------------------------------------------------------
# The settings file, written field by field from its layout (core/settings_file.cpp):
# port 1, 3 rows, a standard of 10 kBq on both routes dated today, 1000 V, windows
# 1..255, the statistical constants 1.645.
write_settings() {
  python3 - "$1" << 'PY'
import datetime, struct, sys
b = bytearray(150)
i16 = lambda o, v: struct.pack_into('<h', b, o, v)
f32 = lambda o, v: struct.pack_into('<f', b, o, v)
def text(o, n, s): b[o:o + n] = s.encode('cp1250').ljust(n, b' ')
i16(0, 1); i16(4, 3)
for route in (0, 1):
    base = 10 + 46 * route
    f32(base, 10.0); text(base + 4, 20, 'SOAK')
    text(base + 24, 10, datetime.date.today().strftime('%d.%m.%Y'))
f32(112, 1000.0); f32(116, 1000.0)
for route in (0, 1):
    base = 120 + 8 * route
    i16(base, 1); i16(base + 2, 255); i16(base + 4, 1); i16(base + 6, 255)
f32(136, 1.645); f32(140, 1.645)
open(sys.argv[1], 'wb').write(b)
PY
}

# Row 1 of both routes of a results file becomes a background of chamber K1, T/3.
fill_rows() {
  python3 - "$1" "$2" "$3" << 'PY'
import sys
source, target, time = sys.argv[1:4]
lines = open(source, 'rb').read().split(b'\r\n')
rows = int(lines[1])
for header in (2, 3 + rows):
    cells = lines[header + 1].split(b'\t')
    cells[0], cells[2], cells[4] = b'POZ', b'K1', f'{time}/3'.encode()
    lines[header + 1] = b'\t'.join(cells)
open(target, 'wb').write(b'\r\n'.join(lines))
PY
}

# The empty tables of the settings, with the headers the program writes: a run of
# the simulated analyser on an empty row of a missing file saves them.
template="$work/template"
mkdir -p "$template"
write_settings "$template/zelvan.cfg"
if ! "$RADTOOL" --home "$template" measure run.rad --program zelvan --simulate --rows 1,0 \
    2> "$template/err"; then
  echo "soak: cannot make the results file template" >&2
  cat "$template/err" >&2
  exit 1
fi

# ---- one run ------------------------------------------------------------------------
count_of() { grep -c -F -- "$1" "$2" 2> /dev/null || true; }
child_of() { pgrep -P "$1" 2> /dev/null | head -1; }
# Seconds from $1 to $2 (default now), both $EPOCHREALTIME, to a tenth.
elapsed_since() {
  local from=${1/[.,]/} to=${2:-$EPOCHREALTIME}
  to=${to/[.,]/}
  local tenths=$(((to - from) / 100000))
  printf '%d.%d' $((tenths / 10)) $((tenths % 10))
}

# run_case INDEX LINE: runs one case in $work/NN-id and writes its findings to result.
run_case() {
  local index=$1 line=$2
  local id cmd fault count time action want last lines heard
  IFS='|' read -r id cmd fault count time action want last lines heard <<< "$line"
  id=$(echo $id); cmd=$(echo $cmd); fault=$(echo $fault); count=$(echo $count)
  time=$(echo $time); action=$(echo $action); want=$(echo $want)
  last=$(echo "$last" | sed 's/ *$//'); lines=$(echo "$lines" | sed 's/ *$//'); heard=$(echo $heard)
  local dir
  dir=$(printf '%s/%02d-%s' "$work" "$index" "$id")
  mkdir -p "$dir/home"
  cp "$template/zelvan.cfg" "$dir/home/"
  local problems=()

  # The analyser.
  local fault_args=()
  [ "$fault" != none ] && fault_args=(--fault "$fault" --fault-count "$count")
  "$EMULATOR" --time-scale "$SCALE" --byte-us "$BYTE_US" --seed "$index" --verbose \
    --link "$dir/tty" "${fault_args[@]}" > "$dir/emulator.out" 2> "$dir/emulator.log" &
  local emulator=$!
  emulators+=("$emulator")
  for _ in $(seq 50); do [ -L "$dir/tty" ] && break; sleep 0.1; done

  local arguments bound steps=101
  if [ "$cmd" = m ]; then
    [ -f "$template/run_$time.rad" ] || fill_rows "$template/run.rad" "$template/run_$time.rad" "$time"
    cp "$template/run_$time.rad" "$dir/home/run.rad"
    cp "$dir/home/run.rad" "$dir/before.rad"
    arguments=(--home "$dir/home" --no measure run.rad --program zelvan --device "$dir/tty" --rows 1,1)
    bound=$(measure_bound "$time" 3)
  else
    arguments=(--home "$dir/home" --no plateau-scan --program zelvan --device "$dir/tty"
      --routes 1,2 --time "$time" -o scan.plt)
    bound=$(plateau_bound "$time" "$steps")
  fi

  local began ended
  began=$EPOCHREALTIME
  : > "$dir/err"
  timeout -k 5 "$bound" /usr/bin/time -f %M -o "$dir/rss" "$RADTOOL" "${arguments[@]}" \
    > "$dir/out" 2>> "$dir/err" &
  local runner=$! tool="" hang=0 acted=0 matches=0 quiet_since=$EPOCHSECONDS polls=0
  : > "$dir/samples"
  local kind pattern times signal
  IFS=: read -r kind pattern times signal <<< "$action"
  if [ "$kind" = kill ]; then
    IFS=: read -r kind signal pattern times <<< "$action"
  fi
  [ -n "${pattern:-}" ] && pattern=$(expand "$pattern")
  # The watch forks nothing while it waits: a read that times out on a pipe no
  # one writes is its sleep, and standard error is read as it grows.
  local nap err_fd line key value _
  exec {nap}<> <(:)
  exec {err_fd}< "$dir/err"
  while kill -0 "$runner" 2> /dev/null; do
    read -r -t 0.5 -u "$nap" _
    polls=$((polls + 1))
    [ -z "$tool" ] && tool=$(child_of "$(child_of "$runner")")
    while IFS= read -r line || [ -n "$line" ]; do
      quiet_since=$EPOCHSECONDS
      [ -n "${pattern:-}" ] && [[ "$line" == *"$pattern"* ]] && matches=$((matches + 1))
      line=
    done <&"$err_fd"
    if [ $((EPOCHSECONDS - quiet_since)) -gt "$STALL_S" ]; then
      hang=1
      problems+=("hung: no status line for ${STALL_S} s")
      kill -TERM "$runner" 2> /dev/null
      break
    fi
    if [ -n "$tool" ] && [ $((polls % (SAMPLE_EVERY_S * 2))) -eq 0 ] && [ -r "/proc/$tool/status" ]; then
      while read -r key value _; do
        [ "$key" = VmRSS: ] && echo "$(elapsed_since "$began") $value" >> "$dir/samples"
      done < "/proc/$tool/status"
    fi
    if [ "$acted" = 0 ] && { [ "$kind" = int ] || [ "$kind" = kill ]; } && [ "$matches" -ge "$times" ]; then
      acted=1
      if [ "$kind" = int ]; then
        [ -n "$tool" ] && kill -INT "$tool"
      else
        kill "-$signal" "$emulator"
      fi
    fi
  done
  exec {nap}<&- {err_fd}<&-
  # Quietly: the shell would report here the emulator a case killed.
  { wait "$runner"; } 2> /dev/null
  local code=$?
  ended=$EPOCHREALTIME
  kill -INT "$emulator" 2> /dev/null
  { wait "$emulator"; } 2> /dev/null

  # The checks.
  [ "$code" = 124 ] || [ "$code" = 137 ] && { hang=1; problems+=("hung: still running after its bound of $bound s"); }
  [ "$code" != "$want" ] && problems+=("exit $code, not $want")
  local final
  final=$(grep -a '^radtool: ' "$dir/err" | tail -1)
  if [ "$last" = - ]; then
    [ -n "$final" ] && problems+=("unexpected: $final")
  else
    last=$(expand "$last")
    [[ "$final" == "$last"* ]] || problems+=("last line \"$final\", not \"$last...\"")
  fi
  if [ "$lines" != - ]; then
    local item
    IFS=';' read -ra items <<< "$lines"
    for item in "${items[@]}"; do
      local exact="" seen
      if [[ "$item" == *\** ]]; then exact=${item##*\*}; item=${item%\**}; fi
      local wanted
      wanted=$(expand "$item")
      seen=$(count_of "$wanted" "$dir/err")
      if [ -n "$exact" ]; then
        [ "$seen" = "$exact" ] || problems+=("\"$wanted\" $seen times, not $exact")
      else
        [ "$seen" -ge 1 ] || problems+=("no \"$wanted\"")
      fi
    done
  fi
  local letters
  letters=$(sed -n 's/^mca_emulator: received U\([A-Z]\).*/\1/p' "$dir/emulator.log" | tr -d '\n')
  [ "$heard" != - ] && [ "$letters" != "$heard" ] && problems+=("the analyser heard $letters, not $heard")
  local transactions
  transactions=$(grep -c 'received ' "$dir/emulator.log")

  # The files the run leaves.
  local dumped
  if [ "$cmd" = m ]; then
    "$RADTOOL" dump "$dir/home/run.rad" > "$dir/dump.json" 2> "$dir/dump.err"
    dumped=$?
    [ "$dumped" = 0 ] || problems+=("radtool dump run.rad: exit $dumped")
    if [ "$code" = 0 ]; then
      cmp -s "$dir/before.rad" "$dir/home/run.rad" && problems+=("exit 0, but run.rad was not saved")
      # Row 1 of both routes (one line each in the dump) holds its counts over 3 T.
      local counted
      counted=$(grep -cE "^    \[\"POZ\", \"\", \"K1\", \"\", \"$time/3\", (\"\", ){4}\"[0-9]+/$((3 * time))\"," \
        "$dir/dump.json")
      [ "$counted" = 2 ] || problems+=("run.rad: $counted of 2 rows hold counts/$((3 * time))")
    else
      cmp -s "$dir/before.rad" "$dir/home/run.rad" || problems+=("exit $code, but run.rad was changed")
    fi
  else
    local stored=0
    if "$RADTOOL" dump "$dir/home/scan.plt" > "$dir/dump.json" 2> "$dir/dump.err"; then
      stored=$(awk -F'[][]' '/"Voltages"/ {n = split($2, v, ","); for (i = 1; i <= n; i++) c += (v[i] + 0 > 0); print c + 0}' \
        "$dir/dump.json")
    else
      problems+=("radtool dump scan.plt: exit $?")
    fi
    [ "$action" = "steps:101" ] && [ "$stored" -lt 95 ] && problems+=("only $stored steps stored")
    echo "$stored" > "$dir/steps"
  fi

  local rss
  rss=$(grep -E '^[0-9]+$' "$dir/rss" 2> /dev/null | tail -1)
  local seconds
  seconds=$(elapsed_since "$began" "$ended")
  {
    echo "index=$index"
    echo "id=$id"
    echo "cmd=$cmd"
    echo "fault=$([ "$id" != "${id#*kill}" ] && echo kill || echo "$fault")"
    echo "exit=$code"
    echo "want=$want"
    echo "seconds=$seconds"
    echo "transactions=$transactions"
    echo "rss=${rss:-0}"
    echo "hang=$hang"
    echo "steps=$(cat "$dir/steps" 2> /dev/null || echo -)"
    printf 'problem=%s\n' "${problems[@]}"
  } > "$dir/result"
  local verdict=ok
  if [ "${#problems[@]}" -gt 0 ]; then
    verdict="FAILED: ${problems[0]}"
    local more
    for more in "${problems[@]:1}"; do verdict+="; $more"; done
  fi
  printf '%-14s %-9s exit %-3s (%s) %6s s %4s tx  RSS %6s KB  %s\n' "$id" "$fault" "$code" "$want" \
    "$seconds" "$transactions" "${rss:-?}" "$verdict"
}

# ---- the soak ----------------------------------------------------------------------
started=$(date +%s)
echo "soak: work folder $work; emulator at --time-scale $SCALE, --byte-us $BYTE_US"
# The long-lived scan runs beside the cases: both mostly wait on the line.
run_case 0 "$long" > "$work/long.txt" &
lane_pid=$!
index=0
while IFS= read -r line; do
  [ -z "$(echo "$line" | tr -d ' ')" ] && continue
  index=$((index + 1))
  run_case "$index" "$line"
done <<< "$cases"
wait "$lane_pid"
lane_pid=
cat "$work/long.txt"
elapsed=$(($(date +%s) - started))

python3 - "$work" "$elapsed" "$RSS_TOLERANCE_PCT" "$MIN_TRANSACTIONS" "$quick" << 'PY'
import glob, os, sys
work, elapsed, tolerance, minimum, quick = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), sys.argv[5] == '1'
runs = []
for path in sorted(glob.glob(os.path.join(work, '*', 'result'))):
    r = {'problems': []}
    for line in open(path, encoding='utf-8'):
        key, _, value = line.rstrip('\n').partition('=')
        if key == 'problem':
            if value: r['problems'].append(value)
        else:
            r[key] = value
    r['dir'] = os.path.dirname(path)
    runs.append(r)
runs.sort(key=lambda r: int(r['index']))
failures = []
print()
print('Summary')
print(f"{'fault':10} {'runs':>4} {'tx':>5}  {'exits':14} {'RSS min..max KB':>16} {'hangs':>5} {'failed':>6}")
order = ['none', 'silent', 'wrong-ack', 'long-ack', 'short', 'endless', 'garbage', 'slow', 'drop', 'hangup', 'kill']
for fault in order:
    group = [r for r in runs if r['fault'] == fault]
    if not group: continue
    exits = {}
    for r in group: exits[r['exit']] = exits.get(r['exit'], 0) + 1
    rss = [int(r['rss']) for r in group if int(r['rss']) > 0]
    print(f"{fault:10} {len(group):4} {sum(int(r['transactions']) for r in group):5}  "
          f"{' '.join(f'{k}x{v}' for k, v in sorted(exits.items())):14} "
          f"{(f'{min(rss)}..{max(rss)}' if rss else '-'):>16} "
          f"{sum(int(r['hang']) for r in group):5} {sum(1 for r in group if r['problems']):6}")
total = sum(int(r['transactions']) for r in runs)
print(f"{'all':10} {len(runs):4} {total:5}  measure {sum(1 for r in runs if r['cmd'] == 'm')}, "
      f"plateau-scan {sum(1 for r in runs if r['cmd'] == 'p')}")
for r in runs:
    for p in r['problems']:
        failures.append(f"{r['id']}: {p} ({r['dir']})")

def flat(label, first, last):
    growth = 100.0 * (last - first) / first if first else 0.0
    ok = growth <= tolerance
    print(f"RSS {label}: first {first} KB, last {last} KB ({growth:+.1f} %, tolerance {tolerance:.0f} %)")
    if not ok: failures.append(f"RSS {label} grew {growth:.1f} %")

for cmd, label in (('m', 'measure runs'), ('p', 'plateau-scan runs')):
    rss = [int(r['rss']) for r in runs if r['cmd'] == cmd and int(r['rss']) > 0 and r['index'] != '0']
    if len(rss) >= 2: flat(f"of separate {label} ({len(rss)})", rss[0], rss[-1])
clean = [int(r['rss']) for r in runs if r['id'] == 'm-none' and int(r['rss']) > 0]
if len(clean) >= 2: flat(f"of the fault-free measure runs ({len(clean)})", clean[0], clean[-1])
long = [r for r in runs if r['index'] == '0']
if long:
    samples = [line.split() for line in open(os.path.join(long[0]['dir'], 'samples'))]
    if len(samples) >= 2:
        values = [int(s[1]) for s in samples]
        print(f"long-lived scan: {long[0]['transactions']} transactions, {long[0]['steps']} steps in {long[0]['seconds']} s, "
              f"{len(values)} RSS samples, max {max(values)} KB, peak (GNU time) {long[0]['rss']} KB")
        # The first sample after the first 10 s, when the scan has settled into its steps.
        settled = next((int(s[1]) for s in samples if float(s[0]) >= 10), values[0])
        flat(f"of the long-lived scan (sampled {float(samples[0][0]):.0f}..{float(samples[-1][0]):.0f} s)", settled, values[-1])
        # A leak raises the floor the samples fall back to between steps.
        quarter = max(1, len(values) // 4)
        flat("floor of the long-lived scan (first and last quarter)", min(values[:quarter]), min(values[-quarter:]))
    else:
        failures.append('the long-lived scan gave fewer than 2 RSS samples')
hangs = sum(int(r['hang']) for r in runs)
print(f"hangs: {hangs}")
if not quick and total < minimum:
    failures.append(f"{total} transactions, fewer than {minimum}")
print(f"time: {elapsed // 60} min {elapsed % 60} s")
if failures:
    print(f"FAILED ({len(failures)}):")
    for f in failures: print(f"  {f}")
    sys.exit(1)
print("soak passed")
PY
status=$?
if [ "$status" = 0 ] && [ "$keep" = 0 ]; then
  rm -rf "$work"
else
  echo "soak: kept $work"
fi
exit "$status"
