#!/usr/bin/env python3
"""Writes a demo program folder for zelvan or morvik from the file layouts.

A new laboratory starts with an empty folder and is told that no chambers are
defined: right for a laboratory, not for a first look. This script prepares a
folder that shows the whole job instead:

- the settings file with port 3, which scripts/run-program.sh maps in
  ports.cfg to the analyser emulator it starts (--port 0: the simulated
  analyser), high voltages, counting windows, the check source of the working
  point and the statistical constants set (k1 = k2 = 1.645);
- two chambers, K1 and K2, with an efficiency and a background, and a few
  calibration entries each in their record files (UCI, and POZ for zelvan);
- DATA/demo.rad: a background, a standard, a sample and (zelvan only) a
  spectrum row on each route, with the inputs filled and nothing counted yet.

- mca_emulator.args: the options of the analyser emulator that make it count
  what the demo's chambers hold (see below).

Opened with the results file, ŠTART runs the rows against the emulator.

The analyser cannot know what the operator has put on its detectors, so the
demo tells the emulator by the counting time: each row kind has a time of its
own (--seconds S: a standard and a spectrum S, a sample 2 S, a background
3 S), and the emulator counts, for a measurement of that time, the rates that
the demo's chamber values, standards and samples give in the counting window.
Any other time (a plateau scan, a row the operator adds) counts the check
source of the working point, whose efficiency the settings hold.

Every byte is written from the layouts the programs read: nothing here calls
the programs. Existing files are never overwritten: the script refuses a folder
that already holds a settings or chamber file.

    python3 scripts/demo_folder.py --program zelvan DIR [--decimal ,] [--port N]
"""

import argparse
import datetime
import locale
import math
import os
import struct
import sys

LAMBDA_PER_HOUR = 0.007554
LAMBDA_PER_DAY = 0.181296
RADIUM_INGROWTH_PER_DAY = 0.1813

# The descriptions the demo rows carry, as a Slovak laboratory types them;
# --neutral-texts gives English ones (scripts/ocr-windows.sh reads the
# English windows back and must not find the operator's Slovak there).
TEXTS = {"background": "Pozadie komory %s", "standard": "Štandard 226Ra",
         "well": "Studňa ", "water": "Voda ", "lower": "Dolná", "upper": "Horná"}
NEUTRAL_TEXTS = {"background": "Background %s", "standard": "Standard 226Ra",
                 "well": "Well ", "water": "Water ", "lower": "low", "upper": "high"}

CHAMBERS = [
    # name, background counts, background seconds, efficiency 1/(Bq.s)
    ("K1", 100.0, 1000, 1.5),
    ("K2", 120.0, 1000, 1.45),
]

# The 226Ra standard of the standard rows, Bq (column 14).
STANDARD_BQ = 100.0
# What the samples of the demo hold, Bq/l, route 1 and route 2: 222Rn in well
# water (zelvan), 226Ra in water (morvik).
SAMPLE_BQ_PER_L = {"zelvan": (42.0, 18.0), "morvik": (0.8, 0.35)}
# The check source of the working point (settings): activity in kBq and its
# counts per second per Bq in the plateau window on the plateau. The plateau
# scan takes a rate above 1.5 counts per decay for a discharge, so the source
# counts well below that.
CHECK_SOURCE_KBQ = 10.0
CHECK_SOURCE_EFFICIENCY = 0.45
# High voltages and windows of the settings, route 1 and route 2.
HIGH_VOLTAGES = (957.0, 940.0)
COUNTING_WINDOW = (20, 200)
PLATEAU_WINDOW = (1, 255)
# The port the demo's settings choose; scripts/run-program.sh maps it in ports.cfg.
DEMO_PORT = 3
# The emulator's options, one a line, which scripts/run-program.sh hands it.
EMULATOR_ARGUMENTS = "mca_emulator.args"
# The share of an emulated detector's plateau rate that the counting window
# 20..200 sees at the demo's voltages (957 V, 940 V), and that the plateau
# window 1..255 sees there, by the emulator's detector model
# (tools/spectrum_model.cpp): the alpha lines sit inside the window, the tail
# below the lines partly outside it, and the plateau climbs gently.
WINDOW_SHARE = (0.990, 0.978)
PLATEAU_WINDOW_SHARE = (1.038, 1.027)


LABORATORY = """# The laboratory as its test reports name it (see radtool.1, FILES).
name = Demo radon laboratory
address = Lab Street 1, 010 01 Zilina
"""


def row_seconds(seconds):
    """The counting time of each row kind, by which the emulator knows the source."""
    return {"UCI": seconds, "SPE": seconds, "VZO": 2 * seconds, "POZ": 3 * seconds}


