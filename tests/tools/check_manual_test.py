#!/usr/bin/env python3
"""scripts/check-manual.py on a small catalogue and manual of its own: which
quoted window texts it accepts and which it names, then on the tree's own
manuals, which must pass.

    python3 tests/tools/check_manual_test.py
"""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, 'scripts', 'check-manual.py')

CATALOGUE = '''<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="sk_SK">
<context>
    <name>Commands</name>
    <message><source>&amp;Systém</source><translation>&amp;System</translation></message>
    <message><source>&amp;Ukončenie programu</source><translation>&amp;Exit program</translation></message>
    <message><source>&amp;Načítať</source><translation>&amp;Load</translation></message>
    <message><source>&amp;Ok</source><translation>&amp;Ok</translation></message>
    <message><source>Heslo pre servis :</source><translation>Service password :</translation></message>
    <message><source>Opravdu chcete odstranit vybranou komoru ?</source><translation>Do you really want to remove the selected chamber ?</translation></message>
    <message><source>Chcete uložiť hodnotu pozadia pre komoru č.:</source><translation>Do you want to save the background value for chamber no.:</translation></message>
    <message><source>Obnoviť neuložené tabuľky z %1?</source><translation>Restore the unsaved tables from %1?</translation></message>
    <message><source>Súbor %1 nie je čitateľný súbor výsledkov: %2. Tabuľky trás zostali bez zmeny.</source><translation>The file %1 is not a readable results file: %2. The route tables were left unchanged.</translation></message>
    <message><source>Np[Imp] / t[s]</source><translation>Np[cts] / t[s]</translation></message>
    <message><source>Nejsou definovány žádné komory...</source><translation>No chambers are defined...</translation></message>
</context>
</TS>
'''

# (language, quoted text as the manual writes it, whether the check accepts it)
CASES = [
    # A menu path: each part is a text of its own, accelerators left out.
    ('sk', '[Systém → Ukončenie programu]{.ui}', True),
    ('en', '[System → Exit program]{.ui}', True),
    ('en', '[System → Exit]{.ui}', False),
    ('en', '[Data → Open]{.ui}', False),
    # The other language's text is never accepted.
    ('en', '[Načítať]{.ui}', False),
    ('sk', '[Load]{.ui}', False),
    # Letter case and accents count.
    ('en', '[load]{.ui}', False),
    ('sk', '[Nacitat]{.ui}', False),
    # English: "Ok" and "OK", and the blank before "?", "!" and ":", either way.
    ('en', '[OK]{.ui}', True),
    ('en', '[Ok]{.ui}', True),
    ('en', '[Do you really want to remove the selected chamber?]{.ui}', True),
    ('en', '[Service password:]{.ui}', True),
    # Slovak keeps its blanks: the catalogue's text only.
    ('sk', '[Opravdu chcete odstranit vybranou komoru?]{.ui}', False),
    ('sk', '[Opravdu chcete odstranit vybranou komoru ?]{.ui}', True),
    # A trailing colon may be left out; "…" is "...".
    ('sk', '[Heslo pre servis]{.ui}', True),
    ('sk', '[Nejsou definovány žádné komory…]{.ui}', True),
    # %1 stands for a value; an elision leaves out a value or a part.
    ('en', '[Restore the unsaved tables from 01.03.2024 14:22?]{.ui}', True),
    ('en', '[Do you want to save the background value for chamber no.:…]{.ui}', True),
    ('en', '[The file … is not a readable results file: … The route tables were\n'
           'left unchanged.]{.ui}', True),
    ('en', '[The file … is a readable results file]{.ui}', False),
    # Brackets inside the text, and a text over two lines.
    ('en', '[Np[cts] / t[s]]{.ui}', True),
    ('sk', '[Np[cts] / t[s]]{.ui}', False),
    # The allow-list.
    ('sk', '[Com3]{.ui}', True),
    ('en', '[Áno]{.ui}', False),
]


def run(manuals, catalogue, allow):
    return subprocess.run([sys.executable, CHECK, '--manuals', manuals, '--catalogue', catalogue,
                           '--allow', allow], capture_output=True, text=True)


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        catalogue = os.path.join(tmp, 'radlab_en.ts')
        with open(catalogue, 'w', encoding='utf-8') as f:
            f.write(CATALOGUE)
        allow = os.path.join(tmp, 'ui-texts.allow')
        with open(allow, 'w', encoding='utf-8') as f:
            f.write('# test\n* Com%1\nsk Áno\n')
        for lang, quoted, accepted in CASES:
            manuals = tempfile.mkdtemp(dir=tmp)
            for each in ('sk', 'en'):
                os.makedirs(os.path.join(manuals, each))
                # The other language gets one text it holds, so that it passes.
                text = quoted if each == lang else ('[Systém]{.ui}' if each == 'sk'
                                                    else '[System]{.ui}')
                with open(os.path.join(manuals, each, '01-test.md'), 'w', encoding='utf-8') as f:
                    f.write('# Test\n\nA line.\nPress ' + text + ' now.\n')
            result = run(manuals, catalogue, allow)
            if (result.returncode == 0) != accepted:
                failures += 1
                print(f'FAIL {lang} {quoted!r}: expected {"pass" if accepted else "failure"}, '
                      f'got exit {result.returncode}\n{result.stdout}')
            elif not accepted and f'{lang}/01-test.md:4:' not in result.stdout:
                failures += 1
                print(f'FAIL {lang} {quoted!r}: the failure names no file:line\n{result.stdout}')
        # A manual that quotes nothing is an error: the convention was dropped.
        manuals = tempfile.mkdtemp(dir=tmp)
        for each in ('sk', 'en'):
            os.makedirs(os.path.join(manuals, each))
            with open(os.path.join(manuals, each, '01-test.md'), 'w', encoding='utf-8') as f:
                f.write('# Test\n\nPress "Systém".\n')
        if run(manuals, catalogue, allow).returncode == 0:
            failures += 1
            print('FAIL a manual without quoted window texts passed')
    # The tree's own manuals against the tree's catalogue.
    own = subprocess.run([sys.executable, CHECK], capture_output=True, text=True)
    if own.returncode != 0:
        failures += 1
        print('FAIL docs/manual:\n' + own.stdout)
    print(f'check_manual_test: {len(CASES) + 2 - failures} of {len(CASES) + 2} passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
