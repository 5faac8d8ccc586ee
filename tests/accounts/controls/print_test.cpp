/*
 * Checks the quick print of a grid at three levels: the band items of the report template, the
 * laid-out document, and the dialog reached through the context menu or opened directly. The
 * fixture builds one small grid with a pretend printer catalogue, and each test adjusts that grid
 * before laying it out. Positions are whole ten-thousandths of an inch, so 20 mm is 7874, and a
 * screen pixel of column width counts as 104 of them. The dialog tests start a repeating timer
 * before the call that opens the windows, because that call returns only once they are closed; the
 * timer's handler plays the user meanwhile.
 */
#include "accounts/controls/grid_print.h"
#include "accounts/controls/xp_grid.h"
#include "framework/buttons.h"
#include "framework/text_boxes.h"
#include "menu_probe.h"
#include "platform/report/list_report.h"
#include "platform/report/report_preview.h"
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
    // One fixed name keeps the tests independent of the printers installed on the machine that
    // runs them.
    QStringList printerNames() const override { return {u"办公室打印机"_s}; }
    // Returns an optional that holds an empty list, which is not the same answer as nullopt.
    std::optional<QList<PaperForm>> pageSizes(const QString&) const override { return QList<PaperForm>{}; }
};

// A4 upright, margins of 20 mm: L = R = 7874, the body 66929 wide, its right margin at 74803.
constexpr int L = 7874, BW = 66929, RIGHT = 74803;

// Wraps the line in the ReportItem variant, so that expected lines compare directly with the items
// of a band.
ReportItem line(QPoint a, QPoint b, double pen) {
    return ReportLine{a, b, pen, false};
}

// Keeps the band's order and the variant type; labels and fields are dropped, so a test can
// compare the rules alone.
std::vector<ReportItem> lines(const ReportBand& band) {
    std::vector<ReportItem> out;
    for (const ReportItem& item : band.items)
        if (std::holds_alternative<ReportLine>(item)) out.push_back(item);
    return out;
}

// SetUp runs anew for each test, so widths and rows that one test changes do not reach the next.
class QuickPrint : public ::testing::Test {
  protected:
    void SetUp() override {
        book.app().printers = &printers;
        // The menu test expects this title as the grid's caption and again as the dialog's title.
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
        // A stretched last section would grow to fill the view's 400 pixels and override the 50
        // set for it, and with it the widths the expectations are worked out from.
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->resize(400, 200);
    }
    // Lays out the columns as the grid has them at the moment of the call, so change widths first.
    // Without sums the summary band is expected to be empty.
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
    // Must stay declared after form. Members are destroyed in reverse order, so the grid goes
    // first and leaves its parent's list of children; the other way round, form would delete it
    // and the pointer would delete it again.
    std::unique_ptr<controls::XpGrid> grid;
};

TEST_F(QuickPrint, FramesTheRowsWithinTheBodyAndRulesOnlyBetweenColumns) {
    const ReportTemplate t = layout();
    // Columns at 8074, 18474 (+100 px), 27834 (+90 px), then 50 px.
    const int right = L + BW - 104;
    // The right side stands at 7874 + 66929 - 104 = 74699, although the last column ends at 27834
    // + 50 * 104 = 33034: the frame spans the body, not the columns. Three columns give two inner
    // rules, and none follows the third. Pen 1 draws the frame, pen 0 the inner rules.
    EXPECT_THAT(lines(t.pageHeader), UnorderedElementsAreArray(std::vector<ReportItem>{
                                         line({L, 12500}, {L, 15000}, 1),
                                         line({right, 12500}, {right, 15000}, 1),
                                         line({L, 12500}, {L + BW, 12500}, 1),
                                         line({L, 14896}, {L + BW, 14896}, 0),
                                         line({10, 7500}, {20, 7500}, 1),
                                         line({18474, 12500}, {18474, 15000}, 0),
                                         line({27834, 12500}, {27834, 15000}, 0),
                                     }));
    // The row's bottom line is at 2500 - 104 = 2396, one line's width above the end of the side
    // lines, and has pen 0, while the summary closes the frame with pen 1.
    EXPECT_THAT(lines(t.detail), UnorderedElementsAreArray(std::vector<ReportItem>{
                                     line({L, 0}, {L, 2500}, 1),
                                     line({right, 0}, {right, 2500}, 1),
                                     line({L, 2396}, {L + BW, 2396}, 0),
                                     line({18474, 0}, {18474, 2500}, 0),
                                     line({27834, 0}, {27834, 2500}, 0),
                                 }));
    // Compared whole, not through lines(), since the label and the sum matter here too. The sum
    // sits 400 inside its column on both sides: it starts at 18474 + 400 = 18874 and is 90 * 104 -
    // 800 = 8560 wide. Columns are numbered from zero, so c1 is the amount.
    EXPECT_THAT(t.summary.items,
                UnorderedElementsAreArray(std::vector<ReportItem>{
                    ReportLabel{{L + 400, 400, 4000, 1700}, u"合计"_s, {u"宋体"_s, 10, true}},
                    ReportField{{18874, 400, 8560, 1700},
                                {ValueRef::sum(u"c1"_s)},
                                {},
                                TextAlign::Right,
                                false,
                                TextFit::Whole},
                    line({L, 0}, {L, 2500}, 1),
                    line({right, 0}, {right, 2500}, 1),
                    line({L, 2396}, {L + BW, 2396}, 1),
                    line({18474, 0}, {18474, 2500}, 0),
                    line({27834, 0}, {27834, 2500}, 0),
                }));
    // Relies on the page number being the footer's second item and a field; at() and std::get
    // throw otherwise, which fails the test.
    const auto& pageNumber = std::get<ReportField>(t.pageFooter.items.at(1));
    EXPECT_EQ(pageNumber.rect, QRect(RIGHT - 10000, 0, 10000, 1700));

    const ReportTemplate unsummed = layout(false);
    // The height is checked as well as the items, because an empty band with a height would still
    // take up room on the page.
    EXPECT_EQ(unsummed.summary.height, 0);
    EXPECT_TRUE(unsummed.summary.items.empty());
}

