#pragma once

// The few facts of a workbook's global records that the cell reader does not tell: which sheet was active
// when the workbook was last saved, and the sheets in tab order. Free of Qt and GLib types.

#include <cstdint>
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
    std::vector<SheetEntry> sheets;
};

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
