#pragma once

#include "core/app_context.h"

namespace tamsel {

class XpGrid;

// Writes what the grid shows, its visible columns and the rows it shows in its order, to an Excel 5 workbook
// that the user names, and says where it went.
void toExcel(AppContext& app, const XpGrid& grid, const QString& proposedName);

}  // namespace tamsel
