#include "books.h"
#include "core/database.h"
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

// Rows as an older release wrote them, by SQL on the file.
class OlderRows {
  public:
    struct Line {
        qint64 item, count, price;  // price in yuan
    };
    // A line of the first fee item at the amount given.
    static Line fee(qint64 yuan) { return {1, 1, yuan}; }
    explicit OlderRows(Connection& c) : c_(c) {}
    void sql(const QString& statement, const SqlParams& params = {}) {
        auto done = c_.execute(statement, params);
        EXPECT_TRUE(done.ok()) << statement.toStdString() << ": " << done.error().text.toStdString();
    }
    void child(qint64 id, const QString& name, std::optional<qint64> balanceYuan) {
        sql(u"INSERT INTO Child (ChildId, ChildName, ChildTypeId, childChargeLevelId, ChildStatus, "
            u"Prepayment) VALUES (?, ?, 1, 1, '在园', ?)"_s,
            {id, name, balanceYuan ? SqlParam(*balanceYuan * 10000) : SqlParam(nullptr)});
    }
    void cash(qint64 type, qint64 code, const QString& day, qint64 yuan, const QString& memo) {
        sql(u"INSERT INTO CashFlow (CashFlowId, CashFlowCode, CashFlowDate, CashFlowHandle, CashFlowMemo, "
            u"CashFlowMode, CashFlowMoney, CashFlowType, CashFlowTime) VALUES (?, ?, ?, '李老师', ?, '现金', "
            u"?, ?, ?)"_s,
            {++cashId, code, day + u" 00:00:00"_s, memo, yuan * 10000, type, day + u" 10:00:00"_s});
    }
    void deposit(const QString& day, const QString& name, qint64 yuan) {
        cash(3, 0, day, yuan, u"预缴款收入—"_s + name);
    }
    // A receipt of one line of the item; its cash row when inCash is not 0.
    void receipt(qint64 id, qint64 child, const QString& name, const QString& day, Line line,
                 qint64 arrearsYuan, qint64 inCash) {
        const qint64 sum = line.count * line.price;
        sql(u"INSERT INTO Trans (TransId, ChildId, UserId, TransCode, TransDate, TransHandle, TransMemo, "
            u"TransSum, TransArrears, TransMode) VALUES (?, ?, 0, ?, ?, '李老师', '', ?, ?, '现金')"_s,
            {id, child, u"SF"_s + QString(day).remove(u'-') + u"%1"_s.arg(id, 3, 10, QChar(u'0')),
             day + u" 00:00:00"_s, sum * 10000, arrearsYuan * 10000});
        sql(u"INSERT INTO ChargeList (ListId, TransId, ChargeId, ListUnit, ListPrice, ListCount, ListTotal, "
            u"ListMemo) VALUES (?, ?, ?, '月', ?, ?, ?, '')"_s,
            {id, id, line.item, line.price * 10000, line.count * 10000, sum * 10000});
        if (inCash != 0) cash(1, id, day, inCash, (inCash > 0 ? u"收费收入—"_s : u"退还收费—"_s) + name);
        receipts = std::max(receipts, id);
    }
    void collection(qint64 oweId, qint64 trans, const QString& day, const QString& name, qint64 yuan) {
        sql(u"INSERT INTO OweList (OweListId, OweDate, Price1, Price2, Price3, TransId) SELECT ?, ?, "
            u"TransArrears, ?, TransArrears - ?, TransId FROM Trans WHERE TransId = ?"_s,
            {oweId, day + u" 10:00:00"_s, yuan * 10000, yuan * 10000, trans});
        sql(u"UPDATE Trans SET TransArrears = TransArrears - ? WHERE TransId = ?"_s, {yuan * 10000, trans});
        cash(4, 0, day, yuan, u"欠款收款--"_s + name);
    }
    void counters(qint64 children, qint64 collections) {
        SettingsStore store(c_);
        const std::pair<const char16_t*, qint64> values[] = {{u"child", children},
                                                             {u"trans", receipts},
                                                             {u"chargelist", receipts},
                                                             {u"CashFlow", cashId},
                                                             {u"OweList", collections}};
        for (const auto& [key, value] : values)
            EXPECT_TRUE(store.writeValue(QString::fromUtf16(key), QString::number(value)).ok());
        EXPECT_TRUE(store.writeValue(u"Prepayment"_s, u"是"_s).ok());
    }

