#!/usr/bin/env bash
# Reads the English windows back as a person sees them: for zelvan and morvik,
# on a demo program folder with English row descriptions and service password
# 1 set, tools/manual_shots photographs every window and dialog the manual
# shows and what every menu entry opens (again in service mode), and
# tesseract (English model) reads each picture. It fails, naming the picture
# and the words, when a picture holds a Slovak or Czech word: the words of the
# catalogue's Slovak source texts that have Slovak/Czech letters, or are known
# Slovak words without them, and that no English translation also uses
# (diacritics stripped on both sides, since the English model drops them).
# A window's title, which the picture leaves out with the frame, is checked
# as the tool wrote it beside the picture.
#
#   bash scripts/ocr-windows.sh [--keep DIR] [--only zelvan|morvik]
#
# --keep DIR keeps the pictures and the OCR texts there.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
keep=""
programs=(zelvan morvik)
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=$2; shift 2 ;;
    --only) programs=("$2"); shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "ocr-windows.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
command -v tesseract >/dev/null || { echo "ocr-windows.sh: tesseract is missing (scripts/install-deps.sh)" >&2; exit 2; }

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target manual_shots radtool -j2 >/dev/null
qm=$(find "$build" -name 'radlab_en*.qm' -print -quit 2>/dev/null || true)
[ -n "$qm" ] || { echo "ocr-windows.sh: the build has no English translation" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/radlab-ocr.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
shots="$work/shots"
mkdir -p "$shots"
# A throwaway password of the throwaway folder.
password=73519

status=0
for program in "${programs[@]}"; do
  folder="$work/$program"
  python3 scripts/demo_folder.py --program "$program" --decimal , --seconds 2 --port 0 \
    --neutral-texts "$folder" >/dev/null
  printf '%s\n' "$password" | "$build/apps/radtool" --home "$folder" set-password 1
  echo "== $program"
  if ! timeout 300 "$build/tools/manual_shots" --program "$program" --home "$folder" --out "$shots" \
       --lang en --qm "$qm" --every-menu --service-password "$password" \
       >"$work/$program.log" 2>&1; then
    echo "ocr-windows.sh: some windows of $program were not photographed:" >&2
    grep -v '^/' "$work/$program.log" >&2 || true
    status=1
  fi
done

# Twice the size reads more steadily: the windows use small fonts.
for png in "$shots"/*.png; do
  convert "$png" -resize 200% "$png.big.png"
  tesseract "$png.big.png" "${png%.png}" -l eng >/dev/null 2>&1
  rm -f "$png.big.png"
done

python3 - "$shots" translations/radlab_en.ts "$work" <<'EOF' || status=1
import os, re, sys, unicodedata
import xml.etree.ElementTree as ET

shots, catalogue, work = sys.argv[1:4]
SLOVAK_LETTERS = set("áäčďéěíĺľňóôŕřšťúůýž")
# Slovak words of the windows that are written without those letters.
KNOWN = {"trasa", "komora", "pozadie", "heslo", "nastavenie", "meranie", "vzorka",
         "ulozit", "zrusit", "subor", "riadok", "spektra", "spektrum", "komory",
         "vzorky", "merania", "trasy", "zavriet", "zadaj", "nacitat", "tlac", "koniec",
         "ano", "nie", "chyba", "hodnota", "datum", "okno", "okna", "pracovne"}

def plain(word):
    return "".join(c for c in unicodedata.normalize("NFD", word.lower())
                   if unicodedata.category(c) != "Mn")

def words(text):
    return re.findall(r"[^\W\d_]+", text)

root = ET.parse(catalogue).getroot()
slovak, english = set(), set()
for message in root.iter("message"):
    source = message.findtext("source") or ""
    translation = message.find("translation")
    for w in words(translation.text or "" if translation is not None else ""):
        english.add(plain(w))
    for w in words(source):
        if any(c in SLOVAK_LETTERS for c in w.lower()) or plain(w) in KNOWN:
            slovak.add(plain(w))
# A word that an English text also uses (names, units, "OK") proves nothing;
# nor do one- and two-letter words, which OCR makes of lines and icons.
# The demo personnel's surnames are data a person typed, not window texts.
DEMO_NAMES = {"mala", "velky"}
checked = {w for w in slovak - english if len(w) >= 3} - DEMO_NAMES

found = 0
for name in sorted(os.listdir(shots)):
    if not name.endswith(".txt"):
        continue
    text = open(os.path.join(shots, name), encoding="utf-8", errors="replace").read()
    # The window's title, outside the picture, as the tool wrote it beside it.
    title = os.path.join(shots, name[:-4] + ".title")
    if os.path.exists(title):
        text += "\n" + open(title, encoding="utf-8").read()
    hits = sorted({w for w in words(text) if plain(w) in checked})
    picture = name[:-4] + ".png"
    if hits:
        found += 1
        print("%s: Slovak on an English screen: %s" % (picture, ", ".join(hits)))
pictures = sum(1 for n in os.listdir(shots) if n.endswith(".png"))
print("%d pictures read, %d with Slovak words (%d words checked)" % (pictures, found, len(checked)))
sys.exit(1 if found else 0)
EOF

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$shots"/* "$keep"/
  echo "pictures and OCR texts kept in $keep"
fi
exit $status
