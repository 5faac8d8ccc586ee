// tamsel-xlsread: reads one sheet of an Excel 5 or Excel 97-2003 workbook and prints its cells.
//
// A damaged file can bring the cell reader down, so it runs in this process of its own and the program only
// reads what it prints. Usage: tamsel-xlsread WORKBOOK [SHEET]; without SHEET the sheet that was active
// when the workbook was saved.
//
// Output, UTF-8, one record a line, fields separated by tabs; tab, line feed, carriage return and backslash
// inside a text are written as \t, \n, \r and \\:
//   tamsel-xlsread 1
//   sheet  NAME
//   size   ROWS  COLUMNS
//   cell   ROW  COLUMN  KIND  TEXT      (0-based; KIND t text, n number, d date, dt date-time, tm time,
//                                       b truth value, TEXT TRUE or FALSE)
//   end
// A formula cell gives its stored result; an error value (#DIV/0!) is an empty cell.
// On failure only "error  REASON" (unreadable, password, nosheet, usage; "cell ROW COLUMN" for a cell
// whose value cannot be read) and exit status 1.

#include "platform/xls/ole_container.h"
#include "platform/xls/workbook_globals.h"

#include <freexl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

int fail(const char* reason) {
    std::printf("error\t%s\n", reason);
    return 1;
}

void putEscaped(std::string& out, const char* text) {
    for (const char* p = text; *p; ++p) {
        switch (*p) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += *p;
        }
    }
}

// A number as the office typed it: 13800138000, 12.5. Fifteen significant digits, as a spreadsheet shows.
std::string plainNumber(double v) {
    char buf[64];
    if (v == 0) return "0";
    std::snprintf(buf, sizeof buf, "%.15g", v);
    if (std::strchr(buf, 'e') && std::fabs(v) < 1e21 && std::fabs(v) >= 1) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else if (std::strchr(buf, 'e') && std::fabs(v) < 1) {
        std::snprintf(buf, sizeof buf, "%.15f", v);
        std::string s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    return buf;
}

const char* ownKind(tamsel::biff::OwnCell::Kind kind) {
    using K = tamsel::biff::OwnCell::Kind;
    switch (kind) {
        case K::Number:
            return "n";
        case K::Date:
            return "d";
        case K::DateTime:
            return "dt";
        case K::Time:
            return "tm";
        case K::Logical:
            return "b";
        default:
            return "t";
    }
}

struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return fail("usage");
    const std::string path = argv[1];
    const bool named = argc == 3;
    const std::string wanted = named ? argv[2] : std::string();

    std::string stream, error;
    tamsel::biff::Globals globals;
    const bool known = tamsel::ole::readStream(path, {"Workbook", "Book"}, stream, error) &&
                       tamsel::biff::readGlobals(stream, globals);
    Handle book;
    if (freexl_open(path.c_str(), &book.h) != FREEXL_OK || !book.h) {
        // The reader gives no handle for an encrypted workbook and does not say why; the global records tell.
        if (known && globals.encrypted) return fail("password");
        return fail("unreadable");
    }
    unsigned int info = 0;
    if (freexl_get_info(book.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail("password");
    // The cell reader stops quietly at a damaged stretch and gives the rows before it; a workbook whose
    // records cannot be followed to their end is refused whole.
    if (!known || !tamsel::biff::readsToItsEnd(stream, globals)) return fail("unreadable");
    unsigned int sheetCount = 0;
    // Sheets are numbered in 16 bits: a larger count is a damaged file.
    if (freexl_get_info(book.h, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0 ||
        sheetCount > 0xFFFF)
        return fail("unreadable");

    std::vector<std::string> names;
    for (unsigned int i = 0; i < sheetCount; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.h, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            return fail("unreadable");
        names.emplace_back(name ? name : "");
    }

    int index = -1;
    if (named) {
        for (size_t i = 0; i < names.size() && index < 0; ++i)
            if (names[i] == wanted) index = int(i);
        if (index < 0) return fail("nosheet");
    } else {
        index = tamsel::biff::activeSheetIndex(globals, names);
    }

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.h, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.h, &rows, &columns) != FREEXL_OK)
        return fail("unreadable");
    const unsigned int readerRows = rows;
    const unsigned short readerColumns = columns;

    // The cell reader passes formula cells and truth values over as if they were empty; their values come
    // from the sheet's own records.
    std::map<tamsel::biff::CellPlace, tamsel::biff::OwnCell> own;
    for (const tamsel::biff::SheetEntry& entry : globals.sheets)
        if (entry.type == 0 && entry.name == names[size_t(index)]) {
            own = tamsel::biff::readOwnCells(stream, globals, entry.offset, plainNumber);
            break;
        }
    for (const auto& [place, cell] : own) {
        if (cell.kind == tamsel::biff::OwnCell::Unreadable) {
            std::printf("error\tcell\t%u\t%u\n", unsigned(place.first), unsigned(place.second));
            return 1;
        }
        rows = std::max(rows, place.first + 1);
        columns = std::max<unsigned short>(columns, static_cast<unsigned short>(place.second + 1));
    }

    std::string out = "tamsel-xlsread 1\nsheet\t";
    putEscaped(out, names[size_t(index)].c_str());
    out += "\nsize\t" + std::to_string(rows) + "\t" + std::to_string(columns) + "\n";
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            const char* kind = nullptr;
            std::string text;
            // A formula or truth value comes from the sheet's records first: the cell reader gives a truth
            // value, or an error typed in, as a bare number.
            if (const auto found = own.find({r, c}); found != own.end()) {
                if (found->second.text.empty()) continue;
                kind = ownKind(found->second.kind);
                text = found->second.text;
            } else {
                FreeXL_CellValue cell;
                cell.type = FREEXL_CELL_NULL;
                if (r < readerRows && c < readerColumns &&
                    freexl_get_cell_value(book.h, r, c, &cell) != FREEXL_OK)
                    return fail("unreadable");
                switch (cell.type) {
                    case FREEXL_CELL_INT:
                        kind = "n";
                        text = std::to_string(cell.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        kind = "n";
                        text = plainNumber(cell.value.double_value);
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        kind = "t";
                        break;
                    case FREEXL_CELL_DATE:
                        kind = "d";
                        break;
                    case FREEXL_CELL_DATETIME:
                        kind = "dt";
                        break;
                    case FREEXL_CELL_TIME:
                        kind = "tm";
                        break;
                    default:
                        continue;
                }
                if (text.empty()) {
                    if (!cell.value.text_value) continue;
                    text = cell.value.text_value;
                    if (text.empty()) continue;
                }
            }
            out += "cell\t" + std::to_string(r) + "\t" + std::to_string(c) + "\t" + kind + "\t";
            putEscaped(out, text.c_str());
            out += '\n';
            if (out.size() > (1u << 20)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
    }
    out += "end\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
