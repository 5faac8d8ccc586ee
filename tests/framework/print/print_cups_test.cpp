#include "framework/buttons.h"
#include "framework/print/print_dialog.h"
#include "framework/text_boxes.h"
#include "list_grid.h"
#include "platform/report/cups_pdf_printer.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tamsel;
using namespace Qt::StringLiterals;
using tamsel::testing::pdfPages;
using tamsel::testing::squeezed;

namespace {

// Prints from the dialog to a CUPS daemon of the test's own with a PDF queue, and reads the PDF back.
class PrintThroughCups : public tamsel::testing::CupsPdfTest {
  protected:
    // Prints with the dialog's print button; the PDF that the queue wrote.
    QString print(Print& dialog) {
        dialog.printButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const std::optional<QString> pdf = cups_->waitForPdf();
        EXPECT_TRUE(pdf.has_value()) << "no PDF from the queue\n" << cups_->logs().toStdString();
        return pdf.value_or(QString());
    }

    test::Book book;
    test::FeeGrid fees{book.app(), test::feeLines(60)};
};

TEST_F(PrintThroughCups, AListOfSeveralPagesPrintsWithItsTitleCaptionsSumsAndPageNumbers) {
    Print dialog(book.app(), *fees, u"幼儿缴费明细"_s);
    ASSERT_TRUE(dialog.init());
    EXPECT_EQ(dialog.printer().printerName(), cups_->queue());
    const QString pdf = print(dialog);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdfPages(tamsel::testing::pdfInfo(pdf)), 2);
    const QString text = squeezed(tamsel::testing::pdfText(pdf));
    // 60 fees of 100.01 to 159.01 make 7770.60; 60 weights of 0.125 make 7.5, which ends the totals row.
    for (const QString& wanted : {u"幼儿缴费明细"_s, u"姓名"_s, u"金额"_s, u"重量"_s, u"日期"_s, u"编号"_s,
                                  u"宝宝1"_s, u"宝宝60"_s, u"159.01"_s, u"合计"_s, u"7770.60"_s, u"7.5"_s,
                                  u"第1页共2页"_s, u"第2页共2页"_s, u"打印时间：2026"_s})
        EXPECT_TRUE(text.contains(squeezed(wanted))) << wanted.toStdString() << " not in\n"
                                                     << text.left(3000).toStdString();
    EXPECT_EQ(text.count(u"幼儿缴费明细"_s), 1);  // on the first page only
    // The totals row reads as one line on the sheet, the weights' sum ending it.
    QProcess layout;
    layout.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    ASSERT_TRUE(layout.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(layout.readAllStandardOutput()).split(u'\n');
    const auto totals =
        std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"7770.60"_s); });
    ASSERT_NE(totals, lines.end());
    EXPECT_EQ(totals->simplified(), u"合计 7770.60 7.5"_s);
}

TEST_F(PrintThroughCups, TheCopiesAndThePagesChosenAreThoseThatPrint) {
    Print dialog(book.app(), *fees, u"幼儿缴费明细"_s);
    ASSERT_TRUE(dialog.init());
    dialog.copies->setValue(2);
    dialog.pageChoice->setValue(2);
    dialog.fromPage->setValue(2);
    dialog.toPage->setValue(2);
    const QString pdf = print(dialog);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdfPages(tamsel::testing::pdfInfo(pdf)), 2);
    const QString text = squeezed(tamsel::testing::pdfText(pdf));
    EXPECT_EQ(text.count(u"第2页共2页"_s), 2);
    EXPECT_FALSE(text.contains(u"第1页"_s));
    EXPECT_FALSE(text.contains(u"幼儿缴费明细"_s));
}

}  // namespace