TEST_F(QuickPrint, TakesOnlyColumnsThatEndWithinTheRightMarginTheFirstAlways) {
    // The right margin lies 66729 units (641.6 px) from the first column's left edge.
    struct Case {
        const char* what;
        std::vector<int> widths;
        std::vector<QString> printed;
        size_t rules;
    };
    // With 104 units to the pixel, 300 + 341 pixels make 66664, within the 66729 available, while
    // 300 + 342 make 66768 and push the second column out. The expected rules are one fewer than
    // the printed columns.
    const std::vector<Case> cases{
        {"all fit", {100, 90, 50}, {u"名称"_s, u"金额"_s, u"编号"_s}, 2},
        {"the second ends past the margin", {300, 400, 50}, {u"名称"_s}, 0},
        {"the second ends just within it", {300, 341, 50}, {u"名称"_s, u"金额"_s}, 1},
        {"the second ends just past it", {300, 342, 50}, {u"名称"_s}, 0},
        {"the first is wider than the body", {700, 20, 20}, {u"名称"_s}, 0},
        // A column of 10 pixels prints; one of 9 does not.
        {"ten pixels", {100, 10, 9}, {u"名称"_s, u"金额"_s}, 1},
    };
    for (const Case& c : cases) {
        // Every case sets all three widths, so nothing carries over from the case before.
        for (int i = 0; i < 3; ++i) grid->setColumnWidth(i, c.widths[size_t(i)]);
        const ReportTemplate t = listReport(printColumns(*grid, controls::quickPrintStyle().narrowestPrinted),
                                            {}, ListPrintSettings{}, controls::quickPrintStyle());
        EXPECT_EQ(t.page.width, 82677) << c.what;  // the sheet as chosen, not turned
        EXPECT_EQ(captions(t), c.printed) << c.what;
        size_t rules = 0;
        // Counts only the rules between columns: pen 0 leaves out the frame's sides, and equal x
        // values leave out the horizontal line under the row.
        for (const ReportItem& item : t.detail.items)
            if (const auto* n = std::get_if<ReportLine>(&item); n && n->pen == 0 && n->from.x() == n->to.x())
                ++rules;
        EXPECT_EQ(rules, c.rules) << c.what;
    }
}

