/*
 * Runs the income and expense rules against a test book and checks the outcome on two sides: by
 * SQL in the file, and in the tables the app keeps in memory. The fixture seeds three items,
 * builds drafts and takes text snapshots, so a test can compare the whole state before and after
 * an operation. Failures are provoked by breaking a table or by deleting rows with SQL behind the
 * memory tables' back. The last test is separate and covers how a stored payment mode is compared
 * with a chosen one.
 */
#include "core/cash_flow.h"
#include "core/pay_mode_match.h"
#include "fees/books.h"
#include "finance/rules/expend_items.h"
#include "finance/rules/expend_records.h"
#include "finance/rules/expend_reports.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class Expend : public ::testing::Test {
  protected:
    // Clears the items first, so ids 1 to 3 mean the same in the tests below. Item 3 has a memo
    // that starts with 【系统收支】, which is what makes it built in.
    Expend() {
        fees.book.sql(u"DELETE FROM ExpendItem"_s);
        fees.book.sql(
            u"INSERT INTO ExpendItem VALUES (1, '支出', '水电费', ''), (2, '收入', '场地出租', ''), "
            u"(3, '支出', '工资', '【系统收支】发放工资')"_s);
        // The rows were inserted by SQL, which leaves the id counter alone. With 3 written here
        // the next saved item gets 4, as SavingAnItem expects.
        EXPECT_TRUE(app().store.writeValue(u"ExpendItem"_s, u"3"_s).ok());
        // The insert went past the memory table, so it has to be read again before the rules can
        // find the items.
        EXPECT_TRUE(app().expendItem.fill().ok());
    }
    AppContext& app() { return fees.app(); }

    // The amount is passed without a sign; the income flag decides how it is stored. The blanks
    // around the mode and the handle and the time 14:20 are there on purpose: a saved record must
    // come out trimmed and dated at midnight. The listId is left alone, which makes the draft a
    // new record.
    ExpendDraft draft(bool income, int item, qint64 yuan) {
        ExpendDraft d;
        d.income = income;
        d.itemId = item;
        d.amount = Money::fromInt(yuan);
        d.date = DateTime::fromParts(2026, 12, 5, 14, 20);
        d.mode = u" 现金 "_s;
        d.handle = u"李老师 "_s;
        d.code = u"SZ-001"_s;
        d.memo = u"十二月"_s;
        return d;
    }
    // Reports a refusal or a failure with its own text but lets the test run on; the id returned
    // is then still 0 unless saveRecord wrote one.
    Id save(const ExpendDraft& d) {
        Id id = 0;
        const Outcome out = saveRecord(app(), d, &id);
        EXPECT_TRUE(out.done) << (out.refused  ? out.refused->message.toStdString()
                                  : out.failed ? out.failed->text.toStdString()
                                               : "");
        return id;
    }
    qint64 number(const QString& sql) { return fees.number(sql); }
    // What the file holds of the book and its counters.
    QString fileSnapshot() {
        QString s;
        for (const QString& sql : {u"SELECT group_concat(ListId || ':' || ListMoney || ':' || ListDate, ';') "
                                   u"FROM ExpendList"_s,
                                   u"SELECT group_concat(CashFlowId || ':' || CashFlowMoney || ':' || "
                                   u"CashFlowCode, ';') FROM CashFlow"_s,
                                   u"SELECT group_concat(SettingId || '=' || SettingValue, ';') FROM Setting "
                                   u"WHERE SettingId IN ('ExpendList', 'CashFlow', 'ExpendItem')"_s,
                                   u"SELECT group_concat(ItemId || ItemName, ';') FROM ExpendItem"_s}) {
            auto rows = app().conn.query(sql);
            // An aggregate without GROUP BY gives one row even for an empty table, so the question
            // mark stands for a query that failed. The counters are part of the text, so an id
            // used up by an abandoned save shows as a difference.
            s += rows && !rows->empty() ? displayText(rows->rows[0][0]) : u"?"_s;
            s += u'|';
        }
        return s;
    }
    // The file and the rows in memory.
    QString snapshot() {
        // Compares memory as well as the file, so it suits operations that must change neither.
        // Where memory is meant to catch up with the file, fileSnapshot is the one to use.
        QString s = fileSnapshot();
        for (const ExpendList& r : app().expendList) s += QString::number(r.listId) + r.listMoney.toString(2);
        for (const CashFlow& f : app().cashFlow)
            s += QString::number(f.cashFlowId) + f.cashFlowMoney.toString(2);
        for (const ExpendItem& i : app().expendItem) s += QString::number(i.itemId) + i.itemName;
        return s;
    }

    test::FeeBook fees;
};

