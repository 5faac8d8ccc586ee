/*
 * Exports a grid in three steps: choose the columns, ask for a path, then read the cells and write
 * the workbook. One list of column numbers drives captions, number styles and cells, so a given
 * position means the same column in all three. Once a path is chosen, success or failure is
 * reported in a message; the earlier exits are silent.
 */
#include "framework/to_excel.h"

#include "framework/grid/xp_grid.h"
#include "platform/whole_file.h"
#include "platform/xls/xls_writer.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

void toExcel(AppContext& app, const XpGrid& grid, const QString& proposedName, ExportOrder order) {
    std::vector<int> candidates = grid.displayOrder();
    // Column numbers follow the declared order, so sorting them undoes any rearrangement on
    // screen.
    if (order == ExportOrder::Declared) std::sort(candidates.begin(), candidates.end());
    std::vector<int> columns;
    for (int c : candidates)
        if (!grid.isColumnHidden(c) && grid.columnWidth(c) > 0) columns.push_back(c);
    // With no visible column, or no file service to ask for a path, the export ends before any
    // dialog opens.
    if (columns.empty() || !app.files) return;
    QStringList captions;
    // A figure reads as on screen: money with two places, a quantity without trailing zeros.
    std::vector<XlsNumbers> numbers;
    for (int c : columns) {
        const GridColumn column = grid.gridColumn(c);
        captions << column.caption;
        numbers.push_back(column.kind == ValueKind::Money ? XlsNumbers::Money : XlsNumbers::Plain);
    }

    const QString path = app.files->saveFile(u"文件名："_s, proposedName + u".xls"_s, u"xls"_s);
    // An empty path ends the export before any cell is read or file written.
    if (path.isEmpty()) return;

    std::vector<XlsRow> rows;
    rows.reserve(size_t(grid.shownCount()));
    for (int r = 0; r < grid.shownCount(); ++r) {
        XlsRow row;
        row.reserve(columns.size());
        // Here r counts the rows shown, while c is the column's own number, not its place in the
        // sheet.
        for (int c : columns) row.push_back(grid.valueAt(r, c));
        rows.push_back(std::move(row));
    }
    if (auto written = writeXls(path, captions, rows, numbers); !written) {
        // Only an older file in the way is the office's to close; any other reason is the writer's.
        app.messages->error(u"错误"_s, targetInTheWay(written.error())
                                           ? u"无法覆盖指定文件，请关闭相关程序再试！"_s
                                           : u"当前内容没有保存为Excel格式文件："_s + written.error().text +
                                                 u"\n文件位置及文件名为 "_s +
                                                 QFileInfo(path).absoluteFilePath());
        return;
    }
    app.messages->information(u"提示"_s, u"当前内容已保存为Excel格式文件，文件存放位置及文件名为 \n"_s +
                                             QFileInfo(path).absoluteFilePath());
}

}  // namespace tamsel
