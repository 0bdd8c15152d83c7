#!/usr/bin/env python3
"""Helper of scripts/killsave.sh: the program folder it starts from, the kill
points of a save found in an strace log, and the checks of a file after a kill.

    killsave_helper.py fixtures HOME
    killsave_helper.py points LOG TARGET HOME [all]
    killsave_helper.py landed LOG SIGNATURE HOME
    killsave_helper.py check KIND TARGET OLD NEW RADTOOL

Every layout below is written by hand from the programs' file formats.
"""

import hashlib
import json
import os
import re
import sqlite3
import struct
import subprocess
import sys

# ---- the program folder ---------------------------------------------------------

CHAMBER = b"K7        "
DATE1 = b"01.02.2023 10:30"
DATE2 = b"02.03.2023 11:45"


def put(data, offset, field):
    if len(data) < offset + len(field):
        data.extend(b"\0" * (offset + len(field) - len(data)))
    data[offset:offset + len(field)] = field


def settings_file():
    """zelvan.cfg, 150 bytes. A standard activity of 1 Bq makes the simulated
    plateau scan see a discharge at its second step, so that a scan ends in a
    few seconds; ComPort 5 is written back as 0 by a simulated scan, so the
    old and the new file differ."""
    d = bytearray(150)
    struct.pack_into("<h", d, 0, 5)  # ComPort
    struct.pack_into("<h", d, 4, 3)  # RowCount
    for r in range(2):
        base = 10 + 46 * r
        struct.pack_into("<f", d, base, 0.001)  # StandardActivity (kBq)
        put(d, base + 4, b"ETALON-1".ljust(20))  # StandardNumber
        put(d, base + 24, b"01.02.2023")  # StandardRefDate
    struct.pack_into("<ff", d, 112, 1000.0, 1000.0)  # HighVoltage1, HighVoltage2
    for r in range(2):
        struct.pack_into("<hhhh", d, 120 + 8 * r, 1, 255, 1, 255)  # windows
    struct.pack_into("<ff", d, 136, 1.645, 1.645)  # StatConstNva, StatConstNda
    struct.pack_into("<f", d, 146, 0.1)  # FactorS
    return bytes(d)


def chamber_file():
    """komory.cfg: the count, then one record of 40 bytes."""
    d = bytearray()
    put(d, 0, struct.pack("<h", 1))
    put(d, 2, CHAMBER)
    put(d, 12, struct.pack("<ff", 250.0, 0.5))  # Background, Efficiency
    put(d, 20, DATE1)
    put(d, 36, struct.pack("<h", 3600))  # BackgroundSeconds
    put(d, 41, b"\0")  # the record's last bytes
    return bytes(d)


def efficiency_record():
    """UCI/<name>.UCI with two entries: 20 slots of 128 bytes an entry."""
    d = bytearray()
    put(d, 0, struct.pack("<h", 2))
    for n, (date, value) in enumerate([(DATE1, 0.125), (DATE2, 0.25)]):
        put(d, 2560 * n + 256, date)
        put(d, 2560 * n + 2176, struct.pack("<f", value))
    return bytes(d)


def background_record():
    """POZ/<name>.POZ with two entries: 24 slots of 128 bytes an entry."""
    d = bytearray()
    put(d, 0, struct.pack("<h", 2))
    for n, (date, counts, seconds) in enumerate([(DATE1, 250.0, 3600), (DATE2, 12.5, 600)]):
        put(d, 3072 * n + 256, date)
        put(d, 3072 * n + 2176, struct.pack("<f", counts))
        put(d, 3072 * n + 2688, struct.pack("<h", seconds))
    return bytes(d)


def results_file(route1, route2, rows=3):
    """A results file of the NEW layout: rows of 25 cells, each followed by a
    tab; `route1`/`route2` map a row to {column: text}."""
    lines = ["NEW", " %d " % rows]
    for cells_of in (route1, route2):
        for row in range(rows + 1):
            cells = cells_of.get(row, {})
            lines.append("".join(cells.get(c, "") + "\t" for c in range(1, 26)))
    return ("\r\n".join(lines) + "\r\n").encode("cp1250")


# Columns of a route table row.
KIND, CHAMBER_NAME, DESCRIPTION, TIME_REPEATS, VOLUME = 1, 3, 4, 5, 6
CIRCULATION_START, BACKGROUND, EFFICIENCY, SAMPLE, ACTIVITY = 8, 10, 11, 12, 14
FACTOR_A, FACTOR_B, FACTOR_C, FACTOR_D = 19, 20, 21, 22