// An expense of 100 is stored as -100 and an income of 100 as 100, in the record and in its cash
// row alike. The two rows are tied by CashFlowType 2 and a CashFlowCode equal to the record's id.
TEST_F(Expend, ARecordAndItsCashRowCarryTheSignOfItsType) {
    struct Case {
        bool income;
        int item;
        qint64 stored;
        QString memo;
    };
    for (const Case& c :
         {Case{false, 1, -100, u"费用支出—水电费"_s}, Case{true, 2, 100, u"其它收入—场地出租"_s}}) {
        const Id id = save(draft(c.income, c.item, 100));
        const ExpendList* r = app().expendList.find(id);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->listMoney, Money::fromInt(c.stored));
        EXPECT_EQ(r->listDate, DateTime::fromParts(2026, 12, 5));
        EXPECT_EQ(r->listMode, u"现金"_s);
        EXPECT_EQ(r->listHandle, u"李老师"_s);
        EXPECT_EQ(r->userId, 0);
        const QString where =
            u" FROM CashFlow WHERE CashFlowType=2 AND CashFlowCode="_s + QString::number(id);
        EXPECT_EQ(number(u"SELECT count(*)"_s + where), 1);
        // SQL sees the raw integer, so the expected amount is turned into its raw form as well.
        EXPECT_EQ(number(u"SELECT CashFlowMoney"_s + where), Money::fromInt(c.stored).raw());
        auto row = app().conn.query(
            u"SELECT CashFlowMemo, CashFlowDate, CashFlowMode, CashFlowHandle, CashFlowTime"_s + where);
        ASSERT_TRUE(row.ok());
        EXPECT_EQ(displayText(row->rows[0][0]), c.memo);
        EXPECT_EQ(displayText(row->rows[0][1]), u"2026-12-05 00:00:00"_s);
        EXPECT_EQ(displayText(row->rows[0][2]), u"现金"_s);
        EXPECT_EQ(displayText(row->rows[0][3]), u"李老师"_s);
        // The cash row's time comes from the book's clock, not from the draft, whose date is
        // 2026-12-05.
        EXPECT_EQ(displayText(row->rows[0][4]), u"2026-12-29 09:30:00"_s);
    }
}

TEST_F(Expend, AnEditMovesTheCashRowButKeepsItsMemoAndTime) {
    const Id id = save(draft(false, 1, 100));
    // Moves the clock on, so that a time rewritten by the edit would differ from the 09:30 of the
    // first save.
    fees.book.clock.set(DateTime::fromParts(2026, 12, 30, 8, 0));
    ExpendDraft d = draft(false, 1, 80);
    // A listId other than 0 turns the draft into an edit of that record.
    d.listId = id;
    d.date = DateTime::fromParts(2026, 11, 30);
    d.mode = u"银行转账"_s;
    d.handle = u"王老师"_s;
    save(d);
    EXPECT_EQ(number(u"SELECT ListMoney FROM ExpendList"_s), Money::fromInt(-80).raw());
    // Raw amounts count ten-thousandths, so -80 is -800000. Putting each expected column into the
    // condition makes a count of 1 prove them together.
    EXPECT_EQ(
        number(
            u"SELECT count(*) FROM CashFlow WHERE CashFlowMoney=-800000 AND CashFlowMemo='费用支出—水电费' "
            u"AND CashFlowDate='2026-11-30 00:00:00' AND CashFlowMode='银行转账' AND "
            u"CashFlowHandle='王老师' AND CashFlowTime='2026-12-29 09:30:00'"_s),
        1);
    // A second row here would mean the edit had added a cash row instead of changing the one it
    // had.
    EXPECT_EQ(number(u"SELECT count(*) FROM CashFlow"_s), 1);
    EXPECT_EQ(number(u"SELECT UserId FROM ExpendList"_s), 0);
}

