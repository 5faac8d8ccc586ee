#pragma once

#include "core/app_context.h"
#include "fees/rules/receipt_save.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_template.h"

namespace tamsel {

// What a fee receipt prints.
struct ReceiptPrint {
    QString code;
    DateTime date;
    QString childName;
    QString memo;
    QString className;
    QString level;
    QString handle;
    Money due;
    Money owing;
    Money received;
    Money balance;
    std::vector<ReceiptLine> lines;
};

// The variables and rows of the fee receipts charge2 and charge.
ReportData feeReceiptData(const AppContext& app, const ReceiptPrint& p);
// The prepayment receipt charge3: the deposit and the balance after it, as numbers.
ReportData depositReceiptData(const AppContext& app, DateTime date, const QString& childName,
                              const QString& className, const QString& handle, Money paid, Money balance);
// The receipt of collected arrears charge4.
ReportData collectionReceiptData(const AppContext& app, DateTime date, const QString& childName,
                                 const QString& handle, Money paid, Money arrearsLeft);

// The stock templates as they ship: charge2, charge3 and charge4 fill the receipt form of 240 × 93 mm,
// charge sets two small copies side by side on it.
ReportTemplate stockReceiptTemplate(const QString& name);
QStringList stockReceiptTemplateNames();

}  // namespace tamsel