    qint64 cashId = 0;
    qint64 receipts = 0;

  private:
    Connection& c_;
};

// The older release at work on a book, booking on the file as it booked: a receipt took from the balance as
// it stood when it was saved, whatever its date, and wrote a cash row for whatever was paid in cash; an edit
// stored the receipt again under a new id against the balance as it then stood, and its collections stayed
// with the old id; neither an edit nor a void gave back what the receipt had taken. It keeps the truth: what
// each receipt took, what each child deposited and what the balance lost to edits and voids.
struct OlderTruth {
    std::map<qint64, QString> names;
    std::map<qint64, qint64> balance, deposited, lost;  // by child, in yuan
    std::map<qint64, qint64> took, childOf;             // by receipt
};

class OlderRelease : public OlderTruth {
  public:
    explicit OlderRelease(Connection& c) : rows(c) {
        rows.sql(u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s);
    }
    void child(qint64 id, const QString& name) {
        rows.child(id, name, std::nullopt);
        names[id] = name;
        balance[id] = 0;
    }
    void rename(qint64 id, const QString& name) {
        rows.sql(u"UPDATE Child SET ChildName = ? WHERE ChildId = ?"_s, {name, id});
        names[id] = name;
    }
    // A refund of a deposit is a negative one.
    void deposit(qint64 id, const QString& day, qint64 yuan) {
        rows.deposit(day, names[id].trimmed(), yuan);
        balance[id] += yuan;
        deposited[id] += yuan;
    }
    qint64 receipt(qint64 id, const QString& day, OlderRows::Line line, qint64 arrearsYuan = 0) {
        const qint64 sum = line.count * line.price;
        const qint64 received = sum - (sum > 0 ? arrearsYuan : 0);
        qint64 take = 0;
        if (balance[id] != 0 && sum > 0) take = received > balance[id] ? balance[id] : received;
        balance[id] -= take;
        const qint64 transId = ++rows.receipts;
        rows.receipt(transId, id, names[id].trimmed(), day, line, sum > 0 ? arrearsYuan : 0, received - take);
        took[transId] = take;
        childOf[transId] = id;
        return transId;
    }
    void collect(qint64 transId, const QString& day, qint64 yuan) {
        rows.collection(++collections, transId, day, names[childOf[transId]].trimmed(), yuan);
    }
    qint64 edit(qint64 transId, const QString& day, OlderRows::Line line, qint64 arrearsYuan = 0) {
        const qint64 id = childOf[transId];
        drop(transId);
        return receipt(id, day, line, arrearsYuan);
    }
    void voidReceipt(qint64 transId) { drop(transId); }
    void leaveAndComeBack(qint64 id, const QString& left) {
        rows.sql(u"UPDATE Child SET ChildStatus = '离园', ChildLeaveDate = ? WHERE ChildId = ?"_s,
                 {left + u" 00:00:00"_s, id});
        rows.sql(u"INSERT INTO Leave (LeaveId, LeaveName, LeaveDate, LeaveMode) VALUES (?, ?, ?, '休学')"_s,
                 {id, names[id], left + u" 00:00:00"_s});
        rows.sql(u"UPDATE Child SET ChildStatus = '在校' WHERE ChildId = ?"_s, {id});
    }
    // The balances as the older release left them, and the counters.
    void close() {
        for (const auto& [id, yuan] : balance)
            rows.sql(u"UPDATE Child SET Prepayment = ? WHERE ChildId = ?"_s, {yuan * 10000, id});
        rows.counters(qint64(names.size()), collections);
    }

