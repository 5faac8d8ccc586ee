#include "accounts/controls/grid_print.h"
#include "accounts/controls/xp_grid.h"
#include "framework/buttons.h"
#include "framework/text_boxes.h"
#include "menu_probe.h"
#include "platform/report/list_report.h"
#include "platform/report/spooler.h"
#include "platform/report/units.h"
#include "support/fixture.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;
using tamsel::testing::captions;
using ::testing::UnorderedElementsAreArray;

namespace {

struct Entry {
    QString name;
    Money amount;
    int id = 0;
};

class PretendPrinters final : public PrinterCatalog {
  public:
    QStringList printerNames() const override { return {u"办公室打印机"_s}; }
    std::optional<QList<PaperForm>> pageSizes(const QString&) const override { return QList<PaperForm>{}; }
};

// A4 upright, margins of 20 mm: L = R = 7874, the body 66929 wide, its right margin at 74803.
constexpr int L = 7874, BW = 66929, RIGHT = 74803;

ReportItem line(QPoint a, QPoint b, double pen) {
    return ReportLine{a, b, pen, false};
}

std::vector<ReportItem> lines(const ReportBand& band) {
    std::vector<ReportItem> out;
    for (const ReportItem& item : band.items)
        if (std::holds_alternative<ReportLine>(item)) out.push_back(item);
    return out;
}

class QuickPrint : public ::testing::Test {
  protected:
    void SetUp() override {
        book.app().printers = &printers;
        form.setWindowTitle(u"账户列表"_s);
        grid = std::make_unique<controls::XpGrid>(book.app(), &form);
        grid->autosavesetting = false;
        grid->autototal = true;
        using C = Column<Entry>;
        grid->setColumns(std::vector<C>{
            {u"名称"_s, 100, &Entry::name},
            {u"金额"_s, 90, &Entry::amount, C::Total},
            {u"编号"_s, 50, &Entry::id},
        });
        grid->setRows(rows);
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->resize(400, 200);
    }
    ReportTemplate layout(bool sums = true) const {
        ListPrintSettings s;
        s.title = u"账户"_s;
        s.printSum = sums;
        return listReport(printColumns(*grid), {}, s, controls::quickPrintStyle());
    }

