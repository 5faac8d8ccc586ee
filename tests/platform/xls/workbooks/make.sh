#!/usr/bin/env bash
# Remakes the workbooks beside this script from their Gnumeric sources with Gnumeric's ssconvert, a real
# spreadsheet program that saves every formula with its computed result, as Excel does.
#   formulas-97.xls          Excel 97-2003 (BIFF8): text, number, truth, date and error formulas
#   formulas-5.xls           the same sheet as Excel 5 (BIFF5); ssconvert writes it in code page 1252, so
#                            its Chinese texts come out as "?" and only the other cells are compared
#   long-formula-text.xls    Excel 97-2003 with a 5,000-character formula text, which ssconvert carries on in
#                            a CONTINUE record that splits a character in two: a cell that cannot be read
set -euo pipefail
cd "$(dirname "$0")"
ssconvert -T Gnumeric_Excel:excel_biff8 formulas.gnumeric formulas-97.xls
ssconvert -T Gnumeric_Excel:excel_biff7 formulas.gnumeric formulas-5.xls
ssconvert -T Gnumeric_Excel:excel_biff8 long-formula-text.gnumeric long-formula-text.xls
