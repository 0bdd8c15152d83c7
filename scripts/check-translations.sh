#!/usr/bin/env bash
# Fails when the windows' English catalogue (translations/radlab_en.ts) lags
# behind the sources, or a source shows a person a text that does not pass
# through the translation system:
#  1. lupdate, run into a temporary copy, finds a text the catalogue does not
#     hold, or the catalogue holds a text no source uses any more
#     (scripts/update-translations.sh brings it up to date);
#  2. an entry is unfinished or its translation is empty;
#  3. a string literal with Slovak or Czech letters outside tr(),
#     QCoreApplication::translate() and QT_TRANSLATE_NOOP(), or a plain
#     literal handed straight to a setter that shows it (setText,
#     setWindowTitle, a message box, a status panel, a caption ...), in the
#     programs' window or logic files. Texts that are formats (file contents,
#     headers written to files, keys) carry the marker "not translated" in a
#     comment on their line. A plain-ASCII literal counts as Slovak when it
#     holds a word of the catalogue's source texts that no English
#     translation uses ("Trasa / riadok"); a text marked with
#     QT_TRANSLATE_NOOP but handed straight to a setter or a shown field
#     ("prompt.caption = QT_TRANSLATE_NOOP(...)") is never looked up;
#  4. an English translation breaks the glossary (translations/glossary.md):
#     a refused term or spelling ("Ok", "pulse count", "1/Bq.s", "Rn222",
#     "1-a" ...), a blank before "!", "?" or ":", or "activity" of a value in
#     Bq/l (scripts/check-glossary.py names each message).
# It cannot see a plain-ASCII text that reaches a window by way of a
# variable, a text put together from pieces, nor a translated text written
# into a file.
set -euo pipefail
cd "$(dirname "$0")/.."
ts=translations/radlab_en.ts
folders=(core records samples device chambers factors tables analysis analysis_226ra evaluation
         output reports spectra measurement workingpoint shell)
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 1. The catalogue against the sources.
cp "$ts" "$tmp/current.ts"
bash scripts/update-translations.sh "$tmp/current.ts" 2>/dev/null
entries() {
  python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
def full(e):  # a CR is kept as <byte value="xd"/>
    return (e.text or '') + ''.join(chr(int(b.get('value').lstrip('x'), 16)) + (b.tail or '') for b in e)
for c in ET.parse(sys.argv[1]).getroot().iter('context'):
    name = c.find('name').text
    for m in c.iter('message'):
        print(name + '\t' + full(m.find('source')).replace('\n', '\\n').replace('\r', '\\r'))
PY
}
entries "$ts" | sort > "$tmp/kept"
entries "$tmp/current.ts" | sort > "$tmp/used"
if ! diff -q "$tmp/kept" "$tmp/used" >/dev/null; then
  echo "check-translations: $ts is not up to date (run scripts/update-translations.sh):"
  comm -13 "$tmp/kept" "$tmp/used" | sed 's/^/  not in the catalogue: /'
  comm -23 "$tmp/kept" "$tmp/used" | sed 's/^/  no longer used:       /'
  fail=1
fi

# 2. Unfinished or empty translations.
unfinished=$(python3 - "$ts" <<'PY'
import sys, xml.etree.ElementTree as ET
def full(e):  # a CR is kept as <byte value="xd"/>
    return (e.text or '') + ''.join(chr(int(b.get('value').lstrip('x'), 16)) + (b.tail or '') for b in e)
for c in ET.parse(sys.argv[1]).getroot().iter('context'):
    for m in c.iter('message'):
        t = m.find('translation')
        if t is None or t.get('type') in ('unfinished', 'obsolete', 'vanished') or (not full(t).strip() and full(m.find('source')).strip()) or (t.get('type') is None and full(t) == '' and full(m.find('source')) != ''):
            print('  ' + c.find('name').text + ': ' + full(m.find('source')).replace('\n', '\\n'))
PY
)
if [ -n "$unfinished" ]; then
  echo "check-translations: entries without an English translation:"
  echo "$unfinished"
  fail=1
fi

# 3. Literal texts shown past the translation system.
files=()
for f in "${folders[@]}"; do files+=("$f"/*.cpp "$f"/*.h); done
# The words of the catalogue's Slovak and Czech texts that no English
# translation uses: with them a plain-ASCII Slovak literal is found too.
python3 - "$ts" > "$tmp/words" <<'PY'
import re, sys, xml.etree.ElementTree as ET
def words(e):
    return set(re.findall(r'[^\W\d_]+', ''.join(e.itertext()) if e is not None else ''))
source, english = set(), set()
for m in ET.parse(sys.argv[1]).getroot().iter('message'):
    source |= words(m.find('source'))
    english |= words(m.find('translation'))
print('\n'.join(sorted(w for w in source - english if len(w) >= 4 and w.isascii())))
PY
if ! SLOVAK_WORDS="$tmp/words" perl -0777 -Mutf8 -CSD scripts/untranslated_texts.pl "${files[@]}"; then
  echo "check-translations: texts shown without the translation system (wrap them in"
  echo "  tr()/QCoreApplication::translate()/QT_TRANSLATE_NOOP(), or mark a format text"
  echo "  with the comment \"not translated\" on its line)"
  fail=1
fi

# 4. The English against the glossary.
if ! python3 scripts/check-glossary.py translations/glossary.md "$ts"; then
  fail=1
fi

[ "$fail" -eq 0 ] && echo "check-translations: OK"
exit "$fail"
