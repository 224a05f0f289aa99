#!/usr/bin/python3
"""Prints what a spreadsheet program sees in an .xlsx workbook, as one JSON object.

Usage: xlsx-facts.py FILE          every sheet through openpyxl: its name, frozen cell, row count,
                                   and every row's values with their types; the first sheet's
                                   rows also with their fill colour and boldness
       xlsx-facts.py --tail FILE   only the first sheet's dimension and last row, read from the
                                   file's XML, for a sheet too long to load whole
"""
import json
import re
import sys
import warnings
import zipfile


def cell(value):
    return {"type": type(value).__name__, "value": value}


def full(path):
    import openpyxl

    warnings.simplefilter("ignore")
    book = openpyxl.load_workbook(path)
    sheets = []
    for index, sheet in enumerate(book.worksheets):
        rows = []
        for row in sheet.iter_rows():
            entry = {"cells": [cell(c.value) for c in row]}
            if index == 0:
                entry["fill"] = row[0].fill.fgColor.rgb if row[0].fill.fill_type else None
                entry["bold"] = bool(row[0].font.b)
            rows.append(entry)
        sheets.append({"name": sheet.title, "frozen": sheet.freeze_panes,
                       "max_row": sheet.max_row, "rows": rows})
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


if __name__ == "__main__":
    if sys.argv[1] == "--tail":
        print(json.dumps(tail(sys.argv[2]), ensure_ascii=False))
    else:
        print(json.dumps(full(sys.argv[1]), ensure_ascii=False, default=str))
