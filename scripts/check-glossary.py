#!/usr/bin/env python3
"""Holds the English catalogue to the glossary.

Reads translations/glossary.md (a markdown table: Slovak | English | Not in
English, the refused spellings each in backticks) and fails, naming the
message, when an English translation of translations/radlab_en.ts
  - uses a refused spelling (a whole word where it begins or ends with a
    letter or digit; "=X" refuses X only as the whole translation),
  - has a blank before "!", "?" or ":", or inside parentheses ("( x )"),
  - says "activity" of something in Bq/l without "concentration".

Usage: check-glossary.py [GLOSSARY [CATALOGUE]]
"""

import re
import sys
import xml.etree.ElementTree as ET


def read_refused(path):
    """The refused spellings of the glossary's table, with their rows' English."""
    refused = []
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line.startswith("|"):
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        if len(cells) != 3 or set(cells[0]) <= set("-: ") or cells[0] == "Slovak":
            continue
        for spelling in re.findall(r"`([^`]+)`", cells[2]):
            refused.append((spelling, cells[1]))
    if not refused:
        sys.exit(f"check-glossary: {path} holds no refused spellings (is the table there?)")
    return refused


def pattern_of(spelling):
    if spelling.startswith("="):
        return re.compile("^" + re.escape(spelling[1:]) + "$")
    before = r"(?<![\w])" if re.match(r"\w", spelling[0]) else ""
    after = r"(?![\w])" if re.match(r"\w", spelling[-1]) else ""
    return re.compile(before + re.escape(spelling) + after)


def full_text(e):
    """An element's text; a CR is kept as <byte value="xd"/>."""
    if e is None:
        return ""
    return (e.text or "") + "".join(
        chr(int(b.get("value").lstrip("x"), 16)) + (b.tail or "") for b in e)


BLANK_BEFORE_MARK = re.compile(r"[ \t\u00a0]+[!?:]")
BLANK_INSIDE_PARENTHESES = re.compile(r"\( | \)")
# "activity" (not "activity concentration", "act. conc.") in a text about Bq/l.
BARE_ACTIVITY = re.compile(r"\b[Aa]ctivity\b(?! conc)")


def problems(translation, refused):
    found = []
    for spelling, english, pattern in refused:
        if pattern.search(translation):
            found.append(f'uses "{spelling.lstrip("=")}" (glossary: {english})')
    if translation.strip() != "?" and BLANK_BEFORE_MARK.search(translation):
        found.append('has a blank before "!", "?" or ":"')
    if BLANK_INSIDE_PARENTHESES.search(translation):
        found.append('has a blank inside parentheses')
    if "Bq/l" in translation and BARE_ACTIVITY.search(translation):
        found.append('says "activity" of a value in Bq/l (glossary: activity concentration)')
    return found


def main():
    glossary = sys.argv[1] if len(sys.argv) > 1 else "translations/glossary.md"
    catalogue = sys.argv[2] if len(sys.argv) > 2 else "translations/radlab_en.ts"
    refused = [(s, e, pattern_of(s)) for s, e in read_refused(glossary)]
    failures = []
    for context in ET.parse(catalogue).getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            translation = full_text(message.find("translation"))
            for problem in problems(translation, refused):
                source = full_text(message.find("source")).replace("\n", "\\n")
                shown = translation.replace("\n", "\\n")
                failures.append(f'  {name}: "{source}" -> "{shown}": {problem}')
    if failures:
        print(f"check-glossary: English translations that break {glossary}:")
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
