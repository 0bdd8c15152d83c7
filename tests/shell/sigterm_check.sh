#!/usr/bin/env bash
# A desktop program ends with the desktop session: SIGTERM while it is idle
# saves the settings file and the window placement without asking, and the
# process ends with 0, leaving no lock file behind. Usage: sigterm_check.sh PROGRAM NAME (zelvan|morvik)
set -euo pipefail
program=$1
name=$2
upper=$(echo "$name" | tr a-z A-Z)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# A folder in use: a registry with one chamber ("K1"), so that start-up asks
# nothing. komory.cfg is a 16-bit count and 40-byte records.
{ printf '\x01\x00K1        '; head -c 30 /dev/zero; } >"$home/komory.cfg"

QT_QPA_PLATFORM=offscreen "$program" --home "$home" >"$home/out.txt" 2>&1 &
pid=$!
# The lock is taken after the signal is watched: from then on SIGTERM is
# carried out once the main window is up, whenever it comes.
for _ in $(seq 300); do
  [ -e "$home/$name.lock" ] && break
  sleep 0.1
done
[ -e "$home/$name.lock" ] || { echo "no lock file"; kill -KILL $pid; exit 1; }
kill -TERM $pid
code=0
wait $pid || code=$?
if [ "$code" -ne 0 ]; then
  echo "exit code $code"; cat "$home/out.txt"; exit 1
fi
for f in "$name.cfg" "MDI_$upper.INI"; do
  [ -s "$home/$f" ] || { echo "$f not written"; ls -l "$home"; exit 1; }
done
[ ! -e "$home/$name.lock" ] || { echo "$name.lock left behind"; exit 1; }
echo "saved: $name.cfg MDI_$upper.INI; no lock left"
