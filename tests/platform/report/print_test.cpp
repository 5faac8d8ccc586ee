/*
 * Sends laid-out reports through printReport to a CUPS queue and inspects the PDF that the queue
 * writes: its page count, sheet size and text. The fixture's print() does the sending and waiting
 * and gives back an empty string when no PDF comes, so each test stops there before reading
 * further. Texts are compared without regard to the template's spacing, which is why the text read
 * back goes through squeezed() first.
 */
#include "cups_pdf_printer.h"
#include "list_report.h"
#include "platform/report/report_render.h"
#include "platform/report/spooler.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tamsel::testing::pdfPages;
using tamsel::testing::squeezed;

namespace tamsel {
namespace {

class CupsPrint : public testing::CupsPdfTest {
  protected:
    // Prints and gives back the PDF that the queue wrote.
    QString print(const ReportDocument& doc, const PrintOptions& options = {}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(cups_->queue());
        // With PdfFormat Qt would write a file itself and the queue would see no job.
        EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
        const Result<void> done = printReport(doc, printer, options);
        // Expectations rather than assertions, because a function that returns a value cannot use
        // ASSERT_TRUE.
        EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.error().text.toStdString());
        const std::optional<QString> pdf = cups_->waitForPdf();
        EXPECT_TRUE(pdf.has_value()) << "no PDF from the queue\n" << cups_->logs().toStdString();
        return pdf.value_or(QString());
    }
};

ReportDocument feeList(int rows) {
    auto table = std::make_shared<ReportTable>(QStringList{u"班级"_s, u"姓名"_s, u"金额"_s});
    // fromRaw counts ten-thousandths: the first amount is 1234.5678, printed as 1234.57, and each
    // later one is 0.0001 more.
    for (int i = 0; i < rows; ++i)
        table->append({u"大一班"_s, u"宝宝%1"_s.arg(i + 1), Money::fromRaw(12345678LL + i)});
    const ReportTemplate t =
        testing::listReport(u"幼儿缴费明细"_s, {{u"班级"_s, u"班级"_s, 100, {}},
                                                {u"姓名"_s, u"姓名"_s, 120, {}},
                                                {u"金额"_s, u"金额"_s, 100, u"9999999.99"_s, true}});
    // The print time comes in as a variable, so the footer's text is fixed and can be searched
    // for.
    auto doc = layoutReport(t, {{{u"打印时间"_s, u"2024-03-01 10:00"_s}}, table});
    EXPECT_TRUE(doc.ok());
    return std::move(doc).value();
}

TEST_F(CupsPrint, AListOfSeveralPagesReachesTheQueueWithTitleCaptionsSumsAndPageNumbers) {
    // 37 + 37 + 26 rows, with the summary under the last of them on the third page.
    const QString pdf = print(feeList(100));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdfPages(testing::pdfInfo(pdf)), 3);
    const QString text = squeezed(testing::pdfText(pdf));
    for (const QString& wanted :
         {u"幼儿缴费明细"_s, u"班级"_s, u"姓名"_s, u"金额"_s, u"宝宝1"_s, u"宝宝100"_s, u"合计"_s,
          u"123457.28"_s, u"第1页共3页"_s, u"第2页共3页"_s, u"第3页共3页"_s, u"打印时间：2024-03-01"_s})
        EXPECT_TRUE(text.contains(squeezed(wanted))) << wanted.toStdString() << " not in\n"
                                                     << text.left(3000).toStdString();
    EXPECT_EQ(text.count(u"幼儿缴费明细"_s), 1);  // the title on the first page only
}

TEST_F(CupsPrint, PageRangeAndCopiesAreHonoured) {
    // Pages 2 to 3 in two copies: 2 x 2 = 4 pages in the PDF.
    const QString pdf = print(feeList(100), {2, 2, 3});
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdfPages(testing::pdfInfo(pdf)), 4);
    const QString text = squeezed(testing::pdfText(pdf));
    EXPECT_FALSE(text.contains(u"第1页"_s));
    // The total still reads 3, because page numbers are set at layout, before a range is chosen.
    EXPECT_EQ(text.count(u"第2页共3页"_s), 2);
    EXPECT_EQ(text.count(u"第3页共3页"_s), 2);
}

