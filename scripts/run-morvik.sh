#!/usr/bin/env bash
# Installs what is missing, builds, and starts morvik (simulated analyser).
# Without --home DIR the program folder is run/morvik, prepared once as a demo:
# see scripts/run-program.sh.
exec bash "$(dirname "$0")/run-program.sh" morvik "$@"
