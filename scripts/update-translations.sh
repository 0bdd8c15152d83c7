#!/usr/bin/env bash
# Brings translations/radlab_en.ts up to date with the texts of the sources
# (lupdate): new texts come in unfinished, texts no longer used go. Translate
# the new ones (Qt Linguist, or by hand), then scripts/check-translations.sh
# must pass. radtool and the emulator speak English and have no catalogue.
#   bash scripts/update-translations.sh [TS_FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
ts=${1:-translations/radlab_en.ts}
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
folders=(core records samples device chambers factors tables analysis analysis_226ra evaluation
         output reports spectra measurement workingpoint shell)
"$lupdate" -silent -extensions cpp,h -locations none -no-obsolete -no-ui-lines \
  -source-language sk -target-language en "${folders[@]}" -ts "$ts"