TEST_F(CupsPrint, TheReceiptFormIsAddedToTheQueueAndItsSheetArrivesIntact) {
    QTemporaryDir dir;
    const QString forms = dir.filePath(u"PaperForms.json"_s);
    QStringList notices;
    // The form goes into the forms file first; the control below is given the same file and offers
    // the form beside the queue's own sizes.
    addPaperSize(forms, u"Tamsel收费单"_s, 240, 93, [&](const QString& t) { notices << t; });
    PrnControl control(forms, [&](const QString& t) { notices << t; });
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u' ').toStdString();
    ASSERT_EQ(control.lcPrinter(), cups_->queue());
    ASSERT_TRUE(control.chkPaper(u"A4"_s));  // the queue's own sizes are there too
    // Looked up after A4, because foundPaper() below has to give this form and not the one from
    // the earlier look-up.
    ASSERT_TRUE(control.chkPaper(u"Tamsel收费单"_s));

    ReportTemplate receipt;
    receipt.name = u"收费单"_s;
    // The form is wider than high as it stands, so Portrait keeps its 240 mm across; Landscape
    // would turn it.
    receipt.page = ReportPageSetup::fromPageSize(control.foundPaper()->pageSize(), QPageLayout::Portrait);
    receipt.pageHeader.height = 5000;
    receipt.pageHeader.addLabel({5000, 1500, 60000, 3000}, u"阳光幼儿园收费单"_s, {u"黑体"_s, 16, true},
                                TextAlign::Center);
    receipt.detail.height = 2000;
    receipt.detail.addField({5000, 0, 30000, 1700}, {ValueRef::row(u"收费项目"_s)});
    receipt.detail.addField({40000, 0, 20000, 1700}, {ValueRef::row(u"金额"_s, u"99999.99"_s)}, {},
                            TextAlign::Right);
    receipt.summary.height = 2000;
    // The box ends at 5000 + 80000 = 85000, inside this sheet's 94488 units though past the 82677
    // of an A4 sheet.
    receipt.summary.addField({5000, 0, 80000, 1700},
                             {u"合计（大写）："_s, ValueRef::sum(u"金额"_s).numToMoney(), u"  实收："_s,
                              ValueRef::variable(u"实收"_s)});
    auto lines = std::make_shared<ReportTable>(QStringList{u"收费项目"_s, u"金额"_s});
    // 800 + 201 = 1001, whose empty hundreds and tens must read as a single 零 in 壹仟零壹元.
    lines->append({u"保育费"_s, Money::fromInt(800)});
    lines->append({u"伙食费"_s, Money::fromInt(201)});
    const auto doc = layoutReport(receipt, {{{u"实收"_s, u"1001 元"_s}}, lines});
    ASSERT_TRUE(doc.ok()) << doc.error().text.toStdString();

    const QString pdf = print(*doc);
    ASSERT_FALSE(pdf.isEmpty());
    const QString info = testing::pdfInfo(pdf);
    const QSizeF sheet = testing::pdfSheet(info);
    ASSERT_FALSE(sheet.isEmpty()) << info.toStdString();
    // PDF sizes are in points: 240 mm is 680.3 and 93 mm is 263.6. A sheet that fell back to A4,
    // about 595 x 842, would fail both checks.
    EXPECT_NEAR(sheet.width(), 240 / 25.4 * 72, 1.0) << info.toStdString();
    EXPECT_NEAR(sheet.height(), 93 / 25.4 * 72, 1.0) << info.toStdString();
    const QString text = squeezed(testing::pdfText(pdf));
    EXPECT_TRUE(text.contains(u"阳光幼儿园收费单"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"壹仟零壹元"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"800.00"_s) && text.contains(u"201.00"_s)) << text.toStdString();
}

}  // namespace
}  // namespace tamsel
