/*
 * Checks the report of fees per child from the computed table through the form that shows,
 * searches and exports it to the printout. Each test starts from the same seven children, whose
 * receipts go through the real saving and voiding. Expected figures are worked out by hand from
 * those receipts, and the table is also compared with SQL sums on the file. The form needs a class
 * and a level before it refreshes, so its tests choose both first.
 */
#include "fees/rules/child_fee_table.h"
#include "../platform/xls/xls_fixture.h"
#include "books.h"
#include "fees/forms/charge_total_child_form.h"
#include "fees/rules/money_moves.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/print/print_dialog.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "platform/report/spooler.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class OnePrinter final : public PrinterCatalog {
  public:
    QStringList printerNames() const override { return {u"办公室打印机"_s}; }
    std::optional<QList<PaperForm>> pageSizes(const QString&) const override { return QList<PaperForm>{}; }
};

// Class 1 with class 2 below it; level 1 with a second item named 伙食费 and a withdrawn one; level 2 with
// one item; level 3 with none in use.
class ChildFees : public ::testing::Test {
  protected:
    void SetUp() override {
        fees.app().screens = &fees.book.screens;
        fees.book.sql(u"INSERT INTO ChildType VALUES (2, 1, '小一班')"_s);
        fees.book.sql(u"INSERT INTO ChargeLevel VALUES (2, '寄宿', ''), (3, '空', '')"_s);
        // Prices are stored in ten-thousandths: 3000000 is 300.00 and 100000 is 10.00. Item 6 has
        // a trailing blank in its name, and its caption in the report must come out without it.
        fees.book.sql(
            u"INSERT INTO ChargeItem VALUES (4, 2, '住宿费', '', '月', 3000000, '', '否'), "
            u"(6, 1, '伙食费 ', '', '次', 100000, '', '否'), (7, 1, '旧费', '', '次', 500000, '', '是'), "
            u"(8, 3, '停用费', '', '次', 100000, '', '是')"_s);
        // The rows above went straight to the file, so the tables in memory are read again before
        // receipts are made from the new items.
        ASSERT_TRUE(fees.app().childType.fill().ok());
        ASSERT_TRUE(fees.app().chargeLevel.fill().ok());
        ASSERT_TRUE(fees.app().chargeItem.fill().ok());

        a = fees.addChild(u"王梓涵"_s);
        b = fees.addChild(u"李思琪"_s);
        c = fees.addChild(u"张浩然"_s);
        d = fees.addChild(u"刘子墨"_s);
        e = fees.addChild(u"陈雨桐"_s);
        f = fees.addChild(u"杨一诺"_s);
        g = fees.addChild(u"赵思远"_s, 0, u"毕业"_s);
        // Child a is charged 1200 + 2 × 15.50 + 10 + 50 + 300 = 1591.00; the last two items, one
        // withdrawn and one of level 2, get no column in the level 1 report.
        save(fees.draft(a, {{1, 1}, {2, 2}, {6, 1}, {7, 1}, {4, 1}}));
        // A voided receipt must leave nothing behind: its 校车费 would otherwise show in that column
        // for child a.
        const Id voided = save(fees.draft(a, {{3, 1}}));
        ASSERT_TRUE(voidReceipt(fees.app(), voided).done);
        save(fees.draft(b, {{4, 1}}));
        save(fees.draft(c, {{3, 1}}));
        save(fees.draft(c, {{3, -1}}));
        save(fees.draft(d, {{2, -2}}));
        save(fees.draft(e, {{1, 1}}));  // charged in class 1, now in class 2
        // The child moves after the charge, which shows that the report goes by the present class
        // and not by the class at the time of the receipt.
        fees.app().child.modify(e, [](Child& x) { x.childTypeId = 2; });
        ASSERT_TRUE(fees.app().child.writeBackRow(e).ok());
        ReceiptDraft old = fees.draft(f, {{1, 1}});
        old.date = DateTime::fromParts(2025, 12, 1, 0, 0);
        save(old);
        // A child who has graduated still counts: the report must not drop rows by status.
        save(fees.draft(g, {{1, 1}}));
    }
    Id save(const ReceiptDraft& draft) {
        auto out = saveReceipt(fees.app(), draft);
        EXPECT_TRUE(out.saved);
        return out.saved ? out.saved->transId : 0;
    }
    // Every cell is the same sum done by SQL on the file.
    void expectSqlAgrees(const ChildFeeTable& t, QDate from, QDate to) {
        const QString period = u" AND date(t.TransDate) BETWEEN '"_s + from.toString(Qt::ISODate) +
                               u"' AND '"_s + to.toString(Qt::ISODate) + u"'"_s;
        for (const ChildFeeRow& row : t.rows) {
            const QString child =
                u"SELECT coalesce(sum(l.ListTotal), 0) FROM ChargeList l JOIN Trans t ON "
                u"t.TransId = l.TransId WHERE t.ChildId = "_s +
                QString::number(row.childId) + period;
            EXPECT_EQ(row.total, fees.amount(child)) << row.childId;
            for (size_t i = 0; i < t.itemIds.size(); ++i)
                EXPECT_EQ(row.items[i],
                          fees.amount(child + u" AND l.ChargeId = "_s + QString::number(t.itemIds[i])))
                    << row.childId << " item " << t.itemIds[i];
        }
    }
    QStringList names(const ChildFeeTable& t) {
        QStringList out;
        for (const ChildFeeRow& r : t.rows) out << r.childName;
        return out;
    }
    test::FeeBook fees;
    QWidget owner;
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    // Has to be the day the drafts carry, or the one-day table would have no rows.
    const QDate today{2026, 12, 29};
};

