#!/usr/bin/env bash
# A test report from a received sample to a signed file, with radtool alone,
# as a laboratory would run it: the demo folder, three people, a sample
# measured and evaluated in simulation by the analyst, a draft, a review by
# another person, the issue signed with the approver's PKCS#12 key; then
# what poppler's pdfsig and pdftotext read of the file, `report verify`, a
# changed byte, and an amendment that withdraws the first report.
# Usage: report_check.sh RADTOOL
set -euo pipefail
radtool=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
fail() { echo "FAIL: $*"; exit 1; }
lab=$work/lab
rt() { "$radtool" --home "$lab" "$@"; }
as() { local user=$1; shift; USER=$user LOGNAME=$user "$radtool" --home "$lab" "$@"; }

python3 "$here/scripts/demo_folder.py" --program zelvan --seconds 1 --decimal , "$lab" >/dev/null
printf 'servi\n' | rt set-password 1
echo servi >"$lab/pw"
echo tajne >"$lab/pp"
echo zle >"$lab/bad"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$work/k.pem" \
  -out "$work/c.pem" -days 365 -subj "/CN=Viera Vedúca" -utf8 2>/dev/null
openssl pkcs12 -export -inkey "$work/k.pem" -in "$work/c.pem" -out "$lab/veduca.p12" \
  -passout pass:tajne
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$work/k2.pem" \
  -out "$work/c2.pem" -days 365 -subj "/CN=Cudzi" 2>/dev/null
openssl pkcs12 -export -inkey "$work/k2.pem" -in "$work/c2.pem" -out "$lab/cudzi.p12" \
  -passout pass:tajne

rt person add --name "Alena Analytická" --user analytik --role analyst --password-file pw >/dev/null
rt person add --name "Kamil Kontrolný" --user kontrolor --role analyst --role reviewer \
  --password-file pw >/dev/null
rt person add --name "Viera Vedúca" --user veduca --role reviewer --role approver \
  --certificate veduca.p12 --passphrase-file pp --password-file pw >/dev/null
rt customer add --name "Vodárne Sever" --contact "Eva Malá" >/dev/null
rt sample add --customer 1 --point "Studňa 1" --determination 222Rn --condition neporušená \
  --sampled "$(date -d '-1 hour' '+%d.%m.%Y %H:%M')" >/dev/null
rt sample add --customer 1 --point "Studňa 2" --determination 222Rn \
  --sampled "$(date -d '-1 hour' '+%d.%m.%Y %H:%M')" >/dev/null

# Not measured yet: no draft.
if as analytik report make --samples 2026-0001 2>"$work/err"; then fail "a sample not evaluated"; fi
grep -q "not evaluated" "$work/err" || fail "refusal: $(cat "$work/err")"

# The demo's sample row of route 1 names the first sample; the analyst measures it.
python3 - "$lab/DATA/demo.rad" <<'PY'
import sys
path = sys.argv[1]
text = open(path, "rb").read().decode("cp1250")
lines = text.split("\r\n")
for i, line in enumerate(lines):
    if line.startswith("VZO\t"):
        cells = line.split("\t")
        cells[1] = "2026-0001"
        lines[i] = "\t".join(cells)
        break
open(path, "wb").write("\r\n".join(lines).encode("cp1250"))
PY
as analytik --yes measure DATA/demo.rad --program zelvan --simulate --rows 3,0 --decimal , \
  >/dev/null 2>&1 || fail "measure"
rt sample show 2026-0001 | grep -q '"State":"evaluated"' || fail "sample not evaluated"

as analytik report make --samples 2026-0001 --conformity >"$work/draft.json"
grep -q '"Id":"P-2026-0001"' "$work/draft.json" || fail "draft: $(cat "$work/draft.json")"
grep -q '"State":"draft"' "$work/draft.json" || fail "draft state"
# The analyst reviews their own results: refused, with the reason.
if as kontrolor report review P-2026-0002 2>/dev/null; then fail "an unknown report"; fi
if as analytik report review P-2026-0001 2>"$work/err"; then fail "self-review"; fi
as kontrolor report review P-2026-0001 | grep -q '"State":"reviewed"' || fail "review"
# Wrong passphrase; a key nobody in the list holds.
if as veduca report issue P-2026-0001 --key veduca.p12 --passphrase-file bad 2>"$work/err"; then
  fail "a wrong passphrase"
