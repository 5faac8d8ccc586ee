/*
 * Takes one book through 250 random operations and then opens three report forms on what is left.
 * Memory, file and reports are compared after each step, so a mistake is caught at the step that
 * made it. SQL serves as the second opinion: the expected figures are computed from the tables
 * without the report code. The choices come from one generator, which makes their order part of
 * the test.
 */
#include "fees/books.h"
#include "fees/rules/money_moves.h"
#include "finance/forms/cash_flow_form.h"
#include "finance/forms/expend_total_form.h"
#include "finance/forms/operate_total_form.h"
#include "finance/rules/expend_records.h"
#include "finance/rules/expend_reports.h"
#include "framework/grid/xp_grid.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <random>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Receipts, deposits, collections and voids mixed with income and expense records entered, edited and
// deleted at random; after every step each record has its one cash row, and the journal and both reports
// agree with the same sums done in SQL.
TEST(RandomBooks, RecordsKeepTheirCashRowsAndTheReportsAddUp) {
    test::FeeBook fees;
    AppContext& app = fees.app();
    fees.book.sql(u"DELETE FROM ExpendItem"_s);
    fees.book.sql(
        u"INSERT INTO ExpendItem VALUES (1, '支出', '水电费', ''), (2, '收入', '场地出租', ''), "
        u"(3, '支出', '教具', ''), (4, '收入', '兴趣班', '')"_s);
    ASSERT_TRUE(app.expendItem.fill().ok());
    // The fixed seed repeats the same history, so a step number in a failure message can be
    // reached again. Adding or removing a single draw changes what follows it.
    std::mt19937 random(20261229);
    std::vector<int> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(fees.addChild(u"宝宝"_s + QString::number(i), random() % 500));
    // Needs a container that is not empty, or the remainder is a division by zero; the callers
    // check count() first. It returns a copy, so it can be given the temporary list made by ids.
    auto pick = [&](const auto& v) { return v[random() % v.size()]; };
    auto ids = [&](const auto& table) {
        std::vector<Id> all;
        for (const auto& row : table) all.push_back(keyOf(row));
        return all;
    };
    // Offsets 0 to 899 run from 2025-01-01 to 2027-06-19, so some records lie outside the two
    // years that the monthly check covers.
    auto anyDay = [&] { return DateTime::fromDate(QDate(2025, 1, 1).addDays(qint64(random() % 900))); };
    // The last name has 14 characters, 28 wide at two each: it fits the record's field of 30 but
    // not the cash row's field of 20.
    const QStringList modes = {u"现金"_s, u"银行转账"_s, u"支付宝扫码付款方式很长的名字"_s};
    auto draft = [&](Id listId) {
        ExpendDraft d;
        d.listId = listId;
        d.itemId = int(random() % 4) + 1;
        // An edit keeps the type and item of its record, reading the type from the sign of the
        // stored amount. A new record draws type and item separately, so an income may land on an
        // expense item.
        d.income = listId ? app.expendList.find(listId)->listMoney > Money() : random() % 2 == 0;
        if (listId) d.itemId = app.expendList.find(listId)->listItemId;
        // Raw values up to 49999999, or 4999.9999, so the sums also carry fractions smaller than a
        // cent. A draw of 0 is refused by the save, which is why the counters below add the
        // outcome and not 1.
        d.amount = Money::fromRaw(qint64(random() % 50000000));
        d.date = anyDay();
        d.mode = pick(modes);
        d.handle = random() % 2 ? u"李老师"_s : QString();
        return d;
    };

    int records = 0, edits = 0, deletes = 0;
    for (int step = 0; step < 250; ++step) {
        const int child = pick(children);
        // Two cases in eight add a record, two edit one and one deletes one, so the list grows
        // over time. Results of deposits, receipts and voids are not looked at: accepted or
        // refused, the sums must hold afterwards.
        switch (random() % 8) {
            case 0:
                saveDeposit(app,
                            {child, {}, Money::fromInt(qint64(random() % 300)), u"现金"_s, {}, anyDay()});
                break;
            case 1:
                saveReceipt(app, fees.draft(child, {{1, qint64(random() % 3)}}, qint64(random() % 100)));
                break;
            case 2:
                // The draw decides whether to void at all, so receipts pile up faster than they
                // are voided.
                if (app.trans.count() && random() % 2) voidReceipt(app, pick(ids(app.trans)));
                break;
            case 3:
            case 4:
                records += saveRecord(app, draft(0)).done;
                break;
            case 5:
            case 6:
                if (app.expendList.count()) edits += saveRecord(app, draft(pick(ids(app.expendList)))).done;
                break;
            case 7:
                if (app.expendList.count()) deletes += deleteRecord(app, pick(ids(app.expendList))).done;
                break;
        }
        // Counting the matching cash rows and asking for anything but 1 catches a missing row, a
        // double one, and one whose amount or date has drifted from the record.
        ASSERT_EQ(
            fees.number(u"SELECT count(*) FROM ExpendList r WHERE (SELECT count(*) FROM CashFlow f WHERE "
                        u"f.CashFlowType=2 AND f.CashFlowCode=r.ListId AND f.CashFlowMoney=r.ListMoney AND "
                        u"f.CashFlowDate=r.ListDate) <> 1"_s),
            0)
            << "a record without its one cash row, after step " << step;
        // The opposite direction, which the query above cannot see: a cash row whose record is
        // gone.
        ASSERT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=2 AND CashFlowCode NOT IN "
                              u"(SELECT ListId FROM ExpendList)"_s),
                  0)
            << "a cash row without its record, after step " << step;
        ASSERT_EQ(fees.number(u"SELECT count(*) FROM ExpendList"_s), app.expendList.count());
        ASSERT_EQ(fees.number(u"SELECT count(*) FROM CashFlow"_s), app.cashFlow.count());
        // Starts and ends in the middle of a year, so records fall on both sides of each bound.
        const DateTime from = DateTime::fromParts(2025, 6, 1), to = DateTime::fromParts(2026, 5, 31);
        Money cash, items, months;
        for (const CashFlow& f : cashFlowRows(app, from, to)) cash += f.cashFlowMoney;
        for (const ItemTotal& t : itemTotals(app, from, to)) items += t.total;
        for (const MonthTotal& m : monthlyTotals(app, 2025, 2026)) months += m.net;
        // Dates are compared as text. A stored '2026-05-31 00:00:00' sorts after the bare
        // '2026-05-31', so without the time the last day would be lost.
        const QString period = u" BETWEEN '2025-06-01' AND '2026-05-31 23:59:59'"_s;
        // The journal takes in cash rows of every type, so the sum has no condition on
        // CashFlowType. The coalesce turns the NULL of an empty period into 0.
        ASSERT_EQ(cash,
                  fees.amount(u"SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow WHERE CashFlowDate"_s +
                              period))
            << "after step " << step;
        ASSERT_EQ(items, fees.amount(u"SELECT coalesce(sum(ListMoney), 0) FROM ExpendList WHERE ListDate"_s +
                                     period))
            << "after step " << step;
        ASSERT_EQ(months, fees.amount(u"SELECT coalesce(sum(ListMoney), 0) FROM ExpendList WHERE ListDate "
                                      u"BETWEEN '2025-01-01' AND '2026-12-31 23:59:59'"_s))
            << "after step " << step;
    }
    // Guards against a history that hardly touches the records. About 62 additions, 62 edits and
    // 31 deletions are to be expected from 250 steps, so the limits leave room for refused ones.
    EXPECT_GT(records, 40);
    EXPECT_GT(edits, 30);
    EXPECT_GT(deletes, 10);

    QWidget owner;
    CashFlowForm journal(app, &owner);
    ASSERT_TRUE(journal.init());
    journal.reportDate->chooseRange(u"显示所有"_s);
    EXPECT_EQ(int(journal.rows().size()), fees.number(u"SELECT count(*) FROM CashFlow"_s));
    EXPECT_EQ(journal.grid->totalText(1),
              fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s).toString(2));

    ExpendTotalForm totals(app, &owner);
    ASSERT_TRUE(totals.init());
    totals.reportDate->chooseRange(u"显示所有"_s);
    // The order is part of the comparison below, which goes row by row. GROUP BY gives no row for
    // an item without records, so the form may not show one either.
    auto sums = app.conn.query(
        u"SELECT ListItemId, sum(ListMoney) FROM ExpendList GROUP BY ListItemId "
        u"ORDER BY ListItemId"_s);
    ASSERT_TRUE(sums.ok());
    ASSERT_EQ(totals.rows().size(), sums->rows.size());
    for (size_t i = 0; i < totals.rows().size(); ++i) {
        EXPECT_EQ(totals.rows()[i].itemId, std::get<qint64>(sums->rows[i][0]));
        EXPECT_EQ(totals.rows()[i].total.raw(), std::get<qint64>(sums->rows[i][1]));
    }
    EXPECT_EQ(totals.grid->totalText(1), fees.amount(u"SELECT sum(ListMoney) FROM ExpendList"_s).toString(2));

    OperateTotalForm months(app, &owner);
    ASSERT_TRUE(months.init());
    months.startYear->setCurrentText(u"2024"_s);
    months.endYear->setCurrentText(u"2027"_s);
    // Setting the years is followed by an explicit refresh before the rows are read.
    months.ref();
    // Four years, 2024 to 2027, of twelve months each.
    ASSERT_EQ(months.rows().size(), 48u);
    auto monthly = app.conn.query(
        u"SELECT substr(ListDate, 1, 7), sum(CASE WHEN ListMoney > 0 THEN ListMoney ELSE 0 END), "
        u"sum(CASE WHEN ListMoney < 0 THEN ListMoney ELSE 0 END) FROM ExpendList GROUP BY 1"_s);
    ASSERT_TRUE(monthly.ok());
    std::map<QString, std::pair<qint64, qint64>> bySql;
    for (const auto& row : monthly->rows)
        bySql[std::get<QString>(row[0])] = {std::get<qint64>(row[1]), std::get<qint64>(row[2])};
    for (size_t i = 0; i < months.rows().size(); ++i) {
        // Builds the key in the form of the query's first seven characters: row 14 gives 2024 + 1
        // and 2 + 1, so 2025-03.
        const QString key = u"%1-%2"_s.arg(2024 + int(i / 12)).arg(int(i % 12) + 1, 2, 10, QChar(u'0'));
        // Looking up a month without records inserts a pair of zeros, which is what the form has
        // to show for it.
        const auto [income, expense] = bySql[key];
        EXPECT_EQ(months.rows()[i].income.raw(), income) << key.toStdString();
        EXPECT_EQ(months.rows()[i].expense.raw(), expense) << key.toStdString();
        EXPECT_EQ(months.rows()[i].net.raw(), income + expense) << key.toStdString();
    }
    // The net total can equal the sum of the whole table only because the drawn dates all lie
    // within the four years shown.
    EXPECT_EQ(months.grid->totalText(3), fees.amount(u"SELECT sum(ListMoney) FROM ExpendList"_s).toString(2));
}

}  // namespace