TEST_F(Expend, RefusedInputWritesNothing) {
    struct Case {
        int item;
        qint64 yuan;
        QString message;
        QString field;
    };
    // Taken once for both cases, because neither may leave a trace, not even a raised counter.
    const QString before = snapshot();
    for (const Case& c :
         {Case{0, 100, u"请选择收支项目！"_s, u"ListItemId"_s}, Case{1, 0, u"金额为得为0！"_s, u"Money"_s}}) {
        const Outcome out = saveRecord(app(), draft(false, c.item, c.yuan));
        // ASSERT, since the lines below read through the refusal and could not do so without one.
        ASSERT_TRUE(out.refused);
        EXPECT_EQ(out.refused->message, c.message);
        EXPECT_EQ(out.refused->field, c.field);
        EXPECT_EQ(out.refused->icon, MessageIcon::Critical);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Expend, AGoneRecordOrItemIsNotSavedAsIfItWere) {
    const Id id = save(draft(false, 1, 100));
    ExpendDraft edit = draft(false, 1, 50);
    edit.listId = id;
    // Removes the record from the file only. Memory still lists it, so the edit can be refused
    // only if the save looks at the file.
    fees.book.sql(u"DELETE FROM ExpendList"_s);
    // Taken after the deletion and of the file alone: the cash row left behind must stay as it is,
    // while the row in memory is expected to go.
    QString before = fileSnapshot();
    Outcome out = saveRecord(app(), edit);
    ASSERT_TRUE(out.refused);
    EXPECT_EQ(out.refused->message, u"数据可能已被删除！"_s);
    EXPECT_EQ(fileSnapshot(), before);
    EXPECT_FALSE(app().expendList.contains(id));  // memory follows the file

    // An item deleted after the form listed it.
    fees.book.sql(u"DELETE FROM ExpendItem WHERE ItemId=2"_s);
    // Taken again, since the item deleted above has changed the file.
    before = fileSnapshot();
    out = saveRecord(app(), draft(true, 2, 100));
    ASSERT_TRUE(out.refused);
    EXPECT_EQ(out.refused->field, u"ListItemId"_s);
    EXPECT_EQ(fileSnapshot(), before);
    // The refused save also drops the vanished item from memory.
    EXPECT_FALSE(app().expendItem.contains(2));
}

TEST_F(Expend, AFailedSaveLeavesBothTablesAndTheirCounters) {
    const Id id = save(draft(false, 1, 100));
    // The edit would turn the stored expense of 100 into an income of 30, so a half-finished save
    // would show in the amounts of either table.
    ExpendDraft edit = draft(true, 2, 30);
    edit.listId = id;
    edit.itemId = 1;
    // A save writes both tables. Breaking each in turn makes one or the other write fail, for a
    // new record and for an edit, and the write that did work has to be undone in the file and in
    // memory.
    for (const QString& table : {u"ExpendList"_s, u"CashFlow"_s}) {
        for (const ExpendDraft& d : {draft(true, 2, 70), edit}) {
            SCOPED_TRACE(table.toStdString() + (d.listId ? " edit" : " new"));
            const QString before = snapshot();
            fees.breakTable(table);
            const Outcome out = saveRecord(app(), d);
            // Mended before the checks, so the next round starts with both tables writable.
            fees.mendTable(table);
            ASSERT_TRUE(out.failed);
            EXPECT_TRUE(out.failed->text.contains(u"磁盘已满"_s));
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(Expend, DeletingTakesTheRecordAndItsCashRowOrNeither) {
    // A second record that must survive, to show that the cash row is deleted by its code and not
    // by its type alone.
    const Id keep = save(draft(true, 2, 10));
    const Id id = save(draft(false, 1, 100));
    fees.breakTable(u"CashFlow"_s);
    // Taken while the table is broken and compared once it is mended. This works because a broken
    // table can still be read; only writing to it fails.
    const QString before = snapshot();
    Outcome out = deleteRecord(app(), id);
    fees.mendTable(u"CashFlow"_s);
    ASSERT_TRUE(out.failed);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(app().expendList.contains(id));

    // The same deletion succeeds now, so the failed attempt left nothing behind that blocks it.
    out = deleteRecord(app(), id);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(number(u"SELECT count(*) FROM ExpendList"_s), 1);
    EXPECT_EQ(number(u"SELECT count(*) FROM CashFlow WHERE CashFlowCode="_s + QString::number(keep)), 1);
    EXPECT_EQ(number(u"SELECT count(*) FROM CashFlow"_s), 1);
    EXPECT_FALSE(app().expendList.contains(id));
}

TEST_F(Expend, ItemsInUseOrBuiltInCannotGo) {
    struct Case {
        QString memo;
        bool builtIn;
    };
    // The mark counts only at the start of the memo, after leading blanks are skipped: two blanks
    // before it still make the item built in, while 非 before it does not. An empty memo is an
    // ordinary item.
    for (const Case& c : {Case{u"【系统收支】工资"_s, true}, Case{u"  【系统收支】"_s, true}, Case{{}, false},
                          Case{u"非【系统收支】"_s, false}})
        EXPECT_EQ(isBuiltInItem({1, u"支出"_s, u"x"_s, c.memo}), c.builtIn) << c.memo.toStdString();

    // Item 3 is now both built in and in use. The refusal expected for it is the built-in one, so
    // that check has to win over the one for use.
    ExpendDraft used = draft(false, 3, 5);
    save(used);
    save(draft(false, 1, 5));
    auto refused = itemDeletable(app(), 3);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, u"对不起，系统收支不能编辑及删除！"_s);
    EXPECT_EQ(refused->title, u"警告"_s);
    refused = itemDeletable(app(), 1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, u"此收费项目已经被使用，不允许删除！"_s);
    // An empty result means the item may be deleted; item 2 has no records.
    EXPECT_FALSE(itemDeletable(app(), 2));

    // Once its records are gone the item can go.
    std::vector<Id> ofItem;
    // The ids are collected first because deleteRecord takes rows out of the table being walked.
    for (const ExpendList& r : app().expendList)
        if (r.listItemId == 1) ofItem.push_back(r.listId);
    for (Id id : ofItem) EXPECT_TRUE(deleteRecord(app(), id).done);
    EXPECT_FALSE(itemDeletable(app(), 1));

    // The failed deletion must put the item back in memory and leave no pending change there;
    // after mending, the same call goes through.
    fees.breakTable(u"ExpendItem"_s);
    EXPECT_TRUE(deleteItem(app(), 1).failed);
    fees.mendTable(u"ExpendItem"_s);
    EXPECT_TRUE(app().expendItem.contains(1));
    EXPECT_FALSE(app().expendItem.hasChanges());
    EXPECT_TRUE(deleteItem(app(), 1).done);
    EXPECT_EQ(number(u"SELECT count(*) FROM ExpendItem WHERE ItemId=1"_s), 0);
}

TEST_F(Expend, SavingAnItem) {
    Id id = 0;
    // A name of blanks only counts as empty.
    Outcome out = saveItem(app(), {0, u"支出"_s, u"   "_s, {}});
    ASSERT_TRUE(out.refused);
    EXPECT_EQ(out.refused->message, u"请输入收支项目名称！"_s);
    EXPECT_EQ(out.refused->field, u"ItemName"_s);

    // Seventeen characters, of which the first 15 are kept.
    const QString longName = u"一二三四五六七八九十一二三四五六七"_s;
    ASSERT_TRUE(saveItem(app(), {0, u"收入"_s, longName, {}}, &id).done);
    // The counter stood at 3 after the fixture, so the first new item gets 4 and the second one
    // below gets 5.
    EXPECT_EQ(id, 4);
    EXPECT_EQ(app().expendItem.find(id)->itemName, longName.left(15));
    // Names may repeat; the type may change in an edit.
    ASSERT_TRUE(saveItem(app(), {0, u"收入"_s, longName, {}}, &id).done);
    ASSERT_TRUE(saveItem(app(), {id, u"支出"_s, u"维修"_s, u"房屋"_s}).done);
    EXPECT_EQ(
        number(u"SELECT count(*) FROM ExpendItem WHERE ItemId=5 AND ItemType='支出' AND ItemName='维修'"_s),
        1);

    // Covers both ways of saving while the table cannot be written: id 0 adds an item, id 5 edits
    // one.
    fees.breakTable(u"ExpendItem"_s);
    const QString before = snapshot();
    EXPECT_TRUE(saveItem(app(), {0, u"收入"_s, u"捐赠"_s, {}}).failed);
    EXPECT_TRUE(saveItem(app(), {5, u"收入"_s, u"捐赠"_s, {}}).failed);
    fees.mendTable(u"ExpendItem"_s);
    EXPECT_EQ(snapshot(), before);

    // Item 5 is gone from the file but still in memory, so the edit has to be refused rather than
    // write a row that no longer exists.
    fees.book.sql(u"DELETE FROM ExpendItem WHERE ItemId=5"_s);
    out = saveItem(app(), {5, u"收入"_s, u"捐赠"_s, {}});
    ASSERT_TRUE(out.refused);
    EXPECT_EQ(out.refused->message, u"数据可能已被删除！"_s);
}

TEST_F(Expend, MonthlyTotals) {
    // The days sit on the edges: January 31 and February 1 must fall into different months, and
    // December 31, 2025 must stay out of the year 2026.
    for (auto [income, day, yuan] : {std::tuple{true, DateTime::fromParts(2026, 1, 31), 500},
                                     {false, DateTime::fromParts(2026, 1, 31), 120},
                                     {false, DateTime::fromParts(2026, 2, 1), 80},
                                     {true, DateTime::fromParts(2025, 12, 31), 7}}) {
        ExpendDraft d = draft(income, income ? 2 : 1, yuan);
        d.date = day;
        save(d);
    }
    const std::vector<MonthTotal> year = monthlyTotals(app(), 2026, 2026);
    // Both years are included, and a month has its row whether or not it has records.
    ASSERT_EQ(year.size(), 12u);
    EXPECT_EQ(year[0].month, u"2026年1月"_s);
    EXPECT_EQ(year[11].month, u"2026年12月"_s);
    EXPECT_EQ(year[0].income, Money::fromInt(500));
    // Expenses stay negative, so the net is a plain sum: 500 + (-120) = 380.
    EXPECT_EQ(year[0].expense, Money::fromInt(-120));
    EXPECT_EQ(year[0].net, Money::fromInt(380));
    // A month of expenses only.
    EXPECT_EQ(year[1].income, Money());
    EXPECT_EQ(year[1].expense, Money::fromInt(-80));
    EXPECT_EQ(year[1].net, Money::fromInt(-80));
    EXPECT_TRUE(year[2].net.isZero());

    const std::vector<MonthTotal> three = monthlyTotals(app(), 2024, 2026);
    ASSERT_EQ(three.size(), 36u);
    // Twelve rows a year from January 2024: index 12 is January 2025 and index 23 is December
    // 2025, where the income of 7 lies.
    EXPECT_EQ(three[12].month, u"2025年1月"_s);
    EXPECT_EQ(three[23].income, Money::fromInt(7));
    // A first year after the last gives no rows and no error.
    EXPECT_TRUE(monthlyTotals(app(), 2027, 2026).empty());
}

TEST_F(Expend, ItemTotalsAndTheJournalLeaveOutReceiptsAndOtherPeriods) {
    const int child = fees.addChild(u"王小明"_s, 0);
    // The receipt adds a cash row but no income or expense record, so it must not show in the item
    // totals or the journal.
    ASSERT_TRUE(saveReceipt(app(), fees.draft(child, {{1, 1}})).saved);
    // Item 1 gets 100 on the 5th and 30 on the 6th, item 2 gets 40 on the 6th. The 1000 on the 7th
    // is one day past the period and large enough to stand out if it were counted.
    for (auto [item, day, yuan] : {std::tuple{1, 5, 100}, {1, 6, 30}, {2, 6, 40}, {1, 7, 1000}}) {
        ExpendDraft d = draft(item == 2, item, yuan);
        d.date = DateTime::fromParts(2026, 12, day);
        save(d);
    }
    const DateTime from = DateTime::fromParts(2026, 12, 5), to = DateTime::fromParts(2026, 12, 6);
    const std::vector<ItemTotal> totals = itemTotals(app(), from, to);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].itemName, u"水电费"_s);
    // 100 and 30, both expenses: -130. Both end days of the period are included.
    EXPECT_EQ(totals[0].total, Money::fromInt(-130));
    EXPECT_EQ(totals[1].total, Money::fromInt(40));
    EXPECT_EQ(journalLines(app(), from, to).size(), 3u);
    const QString name = u"场地出租"_s;
    // The optional name narrows the journal to one item; the longer period takes in the 7th, yet
    // only the one record of item 2 is left.
    EXPECT_EQ(journalLines(app(), from, DateTime::fromParts(2026, 12, 31), &name).size(), 1u);
    // The receipt's cash row lies in the period too.
    EXPECT_EQ(
        cashFlowRows(app(), DateTime::fromParts(2026, 12, 29), DateTime::fromParts(2026, 12, 29)).size(), 1u);
}

TEST(PayModeMatch, ANameCutToItsFieldStillMatches) {
    struct Case {
        QString stored;
        QString chosen;
        int width;
        bool matches;
    };
    // The width counts a Chinese character as 2 and a Latin letter as 1. In a field of 6, 银行转账支付
    // is cut to 银行转, and a银行转账 to a银行, which is 5 wide because another character would make 7. A
    // stored 银行 is only 4 wide, so it was not cut and does not match. A stored name longer than
    // the chosen one can match too, as 现金支票 does for 现金.
    for (const Case& c : {
             Case{u"现金"_s, u"现金"_s, 6, true},
             Case{u"现金支票"_s, u"现金"_s, 20, true},
             Case{u"银行转"_s, u"银行转账支付"_s, 6, true},
             Case{u"银行"_s, u"银行转账支付"_s, 6, false},
             Case{u"a银行"_s, u"a银行转账"_s, 6, true},
             Case{u"abcdef"_s, u"abcdefg"_s, 6, true},
             Case{u"abcde"_s, u"abcdefg"_s, 6, false},
             Case{u"现金"_s, u"银行"_s, 6, false},
             Case{QString(), u"银行转账支付"_s, 6, false},
         })
        EXPECT_EQ(payModeMatches(c.stored, c.chosen, c.width), c.matches)
            << c.stored.toStdString() << " / " << c.chosen.toStdString();
    // The same payment mode is kept in fields of three widths, so a comparison has to use the
    // width of the field it reads.
    EXPECT_EQ(textWidth(&Trans::transMode), 6);
    EXPECT_EQ(textWidth(&CashFlow::cashFlowMode), 20);
    EXPECT_EQ(textWidth(&ExpendList::listMode), 30);
}

}  // namespace