def cp1250(text, width=None):
    data = text.encode("cp1250")
    if width is None:
        return data
    return data[:width].ljust(width, b" ")


def write_new(path, data):
    """Creates path with data; refuses to replace an existing file."""
    with open(path, "xb") as f:
        f.write(data)


def settings_bytes(program, port):
    size = 150 if program == "zelvan" else 158
    b = bytearray(size)

    def i16(offset, value):
        struct.pack_into("<h", b, offset, value)

    def f32(offset, value):
        struct.pack_into("<f", b, offset, value)

    def text(offset, width, value):
        b[offset:offset + width] = cp1250(value, width)

    i16(0, port)  # ComPort; 0: every analyser transaction is simulated
    i16(4, 10)  # RowCount
    today = datetime.date.today()
    for route in (1, 2):
        base = 10 + 46 * (route - 1)
        f32(base + 0, CHECK_SOURCE_KBQ)  # StandardActivity, kBq
        text(base + 4, 20, "ST-%d" % route)  # StandardNumber
        text(base + 24, 10, today.replace(month=1, day=1).strftime("%d.%m.%Y"))
        f32(base + 34, CHECK_SOURCE_EFFICIENCY)  # StandardEfficiency
        f32(base + 38, 150.0)  # PlateauLength, V
        f32(base + 42, 5.0)  # PlateauRelSlope, %
    f32(112, HIGH_VOLTAGES[0])  # HighVoltage1
    f32(116, HIGH_VOLTAGES[1])  # HighVoltage2
    for route, offset in ((1, 120), (2, 128)):
        i16(offset + 0, COUNTING_WINDOW[0])  # RoiFrom
        i16(offset + 2, COUNTING_WINDOW[1])  # RoiTo
        i16(offset + 4, PLATEAU_WINDOW[0])  # PlateauRoiFrom
        i16(offset + 6, PLATEAU_WINDOW[1])  # PlateauRoiTo
    f32(136, 1.645)  # StatConstNva (confidence 0,95)
    f32(140, 1.645)  # StatConstNda (confidence 0,95)
    i16(144, 0)  # ResultsAsNda
    f32(146, 0.0)  # FactorS: column 17 reads "NMP [Bq/l]"
    return bytes(b)


def chambers_bytes(when):
    records = len(CHAMBERS)
    b = bytearray(40 * records - 2)
    struct.pack_into("<h", b, 0, records)
    for i, (name, background, seconds, efficiency) in enumerate(CHAMBERS):
        at = 2 + 40 * i
        b[at:at + 10] = cp1250(name, 10)
        struct.pack_into("<f", b, at + 10, background)
        struct.pack_into("<f", b, at + 14, efficiency)
        b[at + 18:at + 34] = cp1250(when, 16)
        struct.pack_into("<h", b, at + 34, seconds)
    return bytes(b)


def efficiency_record(entries):
    """entries: (date text, efficiency); 20 slots of 128 bytes an entry."""
    b = bytearray(128 + 2560 * len(entries))
    struct.pack_into("<h", b, 0, len(entries))
    for n, (when, efficiency) in enumerate(entries):
        b[2560 * n + 256:2560 * n + 272] = cp1250(when, 16)
        struct.pack_into("<f", b, 2560 * n + 2176, efficiency)
    return bytes(b)


def background_record(entries):
    """entries: (date text, counts, seconds); 24 slots of 128 bytes an entry."""
    b = bytearray(128 + 3072 * len(entries))
    struct.pack_into("<h", b, 0, len(entries))
    for n, (when, counts, seconds) in enumerate(entries):
        b[3072 * n + 256:3072 * n + 272] = cp1250(when, 16)
        struct.pack_into("<f", b, 3072 * n + 2176, counts)
        struct.pack_into("<h", b, 3072 * n + 2688, seconds)
    return bytes(b)


def date_text(moment):
    return moment.strftime("%d.%m.%Y %H:%M")


class Numbers:
    def __init__(self, decimal):
        self.decimal = decimal

    def fixed(self, value, decimals):
        return ("%.*f" % (decimals, value)).replace(".", self.decimal)

    def factor(self, factor, hours):
        # A factor pair: "0.00000" / "###0.00"
        return "%s / %s" % (self.fixed(factor, 5), self.fixed(hours, 2))

    def counting_factor(self, seconds):
        hours = seconds / 3600.0
        c = LAMBDA_PER_HOUR * hours / (1.0 - math.exp(-LAMBDA_PER_HOUR * hours))
        return self.factor(c, hours)

    def general(self, value):
        return ("%.7g" % value).replace(".", self.decimal)


