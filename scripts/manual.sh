#!/usr/bin/env bash
# Builds the user manual in Slovak and English, HTML and PDF, with no LaTeX:
# pandoc makes a standalone HTML of the chapters of docs/manual/<lang>/ (in
# the order of their file names), and tools/html_to_pdf prints that HTML
# through Qt into an A4 PDF. The pictures are copied beside the HTML.
#
#   bash scripts/manual.sh [OUTDIR]      # default build/manual: OUTDIR/sk/manual.html, .pdf, img/
#
# HTML_TO_PDF=path/to/html_to_pdf uses a tool already built (the package
# build does); otherwise it is built in $BUILD (default build).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
outdir=${1:-$src/build/manual}

if ! command -v pandoc >/dev/null 2>&1; then
  echo "manual.sh: pandoc is missing (bash scripts/install-deps.sh installs it)" >&2
  exit 1
fi
tool=${HTML_TO_PDF:-}
if [ -z "$tool" ]; then
  build=${BUILD:-$src/build}
  if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$build" --target html_to_pdf -j2
  tool=$build/tools/html_to_pdf
fi

for lang in sk en; do
  in="$src/docs/manual/$lang"
  out="$outdir/$lang"
  mkdir -p "$out"
  rm -rf "$out/img"
  cp -r "$in/img" "$out/img"
  title=$(sed -n 's/^title: *//p' "$in/metadata.yaml" | tr -d '"')
  # style.html sets the quoted window texts ([text]{.ui}) apart in the HTML;
  # tools/html_to_pdf has the same rules for the PDF.
  pandoc --standalone --toc --toc-depth=2 --metadata-file="$in/metadata.yaml" \
         --include-in-header="$src/docs/manual/style.html" \
         --from=markdown --to=html5 -o "$out/manual.html" "$in"/[0-9][0-9]-*.md
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$tool" "$out/manual.html" "$out/manual.pdf" "$title"
  echo "manual.sh: $out/manual.html $out/manual.pdf"
done
