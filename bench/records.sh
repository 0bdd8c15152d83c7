#!/usr/bin/env bash
# What the technical records cost, on a temporary folder on disk (every
# commit synced in full): the time journaling adds to a results save of 40
# rows, importing 1,000 results files of 40 rows, and a text search over
# 100,000 register rows. Then the same against a PostgreSQL server of its
# own (Debian's postgresql; Unix socket only, stopped at the end): a save
# whose records go to the server, a search over 100,000 rows there, and
# sending a spool of 10,000 entries. Medians of several runs.
# Usage: bash bench/records.sh [RUNS]   (default 3 imports and sends, 21 saves and searches; BUILD_DIR=build)
# NO_SERVER=1 skips the server.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target bench_records > /dev/null

work=$(mktemp -d "${TMPDIR:-/var/tmp}/bench-records.XXXXXX")
server_args=()
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
as_server() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
stop_server() {
  if [ -n "${pgdata:-}" ] && [ -f "$pgdata/postmaster.pid" ]; then
    as_server "$pgbin/pg_ctl" -D "$pgdata" -m fast -w stop > /dev/null || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT

if [ -z "${NO_SERVER:-}" ] && [ -n "$pgbin" ]; then
  sock="$work/pg"
  pgdata="$sock/data"
  mkdir -p "$sock"
  chmod 755 "$work"
  [ "$(id -u)" -eq 0 ] && chown postgres "$sock"
  port=$((20000 + $$ % 20000))
  as_server "$pgbin/initdb" -D "$pgdata" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 > /dev/null
  as_server "$pgbin/pg_ctl" -D "$pgdata" -l "$sock/server.log" \
    -o "-c listen_addresses='' -k $sock -p $port" -w start > /dev/null
  psql=("$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$port" -U postgres)
  "${psql[@]}" -d postgres -c "CREATE DATABASE radlab" > /dev/null
  "${psql[@]}" -d radlab -f packaging/postgresql/schema.sql > /dev/null
  "${psql[@]}" -d radlab -c "CREATE ROLE bench_station LOGIN IN ROLE radlab_station" > /dev/null
  echo "server: PostgreSQL $("$pgbin/postgres" --version | awk '{print $3}'), Unix socket, fsync on"
  server_args=(--server "$sock" "$port" radlab bench_station)
fi
"$build/tools/bench_records" "$work" "$runs" "${server_args[@]}"