    OlderRows rows;
    qint64 collections = 0;

  private:
    void drop(qint64 transId) {
        rows.sql(u"DELETE FROM Trans WHERE TransId = ?"_s, {transId});
        rows.sql(u"DELETE FROM ChargeList WHERE TransId = ?"_s, {transId});
        rows.sql(u"DELETE FROM CashFlow WHERE CashFlowType = 1 AND CashFlowCode = ?"_s, {transId});
        lost[childOf[transId]] += took[transId];
        took.erase(transId);
    }
};

// A book as a release before receipts recorded what they took from the balance left it: deposits, receipts
// paid wholly and partly from balances, in cash and refunded, and collections of arrears.
void writeOlderBook(Connection& c) {
    OlderRows w(c);
    w.sql(u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s);
    const QString day = u"2026-12-01"_s;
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
    for (const Kid& k : kids) {
        w.child(k.id, k.name, k.deposit == 0 ? std::nullopt : std::optional<qint64>(k.left));
        if (k.deposit != 0) w.deposit(day, k.name, k.deposit);
    }
    struct Receipt {
        int child;
        OlderRows::Line line;
        qint64 arrears, inCash;  // yuan
    };
    const Receipt receipts[] = {
        {1, {1, 1, 1200}, 0, 200},    // 1000 from the balance, 200 in cash
        {2, {3, 1, 200}, 0, 0},       // wholly from the balance
        {3, {1, 1, 1200}, 400, 500},  // 300 from the balance, 400 owed
        {4, {3, 1, 200}, 0, 200},     // no balance
        {2, {3, -1, 200}, 0, -200},   // a refund
        {5, {1, 1, 1200}, 100, 0},    // 1100 from the balance, 100 owed
    };
    qint64 id = 0;
    for (const Receipt& r : receipts) {
        ++id;
        w.receipt(id, r.child, kids[size_t(r.child - 1)].name, day, r.line, r.arrears, r.inCash);
    }
    // Collections: 150 of receipt 3's 400, all 100 of receipt 6's.
    w.collection(1, 3, day, kids[2].name, 150);
    w.collection(2, 6, day, kids[4].name, 100);
    w.counters(5, 2);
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

// Both equations of the books by SQL on the file. A receipt dated before the cash journal's first row was
// paid outside the journal, so only the later ones must show their cash; every child's balance is its
// deposits, found by its name, less what its receipts took.
void expectJournalBooksAddUp(test::FeeBook& fees) {
    EXPECT_EQ(
        fees.number(u"SELECT count(*) FROM Trans t WHERE substr(t.TransDate, 1, 10) >= (SELECT "
                    u"min(substr(CashFlowDate, 1, 10)) FROM CashFlow) AND TransSum - TransArrears <> "
                    u"(SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow f WHERE f.CashFlowType = 1 AND "
                    u"f.CashFlowCode = t.TransId) + coalesce(TransPrepaid, 0) + "
                    u"(SELECT coalesce(sum(Price2), 0) FROM OweList o WHERE o.TransId = t.TransId)"_s),
        0)
        << "a receipt's received amount is not its cash, prepayment and collections";
    EXPECT_EQ(
        fees.number(u"SELECT count(*) FROM Child c WHERE coalesce(c.Prepayment, 0) <> "
                    u"(SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow f WHERE f.CashFlowType = 3 "
                    u"AND f.CashFlowMemo = '预缴款收入—' || c.ChildName) - "
                    u"(SELECT coalesce(sum(TransPrepaid), 0) FROM Trans t WHERE t.ChildId = c.ChildId)"_s),
        0)
        << "a child's balance is not its deposits less what its receipts took";
}

QString takes(test::FeeBook& fees) {
    return fees.book.text(
        u"SELECT group_concat(coalesce(TransPrepaid, 'x') / 10000) FROM (SELECT TransPrepaid "
        u"FROM Trans ORDER BY TransId)"_s);
}

// A book begun under a release without the cash journal and upgraded by a later older release: months of
// receipts with no cash rows at all (one with arrears above its sum, which that release let through), then
// the journal from its first deposit on, with receipts paid partly and wholly from the balances and a
// collection.
void writeBookBeganBeforeTheJournal(Connection& c) {
    OlderRows w(c);
    w.sql(u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s);
    w.child(1, u"王梓涵"_s, 200);
    w.child(2, u"李思琪"_s, 0);
    w.child(3, u"张子轩"_s, std::nullopt);
    w.receipt(1, 1, u"王梓涵"_s, u"2025-11-03"_s, OlderRows::fee(1510), 0, 0);
    w.receipt(2, 1, u"王梓涵"_s, u"2025-12-01"_s, OlderRows::fee(800), 0, 0);
    w.receipt(3, 2, u"李思琪"_s, u"2026-01-05"_s, OlderRows::fee(1460), 0, 0);
    w.receipt(4, 2, u"李思琪"_s, u"2026-02-02"_s, OlderRows::fee(200), 250, 0);
    w.deposit(u"2026-03-02"_s, u"王梓涵"_s, 1000);  // the journal's first row
    w.deposit(u"2026-03-03"_s, u"李思琪"_s, 600);
    w.receipt(5, 1, u"王梓涵"_s, u"2026-03-09"_s, OlderRows::fee(1200), 0, 200);  // 1000 from the balance
    w.receipt(6, 2, u"李思琪"_s, u"2026-03-10"_s, OlderRows::fee(1200), 200,
              400);  // 600 from the balance, 200 owed
    w.receipt(7, 3, u"张子轩"_s, u"2026-03-11"_s, OlderRows::fee(200), 0, 200);  // no balance
    w.collection(1, 6, u"2026-03-20"_s, u"李思琪"_s, 200);
    w.deposit(u"2026-04-01"_s, u"王梓涵"_s, 500);
    w.receipt(8, 1, u"王梓涵"_s, u"2026-04-07"_s, OlderRows::fee(300), 0, 0);  // wholly from the balance
    w.counters(3, 1);
}

TEST(OlderBookWithoutJournal, ReceiptsFromBeforeTheJournalTookNothingAndLaterOnesTheirTrueTake) {
    test::FeeBook fees(writeBookBeganBeforeTheJournal);
    EXPECT_EQ(takes(fees), u"0,0,0,0,1000,600,0,300"_s);
    expectJournalBooksAddUp(fees);

    // A void of an early receipt gives back nothing, and the next fee draws only on the real balance.
    ASSERT_EQ(fees.balance(1), Money::fromInt(200));
    ASSERT_TRUE(voidReceipt(fees.app(), 1).done);
    EXPECT_EQ(fees.balance(1), Money::fromInt(200));
    ASSERT_TRUE(voidReceipt(fees.app(), 4).done);
    EXPECT_EQ(fees.balance(2), Money());
    auto out = saveReceipt(fees.app(), fees.draft(1, {{1, 1}}));
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.saved->money.prepaid, Money::fromInt(200));
    EXPECT_EQ(out.saved->money.cash, Money::fromInt(1000));
    EXPECT_EQ(fees.balance(1), Money());
    expectJournalBooksAddUp(fees);
}