fi
grep -q "password for the file" "$work/err" || fail "passphrase refusal: $(cat "$work/err")"
if as veduca report issue P-2026-0001 --key cudzi.p12 --passphrase-file pp 2>"$work/err"; then
  fail "a certificate not in the list"
fi
grep -q "not in the personnel list" "$work/err" || fail "certificate refusal: $(cat "$work/err")"
[ ! -e "$lab/PROTOKOLY/P-2026-0001.pdf" ] || fail "a refused issue left a file"
as veduca report issue P-2026-0001 --key veduca.p12 --passphrase-file pp >"$work/issued.json"
grep -q '"Sha256":"[0-9a-f]\{64\}"' "$work/issued.json" || fail "issue: $(cat "$work/issued.json")"
pdf=$lab/PROTOKOLY/P-2026-0001.pdf
sha=$(sha256sum "$pdf" | cut -d' ' -f1)
grep -q "$sha" "$work/issued.json" || fail "the printed SHA-256 is not the file's"
rt sample show 2026-0001 | grep -q '"State":"reported"' || fail "sample not reported"

# What readers no one here wrote find in the file.
pdfsig "$pdf" >"$work/pdfsig.txt" 2>&1 || true
grep -q "Signature is Valid" "$work/pdfsig.txt" || fail "pdfsig: $(cat "$work/pdfsig.txt")"
grep -q "Common Name: Viera Vedúca" "$work/pdfsig.txt" || fail "pdfsig signer"
grep -q "Total document signed" "$work/pdfsig.txt" || fail "pdfsig: not the whole document"
pdfinfo -meta "$pdf" | grep -q 'pdfaid:part' || fail "no PDF/A identification"
pdftotext "$pdf" "$work/text.txt"
for item in "Protokol o skúške P-2026-0001" "Demo radon laboratory" "Vodárne Sever" \
            "Eva Malá" "ISO 13164-3" "2026-0001" "Studňa 1" "neporušená" \
            "Výsledky sa týkajú len skúšaných vzoriek." "strana 1 z " "Kamil Kontrolný" \
            "Viera Vedúca" "Záznamy: č." "2013/51/Euratom" "Koniec protokolu"; do
  grep -qF "$item" "$work/text.txt" || fail "the report does not show \"$item\""
done

rt report verify PROTOKOLY/P-2026-0001.pdf | grep -q '"Valid":true' || fail "verify"
python3 - "$pdf" "$work/changed.pdf" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 3] ^= 0x01
open(sys.argv[2], "wb").write(data)
PY
if rt report verify "$work/changed.pdf" 2>/dev/null; then fail "a changed byte verified"; fi
if pdfsig "$work/changed.pdf" 2>&1 | grep -q "Signature is Valid"; then
  fail "pdfsig found a changed file valid"
fi

# An amendment in English replaces the report; the old file stays, withdrawn.
as analytik report amend P-2026-0001 --reason "corrected volume" | grep -q '"Id":"P-2026-0001-Z1"' \
  || fail "amend"
as analytik report remake P-2026-0001-Z1 --lang en >/dev/null
as kontrolor report review P-2026-0001-Z1 >/dev/null
as veduca report issue P-2026-0001-Z1 --key veduca.p12 --passphrase-file pp >/dev/null
[ "$(sha256sum "$pdf" | cut -d' ' -f1)" = "$sha" ] || fail "the withdrawn file changed"
if rt report verify PROTOKOLY/P-2026-0001.pdf 2>"$work/err"; then fail "a withdrawn report verified"; fi
grep -q "withdrawn" "$work/err" || fail "withdrawn reason: $(cat "$work/err")"
rt report verify PROTOKOLY/P-2026-0001-Z1.pdf >/dev/null || fail "the amendment does not verify"
pdftotext "$lab/PROTOKOLY/P-2026-0001-Z1.pdf" "$work/en.txt"
for item in "Test report P-2026-0001-Z1" "P-2026-0001" "corrected volume" "page 1 of " \
            "The results relate only to the items tested." "Records: no."; do
  grep -qF "$item" "$work/en.txt" || fail "the amendment does not show \"$item\""
done
rt report list --state withdrawn | grep -q '"ReplacedBy":"P-2026-0001-Z1"' || fail "list"
echo "report path checked"
