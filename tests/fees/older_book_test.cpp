#include "books.h"
#include "core/settings_store.h"
#include "fees/forms/charge_form.h"
#include "fees/rules/money_moves.h"
#include "framework/buttons.h"

#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

Money yuan(qint64 amount) {
    return Money::fromInt(amount);
}

// A book as a release before receipts recorded what they took from the balance left it: deposits, receipts
// paid wholly and partly from balances, in cash and refunded, and collections of arrears.
void writeOlderBook(Connection& c) {
    auto sql = [&](const QString& statement, const SqlParams& params = {}) {
        auto done = c.execute(statement, params);
        EXPECT_TRUE(done.ok()) << statement.toStdString() << ": " << done.error().text.toStdString();
    };
    sql(u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s);
    const QString day = u"2026-12-01 00:00:00"_s;
    struct Kid {
        qint64 id;
        QString name;
        qint64 deposit, left;  // yuan
    };
    const Kid kids[] = {{1, u"王梓涵"_s, 1000, 0},
                        {2, u"李思琪"_s, 500, 300},
                        {3, u"张子轩"_s, 300, 0},
                        {4, u"刘雨桐"_s, 0, 0},
                        {5, u"陈浩然"_s, 2000, 900}};
    qint64 cashId = 0;
    auto cash = [&](qint64 type, qint64 code, qint64 amount, const QString& memo) {
        sql(u"INSERT INTO CashFlow (CashFlowId, CashFlowCode, CashFlowDate, CashFlowHandle, CashFlowMemo, "
            u"CashFlowMode, CashFlowMoney, CashFlowType, CashFlowTime) VALUES (?, ?, ?, '李老师', ?, '现金', "
            u"?, ?, "
            u"?)"_s,
            {++cashId, code, day, memo, amount * 10000, type, day});
    };
    for (const Kid& k : kids) {
        sql(u"INSERT INTO Child (ChildId, ChildName, ChildTypeId, childChargeLevelId, ChildStatus, "
            u"Prepayment) "
            u"VALUES (?, ?, 1, 1, '在园', ?)"_s,
            {k.id, k.name, k.deposit == 0 ? SqlParam(nullptr) : SqlParam(k.left * 10000)});
        if (k.deposit != 0) cash(3, 0, k.deposit, u"预缴款收入—"_s + k.name);
    }
    struct Receipt {
        int child;
        qint64 item, count, price, arrears, inCash;  // yuan
    };
    const Receipt receipts[] = {
        {1, 1, 1, 1200, 0, 200},    // 1000 from the balance, 200 in cash
        {2, 3, 1, 200, 0, 0},       // wholly from the balance
        {3, 1, 1, 1200, 400, 500},  // 300 from the balance, 400 owed
        {4, 3, 1, 200, 0, 200},     // no balance
        {2, 3, -1, 200, 0, -200},   // a refund
        {5, 1, 1, 1200, 100, 0},    // 1100 from the balance, 100 owed
    };
    qint64 id = 0;
    for (const Receipt& r : receipts) {
        ++id;
        const qint64 sum = r.count * r.price;
        sql(u"INSERT INTO Trans (TransId, ChildId, UserId, TransCode, TransDate, TransHandle, TransMemo, "
            u"TransSum, "
            u"TransArrears, TransMode) VALUES (?, ?, 0, ?, ?, '李老师', '', ?, ?, '现金')"_s,
            {id, r.child, u"SF20261201%1"_s.arg(id, 3, 10, QChar(u'0')), day, sum * 10000,
             r.arrears * 10000});
        sql(u"INSERT INTO ChargeList (ListId, TransId, ChargeId, ListUnit, ListPrice, ListCount, ListTotal, "
            u"ListMemo) VALUES (?, ?, ?, '月', ?, ?, ?, '')"_s,
            {id, id, r.item, r.price * 10000, r.count * 10000, sum * 10000});
        const QString name = kids[size_t(r.child - 1)].name;
        if (r.inCash != 0) cash(1, id, r.inCash, (r.inCash > 0 ? u"收费收入—"_s : u"退还收费—"_s) + name);
    }
    // Collections: 150 of receipt 3's 400, all 100 of receipt 6's.
    const std::tuple<qint64, qint64, qint64> paid[] = {{1, 3, 150}, {2, 6, 100}};
    for (const auto& [oweId, trans, amount] : paid) {
        sql(u"INSERT INTO OweList (OweListId, OweDate, Price1, Price2, Price3, TransId) SELECT ?, ?, "
            u"TransArrears, ?, TransArrears - ?, TransId FROM Trans WHERE TransId = ?"_s,
            {oweId, day, amount * 10000, amount * 10000, trans});
        sql(u"UPDATE Trans SET TransArrears = TransArrears - ? WHERE TransId = ?"_s, {amount * 10000, trans});
        cash(4, 0, amount, u"欠款收款--"_s + kids[trans == 3 ? 2 : 4].name);
    }
    SettingsStore store(c);
    const std::pair<const char16_t*, qint64> counters[] = {
        {u"child", 5}, {u"trans", id}, {u"chargelist", id}, {u"CashFlow", cashId}, {u"OweList", 2}};
    for (const auto& [key, value] : counters)
        EXPECT_TRUE(store.writeValue(QString::fromUtf16(key), QString::number(value)).ok());
    EXPECT_TRUE(store.writeValue(u"Prepayment"_s, u"是"_s).ok());
}

class OlderBook : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& [child, deposit] :
             std::map<int, qint64>{{1, 1000}, {2, 500}, {3, 300}, {4, 0}, {5, 2000}})
            fees.deposits[child] = yuan(deposit);
        fees.app().screens = &fees.book.screens;
    }
    Money cash() { return fees.amount(u"SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow"_s); }

    test::FeeBook fees{writeOlderBook};
    QWidget owner;
};

TEST_F(OlderBook, OpensWithBothEquationsAndSavesAndVoidsItsReceiptsWithoutLosingMoney) {
    ASSERT_EQ(fees.app().settings.prepayment, u"是"_s);
    EXPECT_EQ(
        fees.book.text(u"SELECT group_concat(TransPrepaid / 10000) FROM (SELECT TransPrepaid FROM Trans "
                       u"ORDER BY TransId)"_s),
        u"1000,200,300,0,0,1100"_s);
    fees.expectBooksAddUp();

    // Saved unchanged through the editor, a receipt paid from the balance books no money that never came in.
    for (const qint64 stored : {1, 2, 3}) {
        SCOPED_TRACE(stored);
        const qint64 transId = fees.number(
            u"SELECT TransId FROM Trans WHERE TransCode = 'SF20261201%1'"_s.arg(stored, 3, 10, QChar(u'0')));
        const Money before = cash();
        const qint64 cashRows = fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType = 1"_s);
        const Money balance = fees.balance(int(stored));  // receipt n is child n's
        ChargeForm editor(fees.app(), &owner, {transId});
        ASSERT_TRUE(editor.init());
        editor.save1->click();
        ASSERT_TRUE(editor.saved());
        EXPECT_EQ(cash(), before);
        EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType = 1"_s), cashRows);
        EXPECT_EQ(fees.balance(int(stored)), balance);
        fees.expectBooksAddUp();
    }

    // A void gives back what the receipt took.
    ASSERT_EQ(fees.balance(5), yuan(900));
    ASSERT_TRUE(voidReceipt(fees.app(), 6).done);
    EXPECT_EQ(fees.balance(5), yuan(2000));
    fees.expectBooksAddUp();
}

}  // namespace
