#!/usr/bin/env python3
"""Fails when the user manual quotes a window text the program does not show.

The manual marks every text it quotes from the windows as a span,
`[Komory]{.ui}` (pandoc makes it <span class="ui">, which the manual's style
sets apart), and a menu path as one span whose parts are joined by " → ":
`[Systém → Ukončenie programu]{.ui}`; each part is a text of its own. Every
such text of docs/manual/<lang>/NN-*.md must be a text of that language's
catalogue, translations/radlab_en.ts: the Slovak manual against the <source>
texts (the program's own Slovak texts), the English manual against the
<translation> texts. docs/manual/ui-texts.allow adds the few texts the windows
show that the catalogue does not hold (Qt's own message box buttons, port
names built at run time).

A quoted text matches a catalogue text when both are the same after:
  - the accelerator "&" is taken out ("&&" stands for "&"), and runs of blanks
    and line breaks are one blank;
  - "…" is read as "..." and a trailing colon (with the blank before it) is
    set aside, as pandoc and the catalogue write them either way;
  - in English only: a blank before "?", "!" or ":" is dropped and "Ok" is
    "OK", the two ways the English catalogue has written these;
  - a "%1" in the catalogue text stands for any value (the manual quotes the
    message as it appears, "komoru č.:K1");
  - "…" (or "...") in the quoted text leaves out a part of a longer message
    or a run-time value: the pieces around it must stand, literally and in
    this order, in one catalogue text.
Nothing else is forgiven: letter case, accents and words must be as the
window shows them.

    python3 scripts/check-manual.py [--list] [--manuals DIR] [--catalogue TS] [--allow FILE]

--list prints every quoted text with its place; the other options name
other files than the tree's (tests/tools/check_manual_test.py uses them). Exit 0 when every text is
found, 1 otherwise (each one named as file:line and the text).
"""

import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, 'translations', 'radlab_en.ts')
MANUALS = os.path.join(ROOT, 'docs', 'manual')
ALLOW = os.path.join(MANUALS, 'ui-texts.allow')

PATH_SEPARATOR = ' → '
ELLIPSIS = re.compile(r'\s*(?:\.\.\.|…)\s*')


def full_text(element):
    """The text of a <source> or <translation>, a CR kept as <byte value="xd"/>."""
    if element is None:
        return ''
    text = element.text or ''
    for child in element:
        if child.tag == 'byte':
            text += chr(int(child.get('value').lstrip('x'), 16))
        text += child.tail or ''
    return text


def without_accelerators(text):
    return re.sub(r'&(.)', lambda m: m.group(1), text)


def normalised(text, english, colon=False):
    text = ' '.join(text.split())
    text = text.replace('…', '...')
    if english:
        text = re.sub(r' ([?!:])', r'\1', text)
        text = re.sub(r'\bOk\b', 'OK', text)
    if not colon:
        text = re.sub(r'\s*:$', '', text)
    return text.strip()


def unescaped_markdown(text):
    return re.sub(r'\\(.)', r'\1', text)


def catalogue_texts(english, catalogue):
    root = ET.parse(catalogue).getroot()
    texts = set()
    for message in root.iter('message'):
        element = message.find('translation' if english else 'source')
        text = full_text(element)
        if text:
            texts.add(without_accelerators(text))
    return texts


def allowed_texts(lang, allow):
    texts = set()
    if not os.path.exists(allow):
        return texts
    with open(allow, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            which, _, text = line.partition(' ')
            if which in (lang, '*'):
                texts.add(text)
    return texts


class Catalogue:
    def __init__(self, lang, catalogue=CATALOGUE, allow=ALLOW):
        self.english = lang == 'en'
        raw = catalogue_texts(self.english, catalogue) | allowed_texts(lang, allow)
        self.exact = {normalised(t, self.english) for t in raw}
        # Texts with run-time values, as patterns: %1 stands for any value.
        self.patterns = []
        # Elided quotes are looked up in the texts with their trailing colons.
        self.all = sorted({normalised(t, self.english, colon=True) for t in raw})
        for t in self.exact:
            if re.search(r'%\d', t):
                pieces = re.split(r'%\d', t)
                self.patterns.append(
                    re.compile('^' + '.+?'.join(re.escape(p) for p in pieces) + '$', re.S))

    def holds(self, quoted):
        text = normalised(quoted, self.english)
        if not text:
            return False
        if text in self.exact:
            return True
        if any(p.match(text) for p in self.patterns):
            return True
        if not ELLIPSIS.search(text):
            return False
        # An elided quote: its pieces stand literally and in this order in one
        # catalogue text (a run-time value is left out with the elision too).
        pieces = [p for p in ELLIPSIS.split(normalised(quoted, self.english, colon=True)) if p]
        if not pieces:
            return False
        return any(self._in_order(pieces, t) for t in self.all)

    @staticmethod
    def _in_order(pieces, candidate):
        position = 0
        for p in pieces:
            found = candidate.find(p, position)
            if found < 0:
                return False
            position = found + len(p)
        return True


def line_of(text, offset):
    return text.count('\n', 0, offset) + 1


def spans(text):
    """(offset, inner text) of every [..]{.ui}; the text may hold balanced
    brackets ("Np[Imp] / t[s]") and run over line breaks."""
    marker = ']{.ui}'
    end = text.find(marker)
    while end >= 0:
        depth = 0
        start = end - 1
        while start >= 0:
            c = text[start]
            escaped = start > 0 and text[start - 1] == '\\'
            if c == ']' and not escaped:
                depth += 1
            elif c == '[' and not escaped:
                if depth == 0:
                    break
                depth -= 1
            start -= 1
        if start >= 0:
            yield start, text[start + 1:end]
        end = text.find(marker, end + len(marker))


def quotes(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    for offset, raw in spans(text):
        inner = ' '.join(unescaped_markdown(raw).split())
        parts = inner.split(PATH_SEPARATOR) if PATH_SEPARATOR in inner else [inner]
        for part in parts:
            yield line_of(text, offset), part


def option(argv, name, default):
    if name in argv:
        i = argv.index(name)
        if i + 1 < len(argv):
            return os.path.abspath(argv[i + 1])
    return default


def main(argv):
    listing = '--list' in argv
    manuals = option(argv, '--manuals', MANUALS)
    catalogue_file = option(argv, '--catalogue', CATALOGUE)
    allow = option(argv, '--allow', os.path.join(manuals, 'ui-texts.allow'))
    failures = 0
    for lang in ('sk', 'en'):
        catalogue = Catalogue(lang, catalogue_file, allow)
        files = sorted(glob.glob(os.path.join(manuals, lang, '[0-9][0-9]-*.md')))
        count = 0
        for path in files:
            shown = os.path.relpath(path, ROOT) if path.startswith(ROOT) else path
            for line, quoted in quotes(path):
                count += 1
                if listing:
                    print(f'{shown}:{line}: {quoted}')
                if not catalogue.holds(quoted):
                    print(f'{shown}:{line}: "{quoted}" is not a window text of the '
                          f'{"English" if lang == "en" else "Slovak"} catalogue')
                    failures += 1
        if count == 0:
            print(f'check-manual: {os.path.join(manuals, lang)} quotes no window text '
                  f'(no [..]{{.ui}})')
            failures += 1
    if failures:
        print(f'check-manual: {failures} quoted window text(s) not found '
              f'(catalogue {catalogue_file}, allowed {allow})')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
