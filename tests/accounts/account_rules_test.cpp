/*
 * Checks the rules for accounts and money entries against a real test book, from opening the
 * tables to the lists a form offers. Tests drive saveAccount, deleteAccount and saveMoneyEntry,
 * then compare two views of the result: the tables held in memory (app().account, app().capital)
 * and the rows read back by SQL. An outcome is either done, refused by a rule with a message and
 * mostly a field, or failed because the database would not write. Failures are produced with
 * triggers, so that both views can be checked for leftovers.
 */
#include "accounts/rules/account_books.h"
#include "accounts/rules/account_save.h"
#include "accounts/rules/money_entry.h"
#include "core/database.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Dereferences the parse result unchecked, so pass only literals that are valid amounts; text
// meant to be rejected goes into a draft or an entry as a string.
Money money(const char16_t* text) {
    return *Money::parse(QString::fromUtf16(text));
}

// GoogleTest builds a new fixture for each TEST_F, so accounts, ids and triggers made in one test
// do not reach the next.
class AccountBook : public ::testing::Test {
  protected:
    // The book must be open before the account tables can be loaded from it. A fatal assertion
    // here keeps the test body from running.
    void SetUp() override {
        book.open();
        ASSERT_TRUE(openAccountBooks(app()).ok());
    }
    AppContext& app() { return book.app(); }

    // The empty first field of the draft asks for a new account. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value; after a refusal the caller goes on with
    // whatever id the outcome holds.
    QString addAccount(const QString& name, const QString& typeId, const QString& opening) {
        const AccountOutcome out = saveAccount(app(), {{}, typeId, name, u"王老师"_s, {}, opening});
        EXPECT_TRUE(out.done()) << (out.refused ? out.refused->message.toStdString() : "");
        return out.accountId;
    }
    // Reads the balance from the database, not from app().account, so a change made only in memory
    // shows up as a difference. The column holds the raw scaled integer; at(0) throws when the
    // account has no row.
    Money stored(const QString& accountId) {
        auto rows = app().conn.query(u"SELECT AccountMoney FROM Account WHERE AccountId=?"_s, {accountId});
        EXPECT_TRUE(rows.ok());
        return Money::fromRaw(std::get<qint64>(rows->rows.at(0).at(0)));
    }
    // Makes every write to the table fail, as a full disk would.
    void breakTable(const QString& table) {
        // One trigger for each operation, named like break_AccountINSERT, so a test can drop one
        // and leave the other two in force. They fire per row: a statement that touches no row
        // still succeeds.
        for (const char16_t* op : {u"INSERT", u"UPDATE", u"DELETE"})
            book.sql(u"CREATE TRIGGER break_"_s + table + QString::fromUtf16(op) + u" BEFORE "_s +
                     QString::fromUtf16(op) + u" ON "_s + table +
                     u" BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s);
    }

    test::Book book;
};

TEST_F(AccountBook, ANewBookHasTheTypesAndItemsAndAnOlderOneGetsThem) {
    EXPECT_EQ(app().accountType.count(), 5);
    EXPECT_EQ(app().capitalType.count(), 6);
    EXPECT_EQ(accountGroup(app(), u"5"_s), u"财务管理"_s);
    EXPECT_EQ(accountGroup(app(), u"1"_s), u"园务管理"_s);
    EXPECT_EQ(accountGroup(app(), u"99"_s), QString());

    // Dropping the four tables turns the book into one that never had accounts, which
    // addAccountTables must then fill.
    for (const QString& t : {u"Account"_s, u"AccountType"_s, u"Capital"_s, u"CapitalType"_s})
        book.sql(u"DROP TABLE "_s + t);
    ASSERT_TRUE(addAccountTables(app().conn).ok());
    ASSERT_TRUE(addAccountTables(app().conn).ok());  // a second run adds nothing
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM AccountType"_s), 5);
    // The two "#" rows are headings. With the four bookable items they make the six counted above.
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM CapitalType WHERE CapitalTypeId LIKE '#%'"_s), 2);
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM Account"_s), 0);
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM Capital"_s), 0);
}

TEST_F(AccountBook, AccountsGetTheirOwnIdsTheirGroupAndTheirOpeningBalance) {
    const QString cash = addAccount(u"  现金柜 "_s, u"4"_s, u"1200.50"_s);
    const QString bank = addAccount(u"工商银行"_s, u"4"_s, u"0"_s);
    EXPECT_NE(cash, bank);
    for (const QString& id : {cash, bank}) {
        // An underscore and nine digits, as in _000000002.
        EXPECT_EQ(id.size(), 10);
        EXPECT_TRUE(id.startsWith(u'_'));
    }
    const Account* a = app().account.find(cash);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->accountName, u"现金柜"_s);
    EXPECT_EQ(a->accountType, u"财务管理"_s);
    EXPECT_EQ(stored(cash), money(u"1200.50"));