def fixtures(home):
    for folder in ("DATA", "UCI", "POZ", "PLT"):
        os.makedirs(os.path.join(home, folder), exist_ok=True)

    def write(name, data):
        with open(os.path.join(home, name), "wb") as f:
            f.write(data)

    name = CHAMBER.decode()
    write("zelvan.cfg", settings_file())
    write("komory.cfg", chamber_file())
    write("UCI/%s.UCI" % name, efficiency_record())
    write("POZ/%s.POZ" % name, background_record())
    sample = {KIND: "VZO", BACKGROUND: "100/1000", SAMPLE: "3000/3000", VOLUME: "0.25",
              EFFICIENCY: "1.5", FACTOR_B: "0.97759 / 3.00", FACTOR_C: "1.00315 / 0.83",
              FACTOR_D: "0.98501 / 2.00"}
    standard = {KIND: "UCI", CHAMBER_NAME: name, CIRCULATION_START: "01.12.2026 08:15",
                BACKGROUND: "100/1000", SAMPLE: "6100/1000", ACTIVITY: "5",
                FACTOR_A: "0.98000 / 21.00", FACTOR_B: "0.97759 / 3.00",
                FACTOR_C: "1.00315 / 0.83"}
    write("DATA/run.rad", results_file({1: sample}, {1: standard}))
    # The file evaluate -o replaces: the same tables, not yet evaluated.
    write("DATA/out.rad", results_file({1: sample}, {1: standard}))
    write("DATA/bg.rad", results_file({1: {KIND: "POZ", CHAMBER_NAME: name,
                                           TIME_REPEATS: "1/1"}}, {}))
    write("DATA/sp.rad", results_file({1: {KIND: "SPE", TIME_REPEATS: "1/1"}}, {}))
    write("DATA/sp.sp1", ("7\r\n" + "".join("%d\r\n" % (i % 50) for i in range(512))).encode())
    write("PLT/scan.plt", bytes(range(256)) * 8 + bytes(2087 - 2048))
    write("MDI_ZELVAN.INI", b"[FRM_hlavni WINDOWSTATE]\r\n 2\r\n[FRM_hlavni TOP]\r\n 0\r\n"
          b"[FRM_hlavni LEFT]\r\n 0\r\n[FRM_hlavni WIDTH]\r\n 20670\r\n"
          b"[FRM_hlavni HEIGHT]\r\n 8685\r\n")


# ---- strace logs ----------------------------------------------------------------

LINE = re.compile(r"^(\d+)\s+(?:<\.\.\. )?(\w+)(\(| resumed>)")


def parse_log(path):
    """(pid, name, occurrence of that name in that thread, text) per call."""
    counts = {}
    calls = []
    with open(path, errors="replace") as f:
        for text in f:
            m = LINE.match(text)
            if not m or m.group(3) != "(":
                continue  # a resumed call was counted where it began
            pid, name = m.group(1), m.group(2)
            counts[(pid, name)] = counts.get((pid, name), 0) + 1
            calls.append((pid, name, counts[(pid, name)], text.rstrip("\n")))
    return calls


def signature(name, text, home):
    """What identifies a call across runs: its name and the files it names,
    with the random parts of temporary names and the run's own program
    folder (`home`) taken out."""
    # The arguments only: a call cut short by the kill has no result.
    text = re.sub(r"\) += .*$", "", text)
    text = re.sub(r" <unfinished \.\.\.>$", "", text)
    paths = re.findall(r'<(/[^>]*)>|"(/[^"]*)"', text)
    parts = [a or b for a, b in paths]
    parts = [re.sub(r"/#\d+$", "/#TMP", p) for p in parts]
    parts = [re.sub(r"\.[A-Za-z0-9]{6}$", ".TMP", p) for p in parts]
    parts = ["HOME" + p[len(home):] if p == home or p.startswith(home + "/") else p
             for p in parts]
    return name + ":" + "|".join(parts)


def points(log, target, home, every=False, journaled=False):
    """The calls of the save of `target` in a log of an uninjected run; with
    `journaled`, up to the last call on the records store after it (the
    entry is written after the file)."""
    calls = parse_log(log)
    folder = os.path.dirname(target)
    start = end = None
    for i, (pid, name, _, text) in enumerate(calls):
        if name == "rename" and re.search(r', "%s"\)' % re.escape(target), text):
            end = i
            # The temporary file of this save was opened last before its rename.
            for j in range(i, -1, -1):
                t = calls[j][3]
                if calls[j][1] == "openat" and (
                        ('"%s", ' % folder in t and "O_TMPFILE" in t) or
                        re.search(r'"%s\.[A-Za-z0-9]{6}"' % re.escape(target), t)):
                    start = j
                    break
    if end is None:
        # A save in place: from opening the file for writing to closing it.
        for i, (pid, name, _, text) in enumerate(calls):
            if (start is None and name == "openat" and '"%s"' % target in text and
                    ("O_RDWR" in text or "O_WRONLY" in text)):
                start = i
            elif start is not None and name == "close" and "<%s>" % target in text:
                end = i
    if start is None or end is None:
        return []
    pid = calls[start][0]
    if journaled:
        store = os.path.join(home, "zaznamy.sqlite")
        for i in range(end + 1, len(calls)):
            if calls[i][0] == pid and store in calls[i][3]:
                end = i
    chosen = []
    for pid2, name, n, text in calls[start:end + 1]:
        if pid2 != pid:
            continue
        if not every and name not in SAVE_CALLS:
            continue
        chosen.append((name, n, signature(name, text, home)))
    # And the exit, after the save: a kill there must find the new file.
    for pid2, name, n, text in calls[end + 1:]:
        if pid2 == pid and name == "exit_group":
            chosen.append((name, n, signature(name, text, home)))
            break
    return chosen


