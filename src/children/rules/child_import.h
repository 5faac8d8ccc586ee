#pragma once

#include "core/app_context.h"
#include "core/refusal.h"
#include "core/spreadsheet.h"
#include "platform/xls/xls_writer.h"

namespace tamsel {

// A sheet without the column "姓名" imports nothing.
Verdict checkImportColumns(const ImportTable& input);

// Adds one child per named row of the sheet, and a top-level class for every class name that is not there
// yet, all in one transaction with what else is pending in Child and ChildType. Gives the number of
// children added; on failure nothing of the import stays, in the database or in memory.
Result<int> importChildren(AppContext& app, const ImportTable& input, const QString& shortDateFormat);

// The import template: the roster's captions over a few sample rows.
XlsSheet importTemplate();

}  // namespace tamsel