ZELVAN_HEADERS = [
    "Kód", "č. vzorky", "Komora", "Popis", "t[s] / Opak", "V[l]", "Čas odberu",
    "Začiatok cirkulácie", "T cir.[min]", "Np[Imp] / t[s]", "Účinnosť [1/Bq.s]",
    "Nv[Imp] / t[s]", "Čas štartu", "Aktivita Rn222 [Bq/l]", "Nejm.vyz.akt.[Bq/l]",
    "Nejm.det.akt.[Bq/l]", "NMP [Bq/l]", "Rel.NMP[%]", "A / t1 [den] ", "B / t2 [hod]",
    "C / t3 [hod]", "D / t4 [hod]", "N1", "N2", "N3",
]

MORVIK_HEADERS = [
    "Kód", "č. vzorky", "Komora", "Popis", "t[s] / Opak", "V[l]",
    "Uzavretie vzorky v Em.nádobe", "Koniec deemanácie", "T cir.[min]", "Np[Imp] / t[s]",
    "Účinnosť[1/Bq.s]", "Nv[Imp] / t[s]", "Čas štartu", "Aktivita Ra226 [Bq/l]",
    "Najm.vyz.akt.[Bq/l]", "Najm.det.akt.[Bq/l]", "NMP [Bq/l]", "Rel.NMP [%]",
    "A / t1 [den] ", "B / t2 [hod]", "C / t3 [hod]", "D / t4 [hod]", "N1", "N2", "N3",
]


def row(**cells):
    """Columns 1..25 of one row, from keyword arguments c1..c25."""
    r = [""] * 25
    for column, text in cells.items():
        r[int(column[1:]) - 1] = text
    return r


class DemoRoute:
    """What the demo rows of one route share: its chamber and counting times."""

    def __init__(self, route, seconds):
        chamber = CHAMBERS[route - 1]
        self.route = route
        self.label = chamber[0]
        self.name = chamber[0].ljust(10)
        self.background = "%d/%d" % (round(chamber[1]), chamber[2])
        self.efficiency = chamber[3]
        self.seconds = row_seconds(seconds)
        self.well = TEXTS["lower"] if route == 1 else TEXTS["upper"]

    def time_repeats(self, kind):
        return "%d/1" % self.seconds[kind]

    def background_row(self):
        return row(c1="POZ", c3=self.name, c4=TEXTS["background"] % self.label,
                   c5=self.time_repeats("POZ"))


# The times of the demo's rows, relative to the moment the folder is made.
ZELVAN_SAMPLING_HOURS_AGO = 3.0
ZELVAN_CIRCULATION_AFTER_SAMPLING_MINUTES = 45
ZELVAN_CIRCULATION_MINUTES = 10
ZELVAN_STANDARD_INGROWTH_DAYS = 30.0
MORVIK_DEEMANATION_HOURS_AGO = 1.0
MORVIK_INGROWTH_DAYS = 21


def zelvan_rows(route, n, now, seconds):
    """The demo rows of one route, as the table shows them."""
    d = DemoRoute(route, seconds)
    sampling = (now - datetime.timedelta(hours=ZELVAN_SAMPLING_HOURS_AGO)).replace(
        second=0, microsecond=0)
    circulation = sampling + datetime.timedelta(minutes=ZELVAN_CIRCULATION_AFTER_SAMPLING_MINUTES)
    minutes = ZELVAN_CIRCULATION_MINUTES
    t4 = (circulation - sampling).total_seconds() / 3600.0 + minutes / 60.0
    days = ZELVAN_STANDARD_INGROWTH_DAYS
    return [
        d.background_row(),
        row(c1="UCI", c2="ST-%d" % route, c3=d.name, c4=TEXTS["standard"],
            c5=d.time_repeats("UCI"), c8=date_text(circulation), c9="%d" % minutes,
            c10=d.background, c14=n.fixed(STANDARD_BQ, 2),
            c19=n.factor(1.0 - math.exp(-LAMBDA_PER_DAY * days), days),
            c21=n.counting_factor(d.seconds["UCI"])),
        row(c1="VZO", c2="%d/%d" % (route, now.year), c3=d.name, c4=TEXTS["well"] + d.well,
            c5=d.time_repeats("VZO"), c6=n.fixed(0.25, 2), c7=date_text(sampling),
            c8=date_text(circulation), c9="%d" % minutes, c10=d.background,
            c11=n.general(d.efficiency), c21=n.counting_factor(d.seconds["VZO"]),
            c22=n.factor(math.exp(-LAMBDA_PER_HOUR * t4), t4)),
        row(c1="SPE", c4="demo_spektrum.sp%d" % route, c5=d.time_repeats("SPE")),
    ]


