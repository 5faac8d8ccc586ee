#pragma once

#include "core/app_context.h"
#include "platform/report/report_layout.h"

class QWidget;

namespace tamsel {

// Lays out the live template Report/<name>.json of the program folder with the data and shows it in the
// report preview, from which the office prints. A missing or damaged template is told.
void showReceiptReport(AppContext& app, QWidget* parent, const QString& name, ReportData data);

}  // namespace tamsel
