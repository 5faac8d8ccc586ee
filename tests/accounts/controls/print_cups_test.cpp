#include "accounts/controls/grid_print.h"
#include "accounts/controls/xp_grid.h"
#include "framework/buttons.h"
#include "platform/report/cups_pdf_printer.h"
#include "support/fixture.h"

#include <QHeaderView>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;
using tamsel::testing::squeezed;

namespace {

struct Entry {
    QString name;
    Money amount;
    QString memo;
};

// Prints the quick print to a CUPS daemon of the test's own with a PDF queue, and reads the PDF back.
TEST(QuickPrintThroughCups, PrintsEveryColumnWithTheirSums) {
    QString why;
    const auto cups = tamsel::testing::CupsPdfPrinter::start(why);
    if (!cups) GTEST_SKIP() << "no CUPS daemon of our own: " << why.toStdString();
    ASSERT_TRUE(cups->setupProblem().isEmpty()) << cups->logs().toStdString();

    test::Book book;
    QWidget form;
    std::vector<Entry> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({u"账户%1"_s.arg(i + 1), *Money::parse(u"1000.25"_s) + Money::fromInt(i), u"备注"_s});
    controls::XpGrid grid(book.app(), &form);
    grid.autosavesetting = false;
    grid.autototal = true;
    using C = Column<Entry>;
    grid.setColumns(std::vector<C>{
        {u"名称"_s, 120, &Entry::name},
        {u"余额"_s, 100, &Entry::amount, C::Total},
        {u"说明"_s, 500, &Entry::memo},  // too wide for an upright sheet: it prints on a landscape one
    });
    grid.setRows(rows);
    grid.horizontalHeader()->setStretchLastSection(false);

    controls::XpGridPrint dialog(book.app(), grid, u"账户余额"_s);
    ASSERT_TRUE(dialog.init());
    EXPECT_EQ(dialog.printer().printerName(), cups->queue());
    dialog.printer().setPageOrientation(QPageLayout::Landscape);  // as chosen with "设置"
    dialog.printButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::optional<QString> pdf = cups->waitForPdf();
    ASSERT_TRUE(pdf.has_value()) << "no PDF from the queue\n" << cups->logs().toStdString();
    if (const QString keep = qEnvironmentVariable("TAMSEL_SHOTS"); !keep.isEmpty())
        QFile::copy(*pdf, keep + u"/quick-print.pdf"_s);

    const QString text = squeezed(tamsel::testing::pdfText(*pdf));
    // 40 balances of 1000.25 to 1039.25 make 40790.00.
    for (const QString& wanted :
         {u"账户余额"_s, u"名称"_s, u"余额"_s, u"账户1"_s, u"账户40"_s, u"1039.25"_s, u"合计"_s,
          u"40790.00"_s, u"第1页共2页"_s, u"第2页共2页"_s, u"打印时间：2026"_s})
        EXPECT_TRUE(text.contains(squeezed(wanted))) << wanted.toStdString() << " not in\n"
                                                     << text.toStdString();
    EXPECT_TRUE(text.contains(u"说明"_s));
    EXPECT_EQ(text.count(u"备注"_s), 40);
    EXPECT_EQ(text.count(u"账户余额"_s), 1);  // the title on the first page only
}

}  // namespace
