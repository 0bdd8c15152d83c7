#!/usr/bin/env bash
# Hunts flaky tests: runs the whole plain test suite (ctest in build/) several
# rounds in a row while every core is kept busy, then prints how often each
# test failed. A test that fails once in these rounds is a defect to fix, not
# one to run again.
#
#   bash scripts/flake-hunt.sh                    # 5 rounds, every core busy
#   bash scripts/flake-hunt.sh --rounds 10 --jobs 2
#   bash scripts/flake-hunt.sh --only '^ExportUi\.' --rounds 20
#
# The load is `stress-ng --cpu N` when stress-ng is installed, otherwise one
# busy shell loop per core; either is stopped when the script ends, however it
# ends. The rounds run with a fake HOME, and the script fails when anything
# was written into it (the file dialog's ~/.config/QtProject.conf, Qt's
# test-mode folder ~/.qttest, ...).
#
# Exit status: 0 when every test passed in every round, 1 when any failed (or
# the fake home was written to), 2 on a usage error.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=5
jobs=$(nproc)
build=build
only=""
load=1
timeout=600
keep=""

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
  cat <<'EOF'
Options:
  --rounds N     rounds of the whole suite (default 5)
  --jobs N       tests run side by side in a round (default: the cores)
  --build DIR    the plain build to test (default build)
  --only REGEX   only the tests whose names match (ctest -R)
  --timeout S    a test running longer fails (default 600)
  --no-load      leave the cores alone (to compare)
  --keep DIR     keep every round's ctest output in DIR
EOF
}

while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --no-load) load=0; shift ;;
    --keep) keep=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "flake-hunt.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
case $rounds in ''|*[!0-9]*|0) echo "flake-hunt.sh: --rounds needs a number above 0" >&2; exit 2 ;; esac
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "flake-hunt.sh: no test build in $build (cmake -S . -B $build && cmake --build $build)" >&2
  exit 2
fi

work=$(mktemp -d /tmp/flake-hunt.XXXXXX)
stressors=()
stop_load() {
  local pid
  for pid in "${stressors[@]}"; do
    # Each busy loop or stress-ng runs as the leader of its own process group.
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${stressors[@]}"; do wait "$pid" 2>/dev/null || true; done
  stressors=()
}
cleanup() {
  stop_load
  if [ -n "$keep" ]; then
    mkdir -p "$keep" && cp -r "$work"/. "$keep"/
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cores=$(nproc)
if [ "$load" = 1 ]; then
  if command -v stress-ng >/dev/null 2>&1; then
    setsid stress-ng --cpu "$cores" --quiet >/dev/null 2>&1 &
    stressors+=($!)
    what="stress-ng --cpu $cores"
  else
    for _ in $(seq "$cores"); do
      setsid bash -c 'while :; do :; done' >/dev/null 2>&1 &
      stressors+=($!)
    done
    what="$cores busy loops (stress-ng is not installed)"
  fi
else
  what="no load"
fi

# The rounds run with a fake home of their own, which must stay empty: CTest
# gives every test a home in the build tree (checked by the suite's last
# test) and each test binary one in /tmp, so nothing may reach this one. The
# real home is not compared: other programs of the user write there meanwhile.
fake_home="$work/home"
mkdir -p "$fake_home"
export HOME="$fake_home" XDG_CONFIG_HOME="$fake_home/.config" XDG_DATA_HOME="$fake_home/.local/share" \
  XDG_CACHE_HOME="$fake_home/.cache" XDG_STATE_HOME="$fake_home/.local/state"

filter=()
[ -n "$only" ] && filter=(-R "$only")
echo "flake-hunt: $rounds rounds of $build (ctest -j$jobs${only:+ -R $only}), load: $what"

declare -A failures=()
total_failed=0
start=$(date +%s)
for round in $(seq "$rounds"); do
  round_start=$(date +%s)
  log="$work/round$round.log"
  status=0
  (cd "$build" && ctest -j"$jobs" --timeout "$timeout" --output-on-failure "${filter[@]}") \
    >"$log" 2>&1 || status=$?
  failed_list="$build/Testing/Temporary/LastTestsFailed.log"
  failed=()
  if [ "$status" -ne 0 ] && [ -f "$failed_list" ]; then
    mapfile -t failed < <(cut -d: -f2- "$failed_list")
  fi
  if [ "$status" -ne 0 ] && [ ${#failed[@]} -eq 0 ]; then
    failed=("(ctest itself, exit $status: see the round's output)")
  fi
  for name in "${failed[@]}"; do
    failures[$name]=$(( ${failures[$name]:-0} + 1 ))
  done
  total_failed=$((total_failed + ${#failed[@]}))
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
  printf 'round %d/%d: %s (%ds)\n' "$round" "$rounds" "$summary" $(( $(date +%s) - round_start ))
  for name in "${failed[@]}"; do echo "  failed: $name"; done
  if [ ${#failed[@]} -gt 0 ]; then cp "$log" "$work/failed-round$round.log"; fi
done
stop_load

echo
echo "flake-hunt: $rounds rounds in $(( $(date +%s) - start )) s, load: $what"
result=0
if [ ${#failures[@]} -eq 0 ]; then
  echo "no test failed"
else
  echo "failures per test (out of $rounds rounds):"
  for name in "${!failures[@]}"; do printf '  %3d  %s\n' "${failures[$name]}" "$name"; done | sort -rn
  result=1
  [ -z "$keep" ] && echo "(--keep DIR keeps the output of the failed rounds)"
fi
written=$(cd "$fake_home" && find . -mindepth 1 | sed 's|^\./||' | head -20)
if [ -n "$written" ]; then
  echo "the tests wrote into the home they were started with:"
  echo "$written" | sed 's/^/  /'
  result=1
else
  echo "nothing was written into the home the tests were started with"
fi
exit $result