    // A change leaves the balance alone, whatever the draft holds, and moves the group with the type.
    const AccountOutcome changed = saveAccount(app(), {cash, u"1"_s, u"备用金"_s, {}, u"抽屉里"_s, u"99"_s});
    ASSERT_TRUE(changed.done());
    EXPECT_EQ(stored(cash), money(u"1200.50"));
    EXPECT_EQ(app().account.find(cash)->accountType, u"园务管理"_s);
    EXPECT_EQ(app().account.find(cash)->accountMemo, u"抽屉里"_s);
}

TEST_F(AccountBook, AnAccountIsRefusedWithItsFieldNamed) {
    struct Case {
        AccountDraft draft;
        QString message;
        QString field;
    };
    // Each draft breaks one rule and is otherwise valid, so the field named can only come from
    // that rule. Type 77 is not in the table, 12.345 has a third decimal, and a new account may
    // not leave its opening balance empty.
    const Case cases[] = {
        {{{}, {}, u"现金"_s, {}, {}, u"0"_s}, u"请选择所属类别！"_s, u"AccountTypeId"_s},
        {{{}, u"77"_s, u"现金"_s, {}, {}, u"0"_s}, u"请选择所属类别！"_s, u"AccountTypeId"_s},
        {{{}, u"4"_s, u"   "_s, {}, {}, u"0"_s}, u"请输帐户名称！"_s, u"AccountName"_s},
        {{{}, u"4"_s, u"现金"_s, {}, {}, u"一百"_s}, u"当前余额应是数字"_s, u"AccountMoney"_s},
        {{{}, u"4"_s, u"现金"_s, {}, {}, u"12.345"_s}, u"当前余额应是数字"_s, u"AccountMoney"_s},
        {{{}, u"4"_s, u"现金"_s, {}, {}, u"-999999999999999.99"_s},
         u"金额超出范围，请检查！"_s,
         u"AccountMoney"_s},
        {{{}, u"4"_s, u"现金"_s, {}, {}, {}}, u"当前余额应是数字"_s, u"AccountMoney"_s},
    };
    for (const Case& c : cases) {
        const AccountOutcome out = saveAccount(app(), c.draft);
        ASSERT_TRUE(out.refused) << c.message.toStdString();
        // Only the start is compared, so a message may carry further explanation after it.
        EXPECT_TRUE(out.refused->message.startsWith(c.message)) << out.refused->message.toStdString();
        EXPECT_EQ(out.refused->field, c.field);
        EXPECT_EQ(out.refused->title, u"错误"_s);
    }
    EXPECT_EQ(app().account.count(), 0);
}

TEST_F(AccountBook, AFailedSaveLeavesNoHalfMadeAccountAndGivesItsIdBack) {
    const QString first = addAccount(u"现金"_s, u"4"_s, u"10"_s);
    breakTable(u"Account"_s);
    const AccountOutcome out = saveAccount(app(), {{}, u"4"_s, u"银行"_s, {}, {}, u"5"_s});
    ASSERT_TRUE(out.failed);
    EXPECT_EQ(app().account.count(), 1);
    EXPECT_FALSE(app().account.hasChanges());
    // The empty balance is no obstacle here: an edit ignores it, so the save gets as far as the
    // UPDATE trigger and fails there instead of being refused.
    const AccountOutcome edit = saveAccount(app(), {first, u"4"_s, u"改名"_s, {}, {}, {}});
    ASSERT_TRUE(edit.failed);
    EXPECT_EQ(app().account.find(first)->accountName, u"现金"_s);
    book.sql(u"DROP TRIGGER break_AccountINSERT"_s);
    // The failed save had taken number 2. Getting it again shows that the number was returned and
    // no gap is left.
    EXPECT_EQ(addAccount(u"银行"_s, u"4"_s, u"5"_s), u"_000000002"_s);
}