// A receipt booked by the save today, and an older release's receipt whose arrears pass its sum, after a
// start that finds what they took missing: the fill gives back what the save stored, below 0 too.
class NegativeTakes : public ::testing::Test {
  protected:
    void SetUp() override { app().settings.prepayment = u"是"_s; }
    AppContext& app() { return fees.app(); }
    void deposit(int child, qint64 yuan) {
        // A refund may leave the balance below 0 once the office agrees.
        ASSERT_TRUE(saveDeposit(app(), {child, app().child.find(child)->childName, Money::fromInt(yuan),
                                        u"现金"_s, u"李老师"_s, app().clock->today(), true})
                        .done);
        fees.deposits[child] += Money::fromInt(yuan);
    }
    SavedReceipt save(const ReceiptDraft& d) {
        auto out = saveReceipt(app(), d);
        EXPECT_TRUE(out.saved) << (out.refused ? out.refused->message.toStdString() : "");
        return out.saved.value_or(SavedReceipt{});
    }
    ReceiptDraft editOf(Id transId) {
        const Trans* t = app().trans.find(transId);
        ReceiptDraft d = fees.draft(t->childId, {});
        d.storedId = transId;
        d.collectedAtOpen = *collectedOn(app(), transId);
        d.code = t->transCode;
        d.arrears = t->transArrears;
        return d;
    }
    // Forgets what every receipt took, as a book of an older release holds it, and starts again.
    void upgradeAsAnOlderBook() {
        fees.book.sql(u"UPDATE Trans SET TransPrepaid = NULL"_s);
        ASSERT_TRUE(updateData(app().conn).ok());
        for (TableBase* t : app().tables()) ASSERT_TRUE(t->fill().ok()) << t->name();
    }
    Money takeOf(Id transId) {
        return fees.amount(u"SELECT TransPrepaid FROM Trans WHERE TransId = "_s + QString::number(transId));
    }