def morvik_rows(route, n, now, seconds):
    """The demo rows of one route: morvik has no spectrum rows."""
    d = DemoRoute(route, seconds)
    deemanation = (now - datetime.timedelta(hours=MORVIK_DEEMANATION_HOURS_AGO)).replace(
        second=0, microsecond=0)
    closing = deemanation - datetime.timedelta(days=MORVIK_INGROWTH_DAYS)
    days = (deemanation - closing).total_seconds() / 86400.0
    ingrowth = n.factor(1.0 - math.exp(-RADIUM_INGROWTH_PER_DAY * days), days)
    vessel = dict(c6=n.fixed(1.0, 2), c7=date_text(closing), c8=date_text(deemanation),
                  c10=d.background, c19=ingrowth)
    return [
        d.background_row(),
        row(c1="UCI", c2="ST-%d" % route, c3=d.name, c4=TEXTS["standard"],
            c5=d.time_repeats("UCI"), c14=n.fixed(STANDARD_BQ, 2),
            c21=n.counting_factor(d.seconds["UCI"]), **vessel),
        row(c1="VZO", c2="%d/%d" % (route, now.year), c3=d.name, c4=TEXTS["water"] + d.well,
            c5=d.time_repeats("VZO"), c11=n.general(d.efficiency),
            c21=n.counting_factor(d.seconds["VZO"]), **vessel),
    ]


def counting_factor(seconds):
    hours = seconds / 3600.0
    return LAMBDA_PER_HOUR * hours / (1.0 - math.exp(-LAMBDA_PER_HOUR * hours))


def window_rates(program, route, seconds):
    """Counts per second in the counting window that each row kind of a route
    gives when it is counted a few minutes after the folder was made: the
    chamber's background, plus what its standard or sample brings in, by the
    inverse of the evaluations of the programs."""
    name, background, background_seconds, efficiency = CHAMBERS[route - 1]
    times = row_seconds(seconds)
    background_rate = background / background_seconds
    delay_hours = 5 / 60.0  # from making the folder to counting
    if program == "zelvan":
        # Standard: eps = net / activity * C / (B * A); sample:
        # activity = net / (eps * V) * C / (B * D).
        ingrowth = 1.0 - math.exp(-LAMBDA_PER_DAY * ZELVAN_STANDARD_INGROWTH_DAYS)
        t2 = (ZELVAN_SAMPLING_HOURS_AGO - ZELVAN_CIRCULATION_AFTER_SAMPLING_MINUTES / 60.0
              - ZELVAN_CIRCULATION_MINUTES / 60.0 + delay_hours)
        decay = math.exp(-LAMBDA_PER_HOUR * t2)
        t4 = (ZELVAN_CIRCULATION_AFTER_SAMPLING_MINUTES + ZELVAN_CIRCULATION_MINUTES) / 60.0
        sample_decay = decay * math.exp(-LAMBDA_PER_HOUR * t4)
        standard = efficiency * STANDARD_BQ * ingrowth * decay / counting_factor(times["UCI"])
        sample = (efficiency * 0.25 * SAMPLE_BQ_PER_L[program][route - 1] * sample_decay
                  / counting_factor(times["VZO"]))
    else:
        # Standard: eps = net / activity * C / (B * A); sample:
        # activity = net / (eps * V) * C / (A * B).
        ingrowth = 1.0 - math.exp(-RADIUM_INGROWTH_PER_DAY * MORVIK_INGROWTH_DAYS)
        decay = math.exp(-LAMBDA_PER_HOUR * (MORVIK_DEEMANATION_HOURS_AGO + delay_hours))
        standard = efficiency * STANDARD_BQ * ingrowth * decay / counting_factor(times["UCI"])
        sample = (efficiency * 1.0 * SAMPLE_BQ_PER_L[program][route - 1] * ingrowth * decay
                  / counting_factor(times["VZO"]))
    return {"POZ": background_rate, "UCI": background_rate + standard,
            "SPE": background_rate + standard, "VZO": background_rate + sample}


