#pragma once

#include "core/app_context.h"

namespace tamsel {

// Asks for a workbook and imports its children; true when children were imported.
bool importChildrenFromFile(AppContext& app);
// Writes the import template where the user says.
void downloadImportTemplate(AppContext& app);

}  // namespace tamsel