    test::FeeBook fees;
};

TEST_F(NegativeTakes, TheFillReachesWhatTheSaveStoredBelowZero) {
    // A negative balance's debt collected in cash: 1200 due, 1300 paid.
    const int debtor = fees.addChild(u"周五"_s);
    deposit(debtor, 200);
    deposit(debtor, -300);
    const SavedReceipt debt = save(fees.draft(debtor, {{1, 1}}));
    ASSERT_EQ(debt.money.prepaid, Money::fromInt(-100));
    ASSERT_EQ(debt.money.cash, Money::fromInt(1300));

    // The same debt on a receipt whose collections come to more than it is lowered to: the edit keeps the
    // take of -50 and refunds the rest.
    const int other = fees.addChild(u"吴六"_s);
    deposit(other, 100);
    deposit(other, -150);
    const SavedReceipt owed = save(fees.draft(other, {{1, 1}}, 300));
    ASSERT_EQ(owed.money.prepaid, Money::fromInt(-50));
    ASSERT_TRUE(saveCollection(app(), {owed.transId, u"吴六"_s, Money::fromInt(300), u"现金"_s, u"李老师"_s,
                                       app().clock->today()})
                    .done);
    ReceiptDraft lower = editOf(owed.transId);
    lower.lines = fees.draft(other, {{3, 1}}).lines;  // 200
    lower.arrears = Money();
    const SavedReceipt lowered = save(lower);
    ASSERT_EQ(lowered.money.prepaid, Money::fromInt(-50));
    ASSERT_EQ(lowered.money.cash, Money::fromInt(-50));

    // An older release's receipt with arrears above its sum, saved against a balance of 200: it took the
    // received amount of -50, so the balance rose to 250, and it wrote no cash row.
    const int older = fees.addChild(u"郑七"_s);
    deposit(older, 200);
    fees.book.sql(u"UPDATE Child SET Prepayment = 2500000 WHERE ChildId = "_s + QString::number(older));
    OlderRows(app().conn).receipt(90, older, u"郑七"_s, u"2026-12-29"_s, OlderRows::fee(100), 150, 0);

    upgradeAsAnOlderBook();
    EXPECT_EQ(takeOf(debt.transId), Money::fromInt(-100));
    EXPECT_EQ(takeOf(lowered.transId), Money::fromInt(-50));
    EXPECT_EQ(takeOf(90), Money::fromInt(-50));
    fees.expectBooksAddUp();
    EXPECT_EQ(fees.balance(older), Money::fromInt(250));

    // A void gives back what was taken: the debt again, and the 50 the balance gained.
    ASSERT_TRUE(voidReceipt(app(), debt.transId).done);
    EXPECT_EQ(fees.balance(debtor), Money::fromInt(-100));
    ASSERT_TRUE(voidReceipt(app(), 90).done);
    EXPECT_EQ(fees.balance(older), Money::fromInt(200));
}

