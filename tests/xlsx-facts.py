#!/usr/bin/python3
"""Prints what a spreadsheet program sees in an .xlsx workbook, as one JSON object.

Usage: xlsx-facts.py FILE          every sheet through openpyxl: its name, frozen cell, row count,
                                   column widths, and every row's values with their types; the
                                   first sheet's rows also with their fill colour and boldness
       xlsx-facts.py --tail FILE   only the first sheet's dimension and last row, read from the
                                   file's XML, for a sheet too long to load whole
       xlsx-facts.py --gnumeric FILE
                                   the first sheet as Gnumeric reads it (ssconvert): each row's
                                   cells as "number" or "text" with the text Gnumeric keeps
"""
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile
import warnings
import xml.etree.ElementTree as ET
import zipfile


def cell(c):
    entry = {"type": type(c.value).__name__, "value": c.value}
    if getattr(c, "comment", None) is not None:
        entry["comment"] = c.comment.text
    return entry


def full(path):
    import openpyxl

    warnings.simplefilter("ignore")
    book = openpyxl.load_workbook(path)
    sheets = []
    for index, sheet in enumerate(book.worksheets):
        rows = []
        for row in sheet.iter_rows():
            entry = {"cells": [cell(c) for c in row]}
            if index == 0:
                entry["fill"] = row[0].fill.fgColor.rgb if row[0].fill.fill_type else None
                entry["bold"] = bool(row[0].font.b)
            rows.append(entry)
        widths = {letter: dimension.width
                  for letter, dimension in sheet.column_dimensions.items()}
        sheets.append({"name": sheet.title, "frozen": sheet.freeze_panes,
                       "max_row": sheet.max_row, "widths": widths, "rows": rows})
    return {"sheets": sheets}


def tail(path):
    with zipfile.ZipFile(path) as archive:
        xml = archive.read("xl/worksheets/sheet1.xml").decode("utf-8")
    dimension = re.search(r'<dimension ref="([^"]+)"', xml).group(1)
    last = xml[xml.rindex("<row "):]
    number = int(re.search(r'<row r="(\d+)"', last).group(1))
    values = re.findall(r"<v>([^<]*)</v>|<t[^>]*>([^<]*)</t>", last)
    return {"dimension": dimension, "last_row": number,
            "last_values": [v or t for v, t in values]}


def gnumeric(path):
    kinds = {"40": "number", "60": "text"}
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "read.gnumeric")
        subprocess.run(["ssconvert", path, out], check=True, capture_output=True)
        root = ET.fromstring(gzip.open(out).read())
    sheet = root.find("{http://www.gnumeric.org/v10.dtd}Sheets")[0]
    rows = {}
    for cell in sheet.iter("{http://www.gnumeric.org/v10.dtd}Cell"):
        row = rows.setdefault(int(cell.get("Row")), {})
        row[int(cell.get("Col"))] = [kinds.get(cell.get("ValueType"), cell.get("ValueType")),
                                     cell.text]
    return {"rows": [[row.get(c) for c in range(max(row) + 1)]
                     for _, row in sorted(rows.items())]}


if __name__ == "__main__":
    if sys.argv[1] == "--tail":
        print(json.dumps(tail(sys.argv[2]), ensure_ascii=False))
    elif sys.argv[1] == "--gnumeric":
        print(json.dumps(gnumeric(sys.argv[2]), ensure_ascii=False))
    else:
        print(json.dumps(full(sys.argv[1]), ensure_ascii=False, default=str))