TEST_F(ChildFees, OneRowPerChildOfTheClassWhoseLinesDoNotCancel) {
    const ChildFeeTable t = childFeeTable(fees.app(), 1, 1, today, today);
    EXPECT_EQ(t.captions, (QStringList{u"保教费"_s, u"伙食费"_s, u"校车费"_s, u"伙食费"_s}));
    // 张浩然's lines cancel, 陈雨桐 is in the class below now, 杨一诺 was charged last year.
    ASSERT_EQ(names(t), (QStringList{u"王梓涵"_s, u"李思琪"_s, u"刘子墨"_s, u"赵思远"_s}));
    // The total counts the withdrawn item and the other level's item too.
    EXPECT_EQ(t.rows[0].total, Money::fromInt(1591));
    // Two columns share the caption 伙食费 and stay apart because they go by item id: 31 for item 2,
    // 10 for item 6.
    EXPECT_EQ(t.rows[0].items,
              (std::vector<Money>{Money::fromInt(1200), Money::fromInt(31), Money(), Money::fromInt(10)}));
    EXPECT_EQ(t.rows[1].total, Money::fromInt(300));
    EXPECT_EQ(t.rows[1].items, std::vector<Money>(4));
    EXPECT_EQ(t.rows[2].total, Money::fromInt(-31));
    expectSqlAgrees(t, today, today);

    const auto [from, to] = ReportDate::rangeOf(u"显示所有"_s, today);
    const ChildFeeTable all = childFeeTable(fees.app(), 1, 1, from, to);
    EXPECT_EQ(names(all), (QStringList{u"王梓涵"_s, u"李思琪"_s, u"刘子墨"_s, u"杨一诺"_s, u"赵思远"_s}));
    expectSqlAgrees(all, from, to);

    // The 1200 was charged for an item of level 1, so the child is listed for its total while the
    // one column of level 2 is zero.
    const ChildFeeTable below = childFeeTable(fees.app(), 2, 2, from, to);
    EXPECT_EQ(names(below), QStringList{u"陈雨桐"_s});
    EXPECT_EQ(below.captions, QStringList{u"住宿费"_s});
    EXPECT_EQ(below.rows[0].items, std::vector<Money>{Money()});
    EXPECT_TRUE(childFeeTable(fees.app(), 1, 3, from, to).captions.isEmpty());
}