// An office's own book of the older release, with its habits: two children of one name, a child renamed after
// the deposit, a name stored with a trailing blank, a receipt typed with an earlier date after the deposit, a
// deposit and its refund on a receipt's day, a receipt part from the balance part in cash, arrears carried
// and collected across months, a child who left and came back, receipts edited and voided, and a negative
// balance's debt collected in cash.
OlderTruth writeOfficeBook(Connection& c) {
    OlderRelease w(c);
    const auto fee = OlderRows::fee;
    const OlderRows::Line bus{3, 1, 200};
    const QStringList names = {u"王子涵"_s, u"王子涵"_s, u"陈一"_s, u"李娜 "_s, u"刘洋"_s,
                               u"赵敏"_s,   u"孙悦"_s,   u"周涛"_s, u"吴昊"_s,  u"郑爽"_s};
    for (qint64 id = 1; id <= names.size(); ++id) w.child(id, names[int(id - 1)]);
    w.deposit(1, u"2026-03-02"_s, 1000);  // the journal's first row
    w.deposit(2, u"2026-03-02"_s, 600);
    w.deposit(8, u"2026-03-02"_s, 1200);
    w.deposit(9, u"2026-03-02"_s, 1000);
    w.deposit(10, u"2026-03-02"_s, 200);
    w.deposit(3, u"2026-03-03"_s, 1000);
    w.rename(3, u"陈依依"_s);
    w.deposit(4, u"2026-03-03"_s, 500);
    w.receipt(1, u"2026-03-05"_s, fee(800));  // 1: wholly from the balance
    w.receipt(2, u"2026-03-05"_s, fee(600));  // 2: the other 王子涵's, wholly
    w.receipt(3, u"2026-03-09"_s, fee(800));  // 3: under the new name
    w.receipt(4, u"2026-03-09"_s, bus);       // 4
    w.deposit(5, u"2026-03-16"_s, 1000);
    w.receipt(5, u"2026-03-10"_s, fee(800));  // 5: typed after the deposit, dated before it
    w.deposit(7, u"2026-03-10"_s, 500);
    const qint64 owed = w.receipt(7, u"2026-03-10"_s, fee(1200), 400);  // 500 from the balance, 300 in cash
    w.collect(owed, u"2026-04-08"_s, 150);
    w.collect(owed, u"2026-05-06"_s, 250);
    w.receipt(7, u"2026-05-06"_s, fee(1200));  // all cash
    w.receipt(8, u"2026-03-09"_s, fee(1200));
    w.leaveAndComeBack(8, u"2026-04-01"_s);
    w.deposit(8, u"2026-05-06"_s, 300);
    w.receipt(8, u"2026-05-08"_s, bus);
    w.deposit(6, u"2026-04-06"_s, 600);
    w.receipt(6, u"2026-04-06"_s, bus);        // 200 from the balance
    w.deposit(6, u"2026-04-06"_s, -400);       // the rest handed back the same day
    w.receipt(6, u"2026-04-06"_s, fee(1200));  // all cash
    // Edited: taken again from what was left; voided: the take lost with it.
    const qint64 edited = w.receipt(9, u"2026-03-09"_s, fee(600));
    w.edit(edited, u"2026-03-09"_s, fee(500));  // 400 from the balance, 100 in cash
    w.deposit(9, u"2026-04-07"_s, 300);
    w.voidReceipt(w.receipt(9, u"2026-04-07"_s, fee(300)));
    const qint64 collected = w.receipt(9, u"2026-05-06"_s, fee(1200), 200);
    w.collect(collected, u"2026-05-20"_s, 100);
    w.edit(collected, u"2026-05-06"_s, fee(1200), 100);  // its collection stays with the old id
    w.deposit(10, u"2026-03-20"_s, -300);                // handed back beyond the balance
    w.receipt(10, u"2026-04-06"_s, fee(1200));           // the debt of 100 collected in cash
    w.close();
    return w;
}

