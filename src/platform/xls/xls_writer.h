#pragma once

#include "platform/result.h"
#include "platform/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tamsel {

using XlsRow = std::vector<Value>;

// How the amounts of a column read in the sheet: money with two places, or a figure as it is (a quantity of
// 1 reads 1, one of 0.125 reads 0.125).
enum class XlsNumbers { Money, Plain };

struct XlsSheet {
    QString name;          // at most 31 characters; [ ] : * ? / \ become "_"
    QStringList captions;  // the first row
    std::vector<XlsRow> rows;
    std::vector<XlsNumbers> numbers;  // by column; money where none is given
};

// Writes an Excel 5 workbook (code page 936). Numbers, amounts, dates and logicals are stored as such,
// every text as text. A sheet with more rows than the format allows goes on in further sheets under the
// same captions. The file is replaced only by a complete new one; when it cannot be, the old file stays and
// the result gives the file writer's reason (platform/whole_file.h).
Result<void> writeXlsWorkbook(const QString& path, const std::vector<XlsSheet>& sheets);

// One list: captions and rows, in sheets named "Sheet1", "Sheet2" and so on.
Result<void> writeXls(const QString& path, const QStringList& captions, const std::vector<XlsRow>& rows,
                      const std::vector<XlsNumbers>& numbers = {});

// The rows one sheet holds besides its caption row.
inline constexpr int kXlsRowsPerSheet = 16384 - 1;

}  // namespace tamsel