TEST_F(AccountBook, AnAccountWithEntriesIsNotDeleted) {
    const QString used = addAccount(u"现金"_s, u"4"_s, u"0"_s);
    const QString unused = addAccount(u"银行"_s, u"5"_s, u"0"_s);
    ASSERT_EQ(saveMoneyEntry(app(), {book.clock.today(), used, u"20"_s, u"1"_s, {}, {}}).capitalId, 1);

    const AccountOutcome refused = deleteAccount(app(), used);
    ASSERT_TRUE(refused.refused);
    EXPECT_EQ(refused.refused->message, u"此收支项目已经使用，不能删除！"_s);
    EXPECT_EQ(refused.refused->icon, MessageIcon::Critical);
    EXPECT_TRUE(app().account.contains(used));

    // Broken only after the refusal above, so that one is proved to come from the rule and not
    // from the trigger.
    breakTable(u"Account"_s);
    EXPECT_TRUE(deleteAccount(app(), unused).failed);
    EXPECT_TRUE(app().account.contains(unused));
    book.sql(u"DROP TRIGGER break_AccountDELETE"_s);
    EXPECT_TRUE(deleteAccount(app(), unused).done());
    EXPECT_FALSE(app().account.contains(unused));
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM Account"_s), 1);
}

TEST_F(AccountBook, AnEntryMovesItsAccountUpForIncomeAndDownForExpense) {
    const QString cash = addAccount(u"现金"_s, u"4"_s, u"100"_s);
    const EntryOutcome in =
        saveMoneyEntry(app(), {book.clock.today(), cash, u"250.25"_s, u"2"_s, u"张三"_s, u"捐款"_s});
    ASSERT_FALSE(in.refused || in.failed);
    EXPECT_EQ(in.balance, money(u"350.25"));
    const EntryOutcome out = saveMoneyEntry(app(), {book.clock.today(), cash, u"400"_s, u"4"_s, {}, {}});
    ASSERT_FALSE(out.refused || out.failed);
    // 100 + 250.25 = 350.25, then 350.25 - 400 = -49.75: an expense may overdraw the account.
    EXPECT_EQ(stored(cash), money(u"-49.75"));
    // Expenses are stored negative: 250.25 - 400 = -149.75, compared as raw integers.
    EXPECT_EQ(book.number(u"SELECT SUM(CapitalMoney) FROM Capital"_s), money(u"-149.75").raw());
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM Capital WHERE CapitalHuman='张三' AND CapitalMemo='捐款'"_s),
              1);
    // Entries add no cash-flow row.
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM CashFlow"_s), 0);

    const std::vector<EntryLine> journal = entryLines(app());
    ASSERT_EQ(journal.size(), 2u);
    // Both entries bear the same date and the later one comes first. The journal shows the expense
    // as a positive 400 in its own column.
    EXPECT_EQ(journal[0].item, u"日常支出"_s);
    EXPECT_EQ(journal[0].expense, money(u"400"));
    EXPECT_TRUE(journal[0].income.isZero());
    EXPECT_EQ(journal[1].income, money(u"250.25"));
    EXPECT_EQ(journal[1].account, u"现金"_s);
}

TEST_F(AccountBook, AnEntryThatCannotBeWrittenMovesNoBalance) {
    const QString cash = addAccount(u"现金"_s, u"4"_s, u"100"_s);
    // Only Capital is broken and Account can still be written, so a balance of 150 in either view
    // would mean that the two writes are not undone together.
    breakTable(u"Capital"_s);
    const EntryOutcome out = saveMoneyEntry(app(), {book.clock.today(), cash, u"50"_s, u"1"_s, {}, {}});
    ASSERT_TRUE(out.failed);
    EXPECT_EQ(app().account.find(cash)->accountMoney, money(u"100"));
    EXPECT_EQ(stored(cash), money(u"100"));
    EXPECT_EQ(app().capital.count(), 0);
    EXPECT_FALSE(app().account.hasChanges());
}

