#!/usr/bin/env bash
# Crash safety of every kind of save: kill -9 at each system call of the save,
# and the same save on a full disk.
#
# For each kind of save a radtool command performs it in a scratch program
# folder (written by scripts/killsave_helper.py from the file layouts):
#   results            evaluate -o              DATA/out.rad       whole file replaced
#   settings           plateau-scan (simulated) zelvan.cfg         whole file replaced
#   chambers           --yes evaluate (standard row)  komory.cfg   whole file replaced
#   placement          save-placement (hidden)  MDI_ZELVAN.INI     whole file replaced
#   efficiency-record  --yes evaluate (standard row)  UCI/K7.UCI   appended in place
#   background-record  --yes measure (background row) POZ/K7.POZ   appended in place
#   plateau            plateau-scan (simulated) PLT/scan.plt       whole file replaced
#   spectrum           measure (simulated SPE row)    DATA/sp.sp1  whole file replaced
#   journaled          evaluate -o              DATA/out.rad       replaced, then journaled
#
# A journaled save is killed also at each call on the records store
# (zaznamy.sqlite and its -wal) after the rename. Besides the file being old
# or new, `radtool journal verify` must pass, and after the next load
# (`radtool dump` journals one) the state the records know must be the file
# on disk (its SHA-256 in the store's known_files).
#
# Kill points: one run under `strace -f -y` without injection finds the save's
# file calls (open, write, lseek, fchmod, fdatasync/fsync, ftruncate, linkat,
# rename*, close, unlink: from opening its temporary file to the rename over
# the target, or, in place, from opening the file to closing it), plus the exit
# after it, and the number each has among the calls of its name in its thread.
# Each kill run then repeats the command with
# `--inject=NAME:signal=SIGKILL:when=N`, checks that the kill landed on that
# very call (a run whose calls before the save differ by one is run again at
# the neighbouring numbers), and checks the file on disk: byte for byte the
# old file or the new one (the new one of the uninjected run; a plateau or
# spectrum file, whose time stamp or simulated counts differ between runs, must
# then be whole as its reader takes it). A record file's count must match its entries, its old
# entries stay as they were, and at most one is added.
#
# Full disk: the same command with a file size limit (SIGXFSZ ignored, so that
# the write fails with EFBIG instead of killing the process) that the target's
# new bytes exceed and, where possible, the command's other files do not. The
# old file must stay whole, the exit status be non-zero, and standard error hold
# a message.
#
# Usage: bash scripts/killsave.sh [--points N] [--every-call] [--jobs N] [--kinds K1,K2] [--no-disk] [--keep]
#   --points N     at most N kill points per kind, spread over the save (default: all)
#   --every-call   kill at every system call of the save, not only its file calls
#   --jobs N       kill runs side by side (default 3; the runs mostly wait)
#   --kinds LIST   only these kinds (names as above)
#   --no-disk      skip the full-disk runs
#   --keep         keep the scratch folder
# BUILD_DIR (default build) is the build folder; radtool is built if needed.
# Needs strace, prlimit and python3. A default run takes about 7 minutes, most
# of it in the plateau scans (about 8 s each) and the journaled save (about
# 2 minutes: three more radtool runs per kill). Exit 1 when a fault was found.
set -euo pipefail
cd "$(dirname "$0")/.."

max_points=0
jobs=3
every=""
only=""
disk=1
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
        --points) max_points=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --every-call) every=all; shift ;;
        --kinds) only=$2; shift 2 ;;
        --no-disk) disk=0; shift ;;
        --keep) keep=1; shift ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d'; exit 0 ;;
        *) echo "killsave.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
for tool in strace prlimit python3; do
    command -v "$tool" > /dev/null || { echo "killsave.sh: $tool is needed" >&2; exit 2; }
done