// Every receipt's received amount is its cash, its take and its collections; every child's balance is its
// deposits less what its receipts took, less what the older release's edits and voids kept.
void expectOfficeBookAddsUp(test::FeeBook& fees, const OlderTruth& truth) {
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans t WHERE TransSum - TransArrears <> (SELECT "
                          u"coalesce(sum(CashFlowMoney), 0) FROM CashFlow f WHERE f.CashFlowType = 1 AND "
                          u"f.CashFlowCode = t.TransId) + TransPrepaid + (SELECT coalesce(sum(Price2), 0) "
                          u"FROM OweList o WHERE o.TransId = t.TransId)"_s),
              0);
    for (const auto& [child, deposited] : truth.deposited) {
        const Money taken = fees.amount(
            u"SELECT coalesce(sum(TransPrepaid), 0) FROM Trans WHERE ChildId = "_s + QString::number(child));
        const auto lost = truth.lost.find(child);
        EXPECT_EQ(fees.balance(int(child)).toString(2),
                  (yuan(deposited) - taken - yuan(lost == truth.lost.end() ? 0 : lost->second)).toString(2))
            << "child " << child;
    }
}

TEST(OfficeBook, EveryTakeIsWhatTheJournalShowsAndComesBackOnAVoidOrALowering) {
    OlderTruth truth;
    test::FeeBook fees([&](Connection& c) { truth = writeOfficeBook(c); });
    AppContext& app = fees.app();
    ASSERT_EQ(app.settings.prepayment, u"是"_s);
    QStringList want, got;
    for (const auto& [transId, take] : truth.took) {
        want << u"%1:%2"_s.arg(transId).arg(take);
        got << u"%1:%2"_s.arg(transId).arg(
            fees.number(u"SELECT TransPrepaid FROM Trans WHERE TransId = "_s + QString::number(transId)) /
            10000);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), qint64(truth.took.size()));
    expectOfficeBookAddsUp(fees, truth);

    // A void gives the renamed child back the 800 the receipt took.
    const Money cash = fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s);
    ASSERT_EQ(fees.balance(3), yuan(200));
    ASSERT_TRUE(voidReceipt(app, 3).done);
    EXPECT_EQ(fees.balance(3), yuan(1000));

    // Lowered from 800 to 600, a receipt paid from the balance gives the 200 back to it: no cash to hand
    // back, nothing booked as cash, the other child of the name untouched.
    const Trans stored = *app.trans.find(1);
    ReceiptDraft lower = fees.draft(1, {});
    lower.storedId = 1;
    lower.code = stored.transCode;
    lower.date = stored.transDate;
    lower.lines = {{1, u"保教费"_s, u"月"_s, yuan(1), yuan(600), yuan(600), {}}};
    auto lowered = saveReceipt(app, lower);
    ASSERT_TRUE(lowered.saved) << (lowered.refused ? lowered.refused->message.toStdString() : "");
    EXPECT_EQ(lowered.saved->money.prepaid, yuan(600));
    EXPECT_EQ(lowered.saved->money.note, u"本单修改后应收款减少200.00元，200.00元退回预缴款。"_s);
    EXPECT_EQ(fees.balance(1), yuan(400));
    EXPECT_EQ(fees.balance(2), yuan(0));
    EXPECT_EQ(fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s), cash);
    expectOfficeBookAddsUp(fees, truth);
}

}  // namespace
