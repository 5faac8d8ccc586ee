/*
 * Turns a named template and report data into a preview window in three steps: load, lay out,
 * show. A failure in either of the first two is reported to the user and ends the call before a
 * window exists.
 */
#include "fees/forms/receipt_print.h"

#include "platform/report/report_preview.h"
#include "platform/report/report_template.h"

using namespace Qt::StringLiterals;

namespace tamsel {

void showReceiptReport(AppContext& app, QWidget* parent, const QString& name, ReportData data) {
    auto report = loadTemplate(app.path(u"Report/"_s + name + u".json"_s));
    if (!report) {
        app.messages->error(u"错误"_s, report.error().text);
        return;
    }
    auto doc = layoutReport(std::move(report).value(), std::move(data));
    if (!doc) {
        app.messages->error(u"错误"_s, doc.error().text);
        return;
    }
    auto* preview = new ReportPreview(std::move(doc).value(), parent);
    preview->setObjectName(u"receiptPreview"_s);
    // Nothing here keeps the pointer, so closing the window has to free it.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // The handler holds app by reference, so app has to outlive the preview window.
    preview->setErrorHandler([&app](const QString& text) { app.messages->error(u"错误"_s, text); });
    preview->show();
}

}  // namespace tamsel