build=${BUILD_DIR:-build}
if [ ! -d "$build" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" --target radtool > /dev/null
radtool=$PWD/$build/apps/radtool
helper=$PWD/scripts/killsave_helper.py

work=$(mktemp -d /tmp/killsave.XXXXXX)
cleanup() { if [ "$keep" = 1 ]; then echo "scratch folder: $work"; else rm -rf "$work"; fi; }
trap cleanup EXIT
template=$work/template
home=$work/home
python3 "$helper" fixtures "$template"
chamber="K7        "

restore() { rm -rf "$home"; cp -a "$template" "$home"; }

# kind|check|target (in the program folder)|full-disk size limits in bytes
# ("size": the target's old size; a record file is also cut off inside the new entry)
kinds=(
    "results|exact|DATA/out.rad|0"
    "settings|exact|zelvan.cfg|0"
    "chambers|exact|komory.cfg|0"
    "placement|exact|MDI_ZELVAN.INI|0"
    "efficiency-record|record|UCI/$chamber.UCI|size size+1024"
    "background-record|record|POZ/$chamber.POZ|size size+1024"
    "plateau|plateau|PLT/scan.plt|150"
    "spectrum|spectrum|DATA/sp.sp1|1024"
    "journaled|journaled|DATA/out.rad|"
)

# The radtool command that performs the save of kind $1 in program folder $2.
command_of() {
    local h=$2
    case "$1" in
        results|journaled) cmd=(--home "$h" --no evaluate "$h/DATA/run.rad" --program zelvan --decimal . -o "$h/DATA/out.rad") ;;
        chambers|efficiency-record) cmd=(--home "$h" --yes evaluate "$h/DATA/run.rad" --program zelvan --decimal . -o "$h/DATA/out.rad") ;;
        settings|plateau) cmd=(--home "$h" --no plateau-scan --program zelvan --simulate --routes 1 --time 1 -o "$h/PLT/scan.plt") ;;
        placement) cmd=(--home "$h" save-placement zelvan 0 120 240 18000 9000) ;;
        background-record) cmd=(--home "$h" --yes measure "$h/DATA/bg.rad" --program zelvan --simulate --rows 1,0 --decimal .) ;;
        spectrum) cmd=(--home "$h" --no measure "$h/DATA/sp.rad" --program zelvan --simulate --rows 1,0 --decimal .) ;;
    esac
}

# One worker: runs the kill points of list $2 of kind $1 in its own program
# folder $3, one line of results per point into $4:
#   NAME N VERDICT LANDED LEFTOVERS ATTEMPTS, separated by tabs
run_points() {
    local kind=$1 list=$2 h=$3 out=$4 name n sig attempt where verdict tries leftovers
    local file=$h/$target
    command_of "$kind" "$h"
    : > "$out"
    while read -r name n sig; do
        # The calls before the save may differ by one or two between runs (a
        # status line more or less): a kill that lands beside the save is run
        # again, at the same number and then at its neighbours.
        tries=0
        for attempt in "$n" "$n" "$((n + 1))" "$((n - 1))" "$((n + 2))" "$((n - 2))"; do
            [ "$attempt" -ge 1 ] || continue
            tries=$((tries + 1))
            rm -rf "$h"; cp -a "$template" "$h"
            # In the background: the shell reports no "Killed" for a job it waits for.
            strace -f -y -qq -e trace="$name" -e signal=none \
                --inject="$name":signal=SIGKILL:when="$attempt" -o "$h.kill.log" \
                "$radtool" "${cmd[@]}" > /dev/null 2>&1 &
            wait $! 2> /dev/null || true
            where=$(python3 "$helper" landed "$h.kill.log" "$sig" "$h")
            [ "$where" = yes ] && break
        done
        verdict=$(python3 "$helper" check "$check" "$file" "$old" "$new" "$radtool")
        # A temporary file left beside the target by a kill between naming it and the rename.
        leftovers=$(find "$(dirname "$file")" -maxdepth 1 -name "$(basename "$file").??????" | wc -l)
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$n" "$verdict" "$where" "$leftovers" "$tries" >> "$out"
    done < "$list"
}

started=$(date +%s)
summary=()
disk_summary=()
faults=0