def emulator_arguments(program, seconds):
    """The options of mca_emulator for the demo: the check source as the
    detectors' own plateau rate, and a source for each row kind's time."""
    lines = ["--hv1", "%g" % HIGH_VOLTAGES[0], "--hv2", "%g" % HIGH_VOLTAGES[1]]
    for route in (1, 2):
        check = (CHECK_SOURCE_KBQ * 1000 * CHECK_SOURCE_EFFICIENCY
                 / PLATEAU_WINDOW_SHARE[route - 1])
        lines += ["--rate%d" % route, "%.6g" % check]
    rates = [window_rates(program, route, seconds) for route in (1, 2)]
    by_time = {}
    for kind, time in row_seconds(seconds).items():
        by_time.setdefault(time, kind)
    for time, kind in sorted(by_time.items()):
        lines += ["--source", "%d=%.6g,%.6g" % (
            time, rates[0][kind] / WINDOW_SHARE[0], rates[1][kind] / WINDOW_SHARE[1])]
    return lines


def results_bytes(program, n, now, seconds, row_count=10):
    headers = ZELVAN_HEADERS if program == "zelvan" else MORVIK_HEADERS
    make_rows = zelvan_rows if program == "zelvan" else morvik_rows
    lines = ["NEW", " %d " % row_count]
    for route in (1, 2):
        rows = make_rows(route, n, now, seconds)
        rows += [[""] * 25] * (row_count - len(rows))
        for cells in [headers] + rows:
            lines.append("".join(cell + "\t" for cell in cells))
    return b"".join(cp1250(line) + b"\r\n" for line in lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--program", choices=("zelvan", "morvik"), required=True)
    parser.add_argument("--decimal", choices=(",", "."),
                        help="decimal separator of the table cells "
                             "(default: the one of the system's regional settings)")
    parser.add_argument("--seconds", type=int, default=30,
                        help="counting time of a standard row (default 30); a sample "
                             "row counts twice, a background row three times as long")
    parser.add_argument("--port", type=int, default=DEMO_PORT,
                        help="the analyser's port in the settings (default %d; "
                             "0: simulated analyser)" % DEMO_PORT)
    parser.add_argument("--neutral-texts", action="store_true",
                        help="English descriptions in the demo rows")
    args = parser.parse_args()
    if args.neutral_texts:
        TEXTS.update(NEUTRAL_TEXTS)
    if not 1 <= args.seconds <= 5460:
        parser.error("--seconds must be 1..5460")
    if not 0 <= args.port <= 16:
        parser.error("--port must be 0..16")

    decimal = args.decimal
    if decimal is None:
        try:
            locale.setlocale(locale.LC_NUMERIC, "")
        except locale.Error:
            pass
        decimal = "," if locale.localeconv()["decimal_point"] == "," else "."
    n = Numbers(decimal)
    now = datetime.datetime.now()
    stamp = date_text(now.replace(hour=8, minute=0))

    folder = args.folder
    settings = os.path.join(folder, args.program + ".cfg")
    registry = os.path.join(folder, "komory.cfg")
    for existing in (settings, registry):
        if os.path.exists(existing) and os.path.getsize(existing) > 0:
            sys.exit("demo_folder: %s exists; a demo folder is only made in a new folder"
                     % existing)
    for sub in ("DATA", "UCI", "POZ", "PLT"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    if os.path.exists(settings):
        os.remove(settings)  # an empty file left by a start without chambers
    if os.path.exists(registry):
        os.remove(registry)

    write_new(settings, settings_bytes(args.program, args.port))
    write_new(registry, chambers_bytes(stamp))
    for name, background, seconds, efficiency in CHAMBERS:
        history = [now - datetime.timedelta(days=30 * k) for k in range(5, -1, -1)]
        drift = [1.0, 0.98, 1.01, 1.02, 0.99, 1.0]
        write_new(os.path.join(folder, "UCI", name.ljust(10) + ".UCI"),
                  efficiency_record([(date_text(h.replace(hour=8, minute=0)), efficiency * d)
                                     for h, d in zip(history, drift)]))
        if args.program == "zelvan":
            write_new(os.path.join(folder, "POZ", name.ljust(10) + ".POZ"),
                      background_record([(date_text(h.replace(hour=8, minute=0)),
                                          background * d, seconds)
                                         for h, d in zip(history, drift)]))
    write_new(os.path.join(folder, "DATA", "demo.rad"),
              results_bytes(args.program, n, now, args.seconds))
    # What the demo's test reports say of the laboratory (a made-up one).
    laboratory = os.path.join(folder, "laboratorium.cfg")
    if not os.path.exists(laboratory):
        write_new(laboratory, LABORATORY.encode("utf-8"))
    write_new(os.path.join(folder, EMULATOR_ARGUMENTS),
              "".join(line + "\n" for line in emulator_arguments(args.program, args.seconds))
              .encode("ascii"))
    print(os.path.join(folder, "DATA", "demo.rad"))


if __name__ == "__main__":
    main()