SAVE_CALLS = {"openat", "write", "pwrite64", "lseek", "fdatasync", "fsync", "ftruncate", "fchmod",
              "linkat", "rename", "renameat", "renameat2", "close", "unlink", "unlinkat"}


def landed(log, expected, home):
    """Whether the last call in the kill run's log is the one of the save."""
    calls = parse_log(log)
    if not calls:
        return "no call reached"
    pid, name, _, text = calls[-1]
    got = signature(name, text, home)
    return "yes" if got == expected else "elsewhere: " + got


# ---- checks ---------------------------------------------------------------------

def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def dump(radtool, path):
    r = subprocess.run([radtool, "dump", path], capture_output=True)
    if r.returncode != 0:
        return None
    return json.loads(r.stdout)


def check_records(target, radtool):
    """After a kill during a journaled save: the journal's chain is whole,
    and once the file is loaded again (dump journals a load) the state the
    records know is the file on disk. None when so, else why not."""
    home = os.path.dirname(os.path.dirname(target))
    r = subprocess.run([radtool, "--home", home, "journal", "verify"], capture_output=True)
    if r.returncode != 0:
        return "journal verify exits %d: %s" % (r.returncode, r.stdout.decode(errors="replace").strip())
    r = subprocess.run([radtool, "--home", home, "dump", target], capture_output=True)
    if r.returncode != 0:
        return "dump exits %d" % r.returncode
    r = subprocess.run([radtool, "--home", home, "journal", "verify"], capture_output=True)
    if r.returncode != 0:
        return "journal verify after the load exits %d" % r.returncode
    db = sqlite3.connect("file:%s?mode=ro" % os.path.join(home, "zaznamy.sqlite"), uri=True)
    try:
        row = db.execute("SELECT sha256 FROM known_files WHERE file = ?",
                         (os.path.realpath(target),)).fetchone()
    finally:
        db.close()
    actual = hashlib.sha256(read(target)).hexdigest()
    if row is None:
        return "the records know no state of the file after its load"
    if row[0] != actual:
        return "the records know %s, the file is %s" % (row[0][:12], actual[:12])
    return None


def check(kind, target, old, new, radtool):
    """'old', 'new' or 'FAULT: why' for the file after a kill."""
    now, before, after = read(target), read(old), read(new)
    if now is None:
        return "FAULT: the file is gone"
    if kind == "journaled":
        verdict = check("exact", target, old, new, radtool)
        if verdict.startswith("FAULT"):
            return verdict
        problem = check_records(target, radtool)
        return verdict if problem is None else "FAULT: " + problem
    if kind.startswith("record"):
        return check_record(now, target, old, radtool)
    if now == before:
        return "old"
    if now == after:
        return "new"
    if kind == "exact":
        return "FAULT: neither the old nor the new file (%d bytes)" % len(now)
    # A save whose new bytes differ from run to run (a time stamp, random
    # counts): the new file must be whole, as its reader takes it.
    if kind == "plateau" and len(now) != 2087:
        return "FAULT: a plateau file of %d bytes" % len(now)
    if dump(radtool, target) is None:
        return "FAULT: neither the old file nor a whole new one (%d bytes)" % len(now)
    return "new"


def check_record(now, target, old, radtool):
    """A record file: its count matches its entries, the old entries are kept
    and at most one entry was added."""
    current = dump(radtool, target)
    if current is None:
        return "FAULT: radtool dump cannot read it"
    count, entries = current["Count"], current["Entries"]
    reference = dump(radtool, old)
    old_count = reference["Count"] or 0
    if count != len(entries):
        return "FAULT: count %s with %d entries" % (count, len(entries))
    if count not in (old_count, old_count + 1):
        return "FAULT: count %s after %d" % (count, old_count)
    if entries[:old_count] != reference["Entries"]:
        return "FAULT: an old entry changed"
    return "old" if count == old_count else "new"


def main(argv):
    command = argv[1]
    if command == "fixtures":
        fixtures(argv[2])
    elif command == "points":
        for name, n, sig in points(argv[2], argv[3], argv[4], "all" in argv[5:],
                                   "journaled" in argv[5:]):
            print(name, n, sig)
    elif command == "landed":
        print(landed(argv[2], argv[3], argv[4]))
    elif command == "check":
        print(check(*argv[2:7]))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
