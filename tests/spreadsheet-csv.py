#!/usr/bin/python3
"""The plan's CSV as spreadsheets read it.

Writes plans with `PROGRAM --weeks FILE` and opens them with Gnumeric's ssconvert under a Russian
and an English locale: every number and date column must arrive as numbers (no "1/2/4" taken for
a calendar date, no dash that turns a column into text), the goal's week marked, the events named
as text, the headers in Russian. The command line writes commas in every locale, the same bytes
under a Russian locale as under C; Gnumeric's CSV reader splits lines at commas only, so the
semicolon asked for with --separator ';' (what Russian spreadsheets expect) is checked with
Python's csv reader.

Usage: spreadsheet-csv.py PROGRAM
"""
import csv
import gzip
import io
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HEADERS = ["День", "Месяц", "Неделя", "День недели", "Баланс после начала недели",
           "Прибавка сверх дохода", "Баланс в конце недели", "Цель"]
NUMBER, TEXT = "40", "60"  # Gnumeric's value types
PLANS = {
    "the seed's example": ["--treasuries", "1", "--income", "10", "--balance", "300",
                           "--goal", "600"],
    "months long, from 2/4/7": ["--income", "7", "--date", "2/4/7", "--goal", "20000"],
    "goal already reached": ["--treasuries", "3", "--balance", "700", "--goal", "600"],
    "a gift and a weekly rent": ["--treasuries", "1", "--income", "10", "--balance", "300",
                                 "--goal", "600", "--event", "1/2/3:deposit:50",
                                 "--event", "1/1/2:withdrawal:20:weekly"],
}
failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def make_locales(folder):
    for name in ("ru_RU", "en_US"):
        subprocess.run(["localedef", "-i", name, "-f", "UTF-8", f"{folder}/{name}.UTF-8"],
                       check=True, capture_output=True)


def cells_of(gnumeric):
    root = ET.fromstring(gzip.open(gnumeric).read())
    cells = {}
    for cell in root.iter("{http://www.gnumeric.org/v10.dtd}Cell"):
        cells[(int(cell.get("Row")), int(cell.get("Col")))] = (cell.get("ValueType"), cell.text)
    return cells


def check_in_gnumeric(name, csv_path, rows, headers, locale_env, work):
    out = os.path.join(work, "read.gnumeric")
    subprocess.run(["ssconvert", csv_path, out], env=locale_env, check=True,
                   capture_output=True)
    cells = cells_of(out)
    where = f"{name}, read under {locale_env['LC_ALL']}"
    for column, header in enumerate(headers):
        if cells.get((0, column)) != (TEXT, header):
            fail(f"{where}: header {column} reads {cells.get((0, column))}")
    for r, row in enumerate(rows, start=1):
        for column in range(7):
            if row[column] == "":
                if (r, column) in cells:
                    fail(f"{where}: row {r} column {column} should be empty")
                continue
            kind, value = cells.get((r, column), (None, None))
            if kind != NUMBER or float(value) != float(row[column]):
                fail(f"{where}: row {r} column {column} reads {kind} {value!r}, "
                     f"not the number {row[column]}")
        goal = cells.get((r, 7))
        if (goal == (TEXT, "цель")) != (r == len(rows)):
            fail(f"{where}: row {r} goal mark reads {goal}")
        if len(headers) > 8 and row[8] and cells.get((r, 8)) != (TEXT, row[8]):
            fail(f"{where}: row {r} events read {cells.get((r, 8))}, not {row[8]!r}")


def main(program):
    with tempfile.TemporaryDirectory() as work:
        make_locales(work)
        base = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        base.pop("LANG", None)
        base.pop("DISPLAY", None)
        for name, options in PLANS.items():
            comma = os.path.join(work, "comma.csv")
            subprocess.run([program, *options, "--weeks", comma],
                           env={**base, "LC_ALL": "C.UTF-8"}, check=True, capture_output=True)
            data = open(comma, "rb").read()
            if not data.startswith(b"\xef\xbb\xbf"):
                fail(f"{name}: no byte-order mark")
            rows = list(csv.reader(io.StringIO(data[3:].decode("utf-8"))))
            headers = HEADERS + (["События"] if "--event" in options else [])
            if rows[0] != headers:
                fail(f"{name}: the header line is {rows[0]}")
            for locale in ("ru_RU.UTF-8", "en_US.UTF-8"):
                check_in_gnumeric(name, comma, rows[1:], headers,
                                  {**base, "LOCPATH": work, "LC_ALL": locale}, work)

            russian = {**base, "LOCPATH": work, "LC_ALL": "ru_RU.UTF-8"}
            same = os.path.join(work, "russian.csv")
            subprocess.run([program, *options, "--weeks", same], env=russian, check=True,
                           capture_output=True)
            if open(same, "rb").read() != data:
                fail(f"{name}: under a Russian locale the file's bytes differ")
            semicolon = os.path.join(work, "semicolon.csv")
            subprocess.run([program, *options, "--separator", ";", "--weeks", semicolon],
                           env=russian, check=True, capture_output=True)
            text = open(semicolon, "rb").read()[3:].decode("utf-8")
            if list(csv.reader(io.StringIO(text), delimiter=";")) != rows:
                fail(f"{name}: with --separator ';' the file is not the same table split at ';'")
    if failures:
        sys.exit(1)
    print(f"{len(PLANS)} plans read back as numbers under a Russian and an English locale")


main(sys.argv[1])
