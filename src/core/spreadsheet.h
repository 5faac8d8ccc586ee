#pragma once

#include "platform/result.h"
#include "platform/xls/xls_reader.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace tamsel {

// A sheet read for an import: text fields named after the sheet's title row, one row per sheet row after
// the first, every value as text.
struct ImportTable {
    struct Field {
        QString name;
        int width = 0;   // characters
        int column = 0;  // the sheet column it was read from, 0-based
    };
    std::vector<Field> fields;
    std::vector<QStringList> rows;  // one value per field

    // -1 when there is no field of that name; names are matched exactly.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The empty text for an unknown field.
    QString value(qsizetype row, const QString& field) const;
};

inline constexpr int kImportFirstFieldWidth = 245;
inline constexpr int kImportFieldWidth = 254;
inline constexpr int kImportMaxColumns = 150;

// The import table of a sheet as read.
ImportTable importTable(const XlsSheetData& sheet);

// Reads the sheet `sheetName` (empty: the workbook's active sheet) of an Excel 5 or Excel 97-2003
// workbook through the reader helper at `readerPath`. Refuses an empty path or a missing file, and a file
// that cannot be read, with a message to show.
Result<ImportTable> xlsToTxt(const QString& readerPath, const QString& workbookPath,
                             const QString& sheetName);

// The date that a date cell's text gives, or a null date. `today` supplies the year when the text has
// none and the century of a two-digit year; `shortDateFormat` is the system's short date format (in
// QDate::fromString's notation), tried first. A time of day after the date is ignored.
QDate excelDate(const QString& input, QDate today, const QString& shortDateFormat);

}  // namespace tamsel
