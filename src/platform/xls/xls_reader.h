#pragma once

#include "platform/result.h"

#include <QString>

#include <vector>

namespace tamsel {

enum class XlsCellKind { Empty, Text, Number, Date, DateTime, Time, Logical };

// A cell as the sheet holds it: a number as its plain digits (13800138000, 12.5), a date as
// "YYYY-MM-DD", a date-time as "YYYY-MM-DD HH:MM:SS", a time as "HH:MM:SS", a truth value as "TRUE" or
// "FALSE". A formula cell holds its stored result.
struct XlsCell {
    XlsCellKind kind = XlsCellKind::Empty;
    QString text;
};

struct XlsSheetData {
    QString name;
    // Rows down to the last one that holds a value; a row is only as long as its last value.
    std::vector<std::vector<XlsCell>> rows;
    int columnCount = 0;

    int rowCount() const { return int(rows.size()); }
    // An empty cell for any place outside the values.
    const XlsCell& cell(int row, int column) const;
};

// Reads one sheet of an Excel 5 or Excel 97-2003 workbook: the sheet named `sheetName`, or with an empty
// name the sheet that was active when the workbook was saved. The reading runs in the helper program at
// `readerPath` (see xlsReaderPath), stopped after `timeoutMs`. A file that is damaged, empty or no such
// workbook gives a message that asks for the file to be saved as .xls; a cell whose value cannot be read
// refuses the sheet with a message that names the cell.
Result<XlsSheetData> readXlsSheet(const QString& readerPath, const QString& workbookPath,
                                  const QString& sheetName = {}, int timeoutMs = 30000);

// The reader helper installed beside the running program.
QString xlsReaderPath();

}  // namespace tamsel
