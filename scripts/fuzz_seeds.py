#!/usr/bin/env python3
"""Sorts the fixtures the tests wrote (RAD_FUZZ_SEEDS) into the seed corpus of
each fuzz target, and adds the typed texts of the number and date tests and
the analyser replies of the protocol tests.

usage: fuzz_seeds.py HARVEST_DIR CORPUS_DIR TESTS_DIR
"""
import hashlib
import os
import re
import sys

harvest, corpus, tests = sys.argv[1:4]

# File name (lower case) -> target.
RULES = [
    (r"^(zelvan|morvik)\.cfg$", "settings_file"),
    (r"^komory\.cfg$", "chamber_file"),
    (r"\.(uci|poz)$", "record_files"),
    (r"\.rad$", "results_file"),
    (r"\.sp[12]$", "spectra_file"),
    (r"\.plt$", "plateau_file"),
    (r"^mdi_(zelvan|morvik)\.ini$", "placement_file"),
    (r"^ports\.cfg$", "port_paths"),
    (r"^passwords\.cfg$", "password_file"),
    (r"^iso11929\.cfg$", "iso11929_settings"),
    (r"^laboratorium\.cfg$", "laboratory_settings"),
    (r"^kontrola\.cfg$", "control_baseline"),
    (r"^zaznamy(-spool-.*)?\.sqlite$", "records_store"),
]

counts = {}


def add(target, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, hashlib.sha1(data).hexdigest())
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(data)
        counts[target] = counts.get(target, 0) + 1


for entry in sorted(os.listdir(harvest)):
    name = entry.split("@", 1)[1].lower()
    for pattern, target in RULES:
        if re.search(pattern, name):
            with open(os.path.join(harvest, entry), "rb") as f:
                add(target, f.read())
            break


ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'"}


def unescape(raw):
    out, i = "", 0
    while i < len(raw):
        c = raw[i]
        if c != "\\" or i + 1 == len(raw):
            out, i = out + c, i + 1
        elif raw[i + 1] == "u":
            out, i = out + chr(int(raw[i + 2:i + 6], 16)), i + 6
        elif raw[i + 1] == "x":
            out, i = out + chr(int(raw[i + 2:i + 4], 16)), i + 4
        else:
            out, i = out + ESCAPES.get(raw[i + 1], raw[i + 1]), i + 2
    return out


def literals(path):
    """The string literals of a test source, as UTF-8 bytes."""
    text = open(path, encoding="utf-8").read()
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', text):
        yield unescape(m.group(1)).encode("utf-8", "surrogatepass")


for source, target in [("core/numbers_test.cpp", "numbers"), ("core/date_text_test.cpp", "dates")]:
    for value in literals(os.path.join(tests, source)):
        add(target, value)


# The analyser: (command index, measuring time, chunks). The command index is
# that of the fuzz target's table: sync, voltage 1, voltage 2, time, start, stop, send.
def block(head, tail=b""):
    counts_ = b"".join(((k * 37) % 65536).to_bytes(2, "big") for k in range(512))
    return head + counts_ + tail


def chunks(reply, pause=1, size=128):
    out = b""
    for i in range(0, len(reply), size):
        part = reply[i:i + size]
        out += bytes([len(part), pause]) + part
    return out


replies = [
    (0, 1, chunks(b"U")),
    (1, 1, chunks(b"UL")),
    (1, 1, chunks(b"UX") * 7),            # a wrong acknowledgement, every attempt
    (2, 1, chunks(b"UP")),
    (3, 1, chunks(b"UT")),
    (3, 1, bytes([255, 1])),              # a failing read
    (4, 1, chunks(b"S") + chunks(block(b"U", b"S"), pause=50)),
    (4, 1, chunks(b"US") + chunks(block(b"U", b"S"), pause=50)),
    (4, 1, chunks(b"USS")),               # three bytes acknowledge a start
    (5, 1, chunks(block(b"UH", b"ES"))),
    (5, 1, chunks(block(b"UH", b"ES")[:-1])),
    (6, 1, chunks(block(b"U", b"RS"))),
]
for index, seconds, stream in replies:
    add("analyser_replies", bytes([index, seconds]) + stream)

# The spectrum block decoder: index, RoiMode, the eight window bounds, the reply.
def header(index, mode, bounds):
    return bytes([index, mode]) + b"".join(b.to_bytes(2, "little", signed=True) for b in bounds)


for index, mode, bounds, reply in [
    (0, 0, [1, 1, 255, 255, 1, 1, 255, 255], block(b"U", b"S")),
    (1, 1, [200, 1, 100, 255, 1, 1, 255, 255], block(b"UH", b"ES")),
    (2, 2, [1, 1, 255, 255, 10, 20, 300, 256], block(b"U", b"RS")),
    (3, 1, [-5, 0, 32767, -32768, 1, 1, 255, 255], block(b"U", b"S")),
    (5, 1, [1, 1, 255, 255, 1, 1, 255, 255], b"UL"),
]:
    add("spectrum_block", header(index, mode, bounds) + reply)

for target in sorted(counts):
    print(f"{target}: {counts[target]} new seeds")