TEST_F(QuickPrint, AListTooWideForTheSheetPrintsEveryTextWholeInItsCell) {
    rows = {{u"中国工商银行北京海淀支行幼儿园基本户（代发工资专用）"_s, *Money::parse(u"1234567.89"_s), 1},
            {u"现金"_s, *Money::parse(u"100"_s), 2}};
    grid->setRows(rows);
    // The first two columns end at 8074 + 180 * 104 = 26794; 700 pixels more would reach 99594,
    // far beyond the margin at 74803. The amount gets just 60 pixels, so its text is tight as
    // well.
    for (auto [column, pixels] : {std::pair{0, 120}, {1, 60}, {2, 700}}) grid->setColumnWidth(column, pixels);
    ListPrintSettings s;
    s.title = u"账户"_s;
    s.printSum = true;
    auto doc = layoutGridReport(*grid, {}, s, DateTime::fromParts(2026, 3, 1), controls::quickPrintStyle());
    ASSERT_TRUE(doc.ok()) << doc.error().text.toStdString();
    // 编号 would end past the right margin and is left off.
    QStringList texts;
    for (const PlacedItem& item : doc->pageItems(0))
        if (const auto* t = std::get_if<PlacedText>(&item)) texts << t->text;
    EXPECT_FALSE(texts.contains(u"编号"_s)) << texts.join(u'|').toStdString();
    // The pieces are joined without a separator, so a name that was broken over several placed
    // texts is still found whole.
    EXPECT_TRUE(texts.join(QString()).contains(rows[0].name)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.join(QString()).contains(u"1234567.89"_s)) << texts.join(u'|').toStdString();
    const QStringList faults = tamsel::testing::cutTexts(*doc);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(QuickPrint, TheMenuOpensItWithTheGridsCaptionAndTheQuickLayout) {
    form.show();
    ASSERT_EQ(grid->caption, u"账户列表"_s);
    // Looks at the menu once without choosing anything; value() gives false for a missing entry
    // too, so this proves the entry is both there and enabled.
    EXPECT_TRUE(rightClickMenu(grid->viewport(), QPoint(10, 10)).value(u"打印(&P)"_s));

    QString title;
    // Starts as true so that the check below fails if the dialog never appears.
    bool exitShown = true;
    std::optional<ReportDocument> doc;
    // Waits for the menu, chooses the entry with the keyboard, then works the dialog it opens.
    QTimer driver;
    // Repeats because it is not known on which tick the menu or the dialog will be up; a tick that
    // finds neither does nothing.
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (a->text() == u"打印(&P)"_s) menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<controls::XpGridPrint*>(QApplication::activeModalWidget())) {
            // Stopped before the dialog is worked, so that it is read and closed only once.
            driver.stop();
            // Title, button state and report are taken out before close(), since the checks run
            // after the dialog has been dismissed.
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
    // Covers the run in which no dialog came up and the handler never stopped the timer.
    driver.stop();

    EXPECT_EQ(title, u"账户列表"_s);
    EXPECT_FALSE(exitShown);
    ASSERT_TRUE(doc.has_value());
    // The quick print's frame stays inside the body: the rows' right edge stands one line's width in.
    bool inside = false;
    // Placed lines have floating-point coordinates, hence the rounding before comparing with
    // 74699.
    for (const PlacedItem& item : doc->pageItems(0))
        if (const auto* n = std::get_if<PlacedLine>(&item); n && qRound(n->line.x1()) == L + BW - 104)
            inside = true;
    EXPECT_TRUE(inside);
}

TEST_F(QuickPrint, ThePreviewStandsInTheDialogsPlaceAndTheDialogComesBackAfterIt) {
    form.show();
    std::vector<bool> dialogShownDuringPreview;
    int dialogsSeen = 0;
    controls::XpGridPrint* seen = nullptr;
    QTimer driver;
    driver.setInterval(5);
    // The timer runs on through the whole sequence of dialog, preview, dialog, preview, dialog.
    // Each tick dismisses the window it finds or moves on from it, so each showing is counted
    // once.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<ReportPreview*>(modal)) {
            // Reads the dialog while the preview is up, so the dialog object has to survive,
            // merely hidden, until the preview ends.
            dialogShownDuringPreview.push_back(seen && seen->isVisible());
            preview->reject();
        } else if (auto* dialog = qobject_cast<controls::XpGridPrint*>(modal)) {
            seen = dialog;
            dialog->printer().setOutputFormat(QPrinter::PdfFormat);
            dialog->printer().setOutputFileName(book.folder() + u"/quick.pdf"_s);
            // The first two times it shows, a preview; the third, its close box.
            if (++dialogsSeen <= 2)
                dialog->previewButton->click();
            else
                dialog->close();
        }
    });
    driver.start();
    controls::openGridPrint(book.app(), *grid, u"账户"_s);
    driver.stop();
    // Two entries show that both previews opened, and false in each that the dialog was hidden at
    // the time.
    EXPECT_EQ(dialogShownDuringPreview, (std::vector<bool>{false, false}));
    EXPECT_EQ(dialogsSeen, 3);  // back after each preview, with its choices
}

}  // namespace
