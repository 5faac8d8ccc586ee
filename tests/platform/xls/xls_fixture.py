"""Outside judge and maker of workbooks for the spreadsheet tests.

  xls_fixture.py dump WORKBOOK     prints the workbook as xlrd reads it, as JSON
  xls_fixture.py formats WORKBOOK  prints the number format of every cell of the first sheet, as JSON
  xls_fixture.py make WORKBOOK     writes a workbook with xlwt from the JSON read on stdin:
      {"active": 1, "sheets": [{"name": "...", "rows": [[cell, ...], ...]}, ...]}
      a cell is null, a string, a number, true/false, {"date": "YYYY-MM-DD"} or
      {"datetime": "YYYY-MM-DD HH:MM:SS"}
"""
import datetime
import json
import sys

import xlrd
import xlwt


def dump(path):
    book = xlrd.open_workbook(path)
    out = {"biff": book.biff_version, "codepage": book.codepage, "sheets": []}
    for sheet in book.sheets():
        rows = []
        for r in range(sheet.nrows):
            row = []
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                value = cell.value
                if cell.ctype == xlrd.XL_CELL_DATE:
                    value = list(xlrd.xldate_as_tuple(value, book.datemode))
                row.append([cell.ctype, value])
            rows.append(row)
        out["sheets"].append({"name": sheet.name, "rows": rows})
    json.dump(out, sys.stdout, ensure_ascii=False)


def formats(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            xf = book.xf_list[sheet.cell_xf_index(r, c)]
            row.append(book.format_map[xf.format_key].format_str)
        rows.append(row)
    json.dump(rows, sys.stdout, ensure_ascii=False)


def make(path):
    layout = json.load(sys.stdin)
    book = xlwt.Workbook(encoding="utf-8")
    date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    datetime_style = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")
    active = layout.get("active", 0)
    for index, sheet_layout in enumerate(layout["sheets"]):
        sheet = book.add_sheet(sheet_layout["name"])
        sheet.set_selected(index == active)
        for r, row in enumerate(sheet_layout["rows"]):
            for c, cell in enumerate(row):
                if cell is None:
                    continue
                if isinstance(cell, dict) and "date" in cell:
                    sheet.write(r, c, datetime.date.fromisoformat(cell["date"]), date_style)
                elif isinstance(cell, dict) and "datetime" in cell:
                    sheet.write(r, c, datetime.datetime.fromisoformat(cell["datetime"]), datetime_style)
                else:
                    sheet.write(r, c, cell)
    book.active_sheet = active
    book.save(path)


if __name__ == "__main__":
    {"dump": dump, "formats": formats, "make": make}[sys.argv[1]](sys.argv[2])
