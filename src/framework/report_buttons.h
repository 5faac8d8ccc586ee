#pragma once

#include <initializer_list>
#include <utility>

class QString;
class QWidget;

namespace tamsel {

class Excel;
class Printer;
class ReportForm;
class XpGrid;

// The row of buttons under a report's grid: the report's own buttons at the left; at the right export and
// print of the grid under the title (also the export's proposed file name) and exit.
std::pair<Excel*, Printer*> addReportButtons(ReportForm* form, XpGrid* grid, const QString& title,
                                             std::initializer_list<QWidget*> own = {});

}  // namespace tamsel