TEST_F(ChildFees, TheReportAsksForClassAndLevelThenShowsOneColumnPerItem) {
    ChargeTotalChildForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    form.activateWindow();
    // Focus is checked below, and a widget gets it only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.grid->shownCount(), 0);
    // Before a refresh the search has nothing to narrow and the export nothing to write.
    form.cFilter->setText(u"王"_s);
    EXPECT_EQ(form.grid->shownCount(), 0);
    QTest::mouseClick(form.excel, Qt::LeftButton);
    EXPECT_TRUE(fees.book.files.proposed.empty());

    fees.book.messages.expect(u"请选择需要汇总的班级！"_s);
    // Choosing a range refreshes by itself, so the missing class is reported without a click. The
    // class is asked for before the level, and focus goes to the box to fill.
    form.reportDate->chooseRange(u"显示当月"_s);
    EXPECT_EQ(fees.book.messages.shown.back().icon, MessageIcon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), form.childTypeId);
    form.childTypeId->setCurrentIndex(form.childTypeId->findData(qint64(1)));
    fees.book.messages.expect(u"请选择收费标准！"_s);
    QTest::mouseClick(form.refButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form.chargeLevelId);

    form.chargeLevelId->setCurrentIndex(form.chargeLevelId->findData(qint64(1)));
    QTest::mouseClick(form.refButton, Qt::LeftButton);
    ASSERT_EQ(form.grid->columnCountDeclared(), 6);
    QStringList captions;
    for (int col = 0; col < 6; ++col) captions << form.grid->gridColumn(col).caption;
    EXPECT_EQ(captions, (QStringList{u"幼儿姓名"_s, u"缴费金额"_s, u"保教费"_s, u"伙食费"_s, u"校车费"_s,
                                     u"伙食费"_s}));
    EXPECT_EQ(form.grid->shownCount(), 4);
    EXPECT_EQ(form.grid->currentSlot(), 0);
    EXPECT_EQ(form.grid->totalText(0), u"合计"_s);
    // 1591 + 300 - 31 + 1200 = 3060, while the first 伙食费 column cancels: 31 - 31 = 0.
    EXPECT_EQ(form.grid->totalText(1), u"3060.00"_s);
    EXPECT_EQ(form.grid->totalText(2), u"2400.00"_s);
    EXPECT_EQ(form.grid->totalText(3), u"0.00"_s);
    EXPECT_EQ(form.grid->totalText(5), u"10.00"_s);

    // The search narrows the rows and leaves the totals of the refresh.
    form.cFilter->setText(u"刘"_s);
    EXPECT_EQ(form.grid->shownCount(), 1);
    EXPECT_EQ(form.grid->valueAt(0, 1), Value(Money::fromInt(-31)));
    EXPECT_EQ(form.grid->totalText(1), u"3060.00"_s);

    // The export takes the item columns and the rows the search leaves.
    const QString path = fees.book.folder() + u"/收费汇总报表.xls"_s;
    // Both the path for the file dialog and the expected message are queued first, since the
    // export asks and reports while the click is handled.
    fees.book.files.answer(path);
    fees.book.messages.expect(path);
    QTest::mouseClick(form.excel, Qt::LeftButton);
    EXPECT_EQ(fees.book.files.proposed.at(0), u"收费汇总报表.xls"_s);
    const QJsonArray rows = test::xlrdDump(path)[u"sheets"_s].toArray()[0].toObject()[u"rows"_s].toArray();
    ASSERT_EQ(rows.size(), 2);
    const auto cell = [&rows](int row, int col) -> QJsonValue {
        return rows[row].toArray()[col].toArray()[1];
    };
    EXPECT_EQ(cell(0, 5).toString(), u"伙食费"_s);
    EXPECT_EQ(cell(1, 0).toString(), u"刘子墨"_s);
    EXPECT_EQ(cell(1, 3).toDouble(), -31.0);

    // A new refresh shows everything again; the search text stays in its box.
    form.chargeLevelId->setCurrentIndex(form.chargeLevelId->findData(qint64(3)));
    // With no item in use the report falls back to its two fixed columns but still counts every
    // charge of the class: 3060 plus the 1200 of 2025 is 4260.
    form.reportDate->chooseRange(u"显示所有"_s);
    EXPECT_EQ(form.grid->columnCountDeclared(), 2);
    EXPECT_EQ(form.grid->shownCount(), 5);
    EXPECT_EQ(form.cFilter->text(), u"刘"_s);
    EXPECT_EQ(form.grid->totalText(1), u"4260.00"_s);
}

TEST_F(ChildFees, ThePrintoutCarriesTheItemColumnsAndTheirTotals) {
    OnePrinter printers;
    // The catalog is declared before the form and the dialog, so it outlives both.
    fees.app().printers = &printers;
    ChargeTotalChildForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.childTypeId->setCurrentIndex(form.childTypeId->findData(qint64(1)));
    form.chargeLevelId->setCurrentIndex(form.chargeLevelId->findData(qint64(1)));
    // Refreshes directly, without showing the form. The range it starts with takes in today's
    // receipts but not the one of 2025, as the total of 3060.00 below shows.
    form.ref();
    Print dialog(fees.app(), *form.grid, u"收费汇总报表"_s);
    ASSERT_TRUE(dialog.init());
    const QString pdf = QDir(fees.book.folder()).filePath(u"list.pdf"_s);
    dialog.printer().setOutputFormat(QPrinter::PdfFormat);
    dialog.printer().setOutputFileName(pdf);
    dialog.printer().setPageSize(QPageSize(QPageSize::A4));
    dialog.printList();
    QProcess text;
    // The -layout option keeps the figures of a printed line together in column order for the
    // pattern below; the last - sends the text to standard output.
    text.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(30000));
    // The PDF names some characters by their radicals; compared in compatibility form.
    const QString printed =
        QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (const QString& seen : {u"收费汇总报表"_s, u"缴费金额"_s, u"保教费"_s, u"刘子墨"_s})
        EXPECT_TRUE(printed.contains(seen)) << seen.toStdString() << "\n" << printed.toStdString();
    // Every item column is on the page, with its total.
    EXPECT_TRUE(
        printed.contains(QRegularExpression(u"合计\\s+3060.00\\s+2400.00\\s+0.00\\s+0.00\\s+10.00\\s"_s)))
        << printed.toStdString();
}

}  // namespace