TEST_F(AccountBook, AnEntryIsRefusedWithItsFieldNamed) {
    const QString cash = addAccount(u"现金"_s, u"4"_s, u"100"_s);
    const DateTime today = book.clock.today();
    struct Case {
        MoneyEntry entry;
        QString message;
        QString field;
    };
    // An unknown account gets the same message as none at all. Zero and negative amounts parse but
    // are refused as not above 0, and the heading "#1" cannot be booked on.
    const Case cases[] = {
        {{DateTime(), cash, u"5"_s, u"1"_s, {}, {}}, u"请输入收支日期！"_s, u"date"_s},
        {{today, {}, u"5"_s, u"1"_s, {}, {}}, u"请选择收支帐户！"_s, u"AccountId"_s},
        {{today, u"_999999999"_s, u"5"_s, u"1"_s, {}, {}}, u"请选择收支帐户！"_s, u"AccountId"_s},
        {{today, cash, u"0"_s, u"1"_s, {}, {}}, u"金额必须大于0！"_s, u"Money"_s},
        {{today, cash, u"0.00"_s, u"1"_s, {}, {}}, u"金额必须大于0！"_s, u"Money"_s},
        {{today, cash, u"-5"_s, u"1"_s, {}, {}}, u"金额必须大于0！"_s, u"Money"_s},
        {{today, cash, u"五十"_s, u"1"_s, {}, {}}, u"金额应是数字"_s, u"Money"_s},
        {{today, cash, u"1.005"_s, u"1"_s, {}, {}}, u"金额应是数字"_s, u"Money"_s},
        {{today, cash, u"999999999999999.99"_s, u"1"_s, {}, {}}, u"金额超出范围，请检查！"_s, u"Money"_s},
        {{today, cash, u"99999999999999999999"_s, u"1"_s, {}, {}}, u"金额超出范围，请检查！"_s, u"Money"_s},
        {{today, cash, u"5"_s, {}, {}, {}}, u"请选择收支项目！"_s, u"CapitalTypeId"_s},
        {{today, cash, u"5"_s, u"#1"_s, {}, {}}, u"请选择收支项目！"_s, u"CapitalTypeId"_s},
    };
    for (const Case& c : cases) {
        const EntryOutcome out = saveMoneyEntry(app(), c.entry);
        ASSERT_TRUE(out.refused) << c.message.toStdString();
        EXPECT_TRUE(out.refused->message.startsWith(c.message)) << out.refused->message.toStdString();
        EXPECT_EQ(out.refused->field, c.field);
    }
    EXPECT_EQ(stored(cash), money(u"100"));
    EXPECT_EQ(book.number(u"SELECT COUNT(*) FROM Capital"_s), 0);
}

TEST_F(AccountBook, TheDropDownsListHeadingsOverTheirAccountsAndOnlyBookableItems) {
    addAccount(u"零钱"_s, u"4"_s, u"0"_s);
    addAccount(u"建设银行"_s, u"5"_s, u"0"_s);
    addAccount(u"园长备用"_s, u"2"_s, u"0"_s);
    QStringList shown;
    // Only the first character of the id is kept: "_" marks an account and nothing marks a
    // heading, so the expected list does not depend on the numbers given out.
    for (const ChoiceLine& l : accountChoices(app())) shown << l.text + u'|' + l.id.left(1);
    // Four spaces for each level. Headings without accounts stay in the list, and an account may
    // hang directly under a group, beside that group's subtypes.
    EXPECT_EQ(shown, (QStringList{u"园务管理|"_s, u"财务管理|"_s, u"    园长备用|_"_s, u"    现金|"_s,
                                  u"        零钱|_"_s, u"    银行存款|"_s, u"        建设银行|_"_s,
                                  u"系统维护|"_s}));

    QStringList items;
    for (const ChoiceLine& l : itemChoices(app())) items << l.text + u'|' + l.second + u'|' + l.id;
    // Kinds descending by their GBK bytes, as the office's code page orders them: 支出 before 收入.
    EXPECT_EQ(items, (QStringList{u"    取出|支出|3"_s, u"    日常支出|支出|4"_s, u"    存入|收入|1"_s,
                                  u"    其它收入|收入|2"_s}));
}

}  // namespace