for entry in "${kinds[@]}"; do
    IFS='|' read -r kind check target limit <<< "$entry"
    if [ -n "$only" ] && [[ ",$only," != *",$kind,"* ]]; then continue; fi
    kind_started=$(date +%s)
    dir=$work/$kind
    mkdir -p "$dir/old" "$dir/new"
    command_of "$kind" "$home"
    file=$home/$target
    old=$dir/old/$(basename "$target")
    new=$dir/new/$(basename "$target")
    cp "$template/$target" "$old"

    # The uninjected run: the new file and the save's calls.
    restore
    strace -f -y -qq -o "$dir/ref.log" "$radtool" "${cmd[@]}" > /dev/null 2> "$dir/ref.err" || true
    cp "$file" "$new"
    journaled=""
    [ "$check" = journaled ] && journaled=journaled
    python3 "$helper" points "$dir/ref.log" "$file" "$home" $every $journaled > "$dir/points"
    total=$(wc -l < "$dir/points")
    if [ "$total" -eq 0 ]; then
        echo "$kind: no save of $target found in the uninjected run" >&2
        summary+=("$kind: FAULT: no save found")
        faults=$((faults + 1))
        continue
    fi
    if cmp -s "$old" "$new"; then echo "$kind: warning: the new file equals the old one" >&2; fi

    # The kill points to run: all, or N spread evenly over the save.
    if [ "$max_points" -gt 0 ] && [ "$total" -gt "$max_points" ]; then
        awk -v n="$max_points" -v t="$total" 'BEGIN { for (i = 0; i < n; i++) pick[int(i * (t - 1) / (n - 1 > 0 ? n - 1 : 1)) + 1] = 1 } pick[NR]' \
            "$dir/points" > "$dir/chosen"
    else
        cp "$dir/points" "$dir/chosen"
    fi

    # The workers share the points round robin; each has a program folder of its own.
    for ((j = 0; j < jobs; j++)); do
        awk -v j="$j" -v k="$jobs" '(NR - 1) % k == j' "$dir/chosen" > "$dir/list.$j"
        run_points "$kind" "$dir/list.$j" "$work/slot$j" "$dir/result.$j" &
    done
    wait

    runs=0; olds=0; news=0; missed=0; strays=0; retried=0; bad=()
    while IFS=$'\t' read -r name n verdict where leftovers tries; do
        runs=$((runs + tries))
        [ "$tries" -gt 1 ] && retried=$((retried + 1))
        if [ "$where" != yes ]; then
            missed=$((missed + 1))
            echo "$kind: the kill at $name #$n landed $where" >&2
        fi
        case "$verdict" in
            old) olds=$((olds + 1)) ;;
            new) news=$((news + 1)) ;;
            *) bad+=("$name #$n: $verdict"); echo "$kind: kill at $name #$n: $verdict" >&2 ;;
        esac
        strays=$((strays + leftovers))
    done < <(cat "$dir"/result.*)

    line="$kind: $total kill points, $runs kills: $olds old file, $news new file"
    [ "$retried" -gt 0 ] && line+=", $retried run again to land"
    [ "$missed" -gt 0 ] && line+=", $missed never landed on the save"
    [ "$strays" -gt 0 ] && line+=", $strays left a temporary file beside it"
    if [ "${#bad[@]}" -gt 0 ]; then
        line+=", ${#bad[@]} FAULT(S): ${bad[*]}"
        faults=$((faults + ${#bad[@]}))
    else
        line+=", no fault"
    fi
    line+=" ($(( $(date +%s) - kind_started )) s)"
    summary+=("$line")
    echo "$line"

    # The same save on a full disk: each limit in turn.
    if [ "$disk" = 1 ]; then
        for limit_expr in $limit; do
            restore
            size=$(stat -c %s "$file")
            bytes=$(( ${limit_expr//size/$size} ))
            status=0
            err=$(bash -c 'trap "" XFSZ; exec prlimit --fsize="$0":"$0" "$@"' "$bytes" "$radtool" "${cmd[@]}" 2>&1 > /dev/null) || status=$?
            # The messages, without the status line and the questions the run asked.
            message=$(printf '%s\n' "$err" | grep -v -e $'^Status [0-9]\t' -e $'^Question\t' | tr '\n\t' '  ' | cut -c1-300)
            if [ "$check" = record ]; then
                verdict=$(python3 "$helper" check record "$file" "$old" "$new" "$radtool")
                [ "$verdict" = old ] && kept=yes || kept="no ($verdict)"
            else
                cmp -s "$file" "$old" && kept=yes || kept=no
            fi
            line="$kind: limit $bytes bytes (old file $size): old file kept: $kept; exit $status; message: ${message:-none}"
            if [ "$kept" != yes ] || [ "$status" -eq 0 ] || [ -z "$message" ]; then
                line="$line  <-- FAULT"
                faults=$((faults + 1))
            fi
            disk_summary+=("$line")
            echo "$line"
        done
    fi
done

echo
echo "== kill -9 =="
printf '%s\n' "${summary[@]}"
if [ "$disk" = 1 ]; then
    echo "== full disk =="
    printf '%s\n' "${disk_summary[@]}"
fi
echo "faults: $faults; run time $(( $(date +%s) - started )) s"
[ "$faults" -eq 0 ]