    test::Book book;
    PretendPrinters printers;
    QWidget form;
    std::vector<Entry> rows{{u"现金"_s, *Money::parse(u"100"_s), 1},
                            {u"银行"_s, *Money::parse(u"250.5"_s), 2}};
    std::unique_ptr<controls::XpGrid> grid;
};

TEST_F(QuickPrint, FramesTheRowsWithinTheBodyAndRulesOnlyBetweenColumns) {
    const ReportTemplate t = layout();
    // Columns at 8074, 18474 (+100 px), 27834 (+90 px), then 50 px.
    const int right = L + BW - 104;
    EXPECT_THAT(lines(t.pageHeader), UnorderedElementsAreArray(std::vector<ReportItem>{
                                         line({L, 12500}, {L, 15000}, 1),
                                         line({right, 12500}, {right, 15000}, 1),
                                         line({L, 12500}, {L + BW, 12500}, 1),
                                         line({L, 14896}, {L + BW, 14896}, 0),
                                         line({10, 7500}, {20, 7500}, 1),
                                         line({18474, 12500}, {18474, 15000}, 0),
                                         line({27834, 12500}, {27834, 15000}, 0),
                                     }));
    EXPECT_THAT(lines(t.detail), UnorderedElementsAreArray(std::vector<ReportItem>{
                                     line({L, 0}, {L, 2500}, 1),
                                     line({right, 0}, {right, 2500}, 1),
                                     line({L, 2396}, {L + BW, 2396}, 0),
                                     line({18474, 0}, {18474, 2500}, 0),
                                     line({27834, 0}, {27834, 2500}, 0),
                                 }));
    EXPECT_THAT(t.summary.items,
                UnorderedElementsAreArray(std::vector<ReportItem>{
                    ReportLabel{{L + 400, 400, 4000, 1700}, u"合计"_s, {u"宋体"_s, 10, true}},
                    ReportField{{18874, 400, 8560, 1700}, {ValueRef::sum(u"c1"_s)}, {}, TextAlign::Right},
                    line({L, 0}, {L, 2500}, 1),
                    line({right, 0}, {right, 2500}, 1),
                    line({L, 2396}, {L + BW, 2396}, 1),
                    line({18474, 0}, {18474, 2500}, 0),
                    line({27834, 0}, {27834, 2500}, 0),
                }));
    const auto& pageNumber = std::get<ReportField>(t.pageFooter.items.at(1));
    EXPECT_EQ(pageNumber.rect, QRect(RIGHT - 10000, 0, 10000, 1700));

    const ReportTemplate unsummed = layout(false);
    EXPECT_EQ(unsummed.summary.height, 0);
    EXPECT_TRUE(unsummed.summary.items.empty());
}

TEST_F(QuickPrint, LeavesNoColumnOffTurningTheSheetOrNarrowingTheColumns) {
    // The upright body leaves 66729 units (641.6 px) right of the first column's left edge, the
    // landscape one 100981 (971 px).
    struct Case {
        const char* what;
        std::vector<int> widths;
        int pageWidth;
    };
    const std::vector<Case> cases{
        {"all fit", {100, 90, 50}, 82677},
        {"the second ends past the upright margin", {300, 400, 50}, 116929},
        {"the first is wider than the upright body", {700, 20, 20}, 116929},
        {"wider than the landscape body", {900, 300, 50}, 116929},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) grid->setColumnWidth(i, c.widths[size_t(i)]);
        const ReportTemplate t = layout();
        EXPECT_EQ(t.page.width, c.pageWidth) << c.what;
        EXPECT_EQ(captions(t), (std::vector<QString>{u"名称"_s, u"金额"_s, u"编号"_s})) << c.what;
        std::vector<int> rules;
        for (const ReportItem& item : t.detail.items)
            if (const auto* n = std::get_if<ReportLine>(&item); n && n->pen == 0 && n->from.x() == n->to.x())
                rules.push_back(n->from.x());
        ASSERT_EQ(rules.size(), 2u) << c.what;
        EXPECT_LT(rules.back(), t.page.width - L) << c.what;
    }
}

TEST_F(QuickPrint, TheMenuOpensItWithTheGridsCaptionAndTheQuickLayout) {
    form.show();
    ASSERT_EQ(grid->caption, u"账户列表"_s);
    EXPECT_TRUE(rightClickMenu(grid->viewport(), QPoint(10, 10)).value(u"打印(&P)"_s));

    QString title;
    bool exitShown = true;
    std::optional<ReportDocument> doc;
    // Waits for the menu, chooses the entry with the keyboard, then works the dialog it opens.
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (a->text() == u"打印(&P)"_s) menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<controls::XpGridPrint*>(QApplication::activeModalWidget())) {
            driver.stop();
            title = dialog->titleCaption->text();
            exitShown = dialog->exitButton->isVisible();
            dialog->printer().setOutputFormat(QPrinter::PdfFormat);
            dialog->printer().setOutputFileName(book.folder() + u"/quick.pdf"_s);
            doc = dialog->buildReport();
            dialog->close();
        }
    });
    driver.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            grid->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(grid->viewport(), &event);
    driver.stop();

    EXPECT_EQ(title, u"账户列表"_s);
    EXPECT_FALSE(exitShown);
    ASSERT_TRUE(doc.has_value());
    // The quick print's frame stays inside the body: the rows' right edge stands one line's width in.
    bool inside = false;
    for (const PlacedItem& item : doc->pageItems(0))
        if (const auto* n = std::get_if<PlacedLine>(&item); n && qRound(n->line.x1()) == L + BW - 104)
            inside = true;
    EXPECT_TRUE(inside);
}

}  // namespace
