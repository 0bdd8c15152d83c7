#!/usr/bin/env bash
# Installs what is missing, builds, and starts zelvan (simulated analyser).
# Without --home DIR the program folder is run/zelvan, prepared once as a demo:
# see scripts/run-program.sh.
exec bash "$(dirname "$0")/run-program.sh" zelvan "$@"
