#pragma once

#include "platform/report/report_layout.h"
#include "platform/result.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace tamsel {

// Paints one page with the painter's coordinates in report units, the page's top left corner at 0,0.
void paintReportPage(QPainter& painter, const ReportDocument& doc, int index);
// Paints one page onto a device of the given resolution, the page's corner at the painter's origin.
void paintReportPage(QPainter& painter, const ReportDocument& doc, int index, double dotsPerInch);
// One page as a picture on white paper.
QImage renderReportPage(const ReportDocument& doc, int index, double dotsPerInch);

struct PrintOptions {
    int copies = 1;
    // Pages from..to, counted from 1; 0 means the first or the last page.
    int fromPage = 0;
    int toPage = 0;
};

// Prints on the sheet the report was laid out for, whatever paper the printer was set to, with no
// margins of the printer's own: the template's positions are measured from the sheet's edge.
Result<void> printReport(const ReportDocument& doc, QPrinter& printer, const PrintOptions& options = {});

}  // namespace tamsel
