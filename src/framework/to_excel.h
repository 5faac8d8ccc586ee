#pragma once

#include "core/app_context.h"

namespace tamsel {

class XpGrid;

enum class ExportOrder { Display, Declared };

// Writes what the grid shows, its visible columns and the rows it shows in its order, to an Excel 5 workbook
// that the user names, and says where it went. The columns go in the order shown, or in the order declared.
void toExcel(AppContext& app, const XpGrid& grid, const QString& proposedName,
             ExportOrder order = ExportOrder::Display);

}  // namespace tamsel
