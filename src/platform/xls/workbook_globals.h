#pragma once

// The few facts of a workbook's records that the cell reader does not tell: which sheet was active when the
// workbook was last saved, the sheets in tab order, and the values of the cells it passes over (formula
// results, truth values). Free of Qt and GLib types.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tamsel::biff {

struct SheetEntry {
    std::string name;     // UTF-8
    int type = 0;         // 0 a worksheet; charts and macro sheets have other numbers
    uint32_t offset = 0;  // where the sheet's records begin in the stream
};

struct Globals {
    int version = 0;  // 5 for Excel 5/95, 8 for Excel 97-2003
    int codePage = 1252;
    int activeTab = 0;  // index into `sheets`
    bool encrypted = false;
    bool date1904 = false;
    std::vector<SheetEntry> sheets;
    std::vector<uint16_t> xfFormats;          // the number format of each cell style, by style index
    std::map<uint16_t, std::string> formats;  // the workbook's own number formats, by index
};

// A cell whose value the cell reader does not give.
struct OwnCell {
    enum Kind { Number, Date, DateTime, Time, Text, Logical, Empty, Unreadable };
    Kind kind = Empty;
    std::string text;  // UTF-8: a number's digits, a date as YYYY-MM-DD, TRUE or FALSE
};

// Row and column, both 0-based.
using CellPlace = std::pair<uint32_t, uint16_t>;

// The formula results and truth values of the worksheet whose records begin at `offset`, as the sheet shows
// them: a number (or a date where the cell's format is one), a text, TRUE or FALSE; an error value is an
// empty cell. A formula whose result cannot be read is Unreadable. `numberText` writes a number's digits.
std::map<CellPlace, OwnCell> readOwnCells(const std::string& stream, const Globals& globals, uint32_t offset,
                                          std::string (*numberText)(double));

// Reads the global records at the start of a workbook stream. False when the stream does not start with a
// workbook's BOF record.
bool readGlobals(const std::string& stream, Globals& globals);

// True when the global records and every worksheet's records follow one another, each whole, from their
// beginning to their end. A damaged stretch (a sector of zeros, say) breaks the chain, and a reader would
// quietly stop there and give the rows before it.
bool readsToItsEnd(const std::string& stream, const Globals& globals);

// The index of the active sheet among the names a cell reader lists, matched by name; the first sheet when
// the active one is not among them.
int activeSheetIndex(const Globals& globals, const std::vector<std::string>& readerNames);

}  // namespace tamsel::biff
