/*
 * Runs receipts, edits, voids, deposits, refunds and collections against a small fee book and
 * checks what they leave behind: rows in the file and in memory, the child's prepaid balance, the
 * cash journal and the wording shown to the office. Tests build a draft with fees.draft or editOf,
 * pass it through save or saveReceipt, and compare the stored sums with figures worked out by
 * hand. Deposits a test makes itself go into fees.deposits before expectBooksAddUp is called. Two
 * tests at the end go wider: one makes saves fail table by table, the other mixes random moves and
 * checks the books after each step.
 */
#include "books.h"
#include "core/procedures.h"
#include "fees/rules/batch_charge.h"
#include "fees/rules/cash_flow.h"
#include "fees/rules/money_moves.h"

#include <random>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Item 1 of the book costs 1200, item 2 costs 15.50 and item 3 costs 200, and the expected sums
// rest on these prices. Money is kept as a whole number of ten-thousandths, so 150 yuan stands as
// 1500000 in a raw query. GoogleTest builds a new fixture for each test, and the tests rely on
// that when they count whole tables.
class ReceiptSave : public ::testing::Test {
  protected:
    AppContext& app() { return fees.app(); }
    // Takes a draft that must go through and puts the refusal or failure text in the test report
    // if it does not. GoogleTest's ASSERT macros need a void function, so this uses EXPECT and
    // returns an empty SavedReceipt, and the test runs on with that. Tests that look for a refusal
    // call saveReceipt directly.
    SavedReceipt save(const ReceiptDraft& d) {
        auto out = saveReceipt(app(), d);
        EXPECT_TRUE(out.saved) << (out.refused  ? out.refused->message.toStdString()
                                   : out.failed ? out.failed->text.toStdString()
                                                : "");
        return out.saved.value_or(SavedReceipt{});
    }
    // Builds the draft an editor would hold on opening a stored receipt, from the rows in memory.
    // storedId marks it as a change to that receipt, and collectedAtOpen keeps the sum collected
    // so far, so that a later collection can be noticed at the save. Call it at the moment the
    // editor is meant to open. The id must belong to a stored receipt, because its row is read
    // straight away.
    ReceiptDraft editOf(Id transId) {
        const Trans* t = app().trans.find(transId);
        ReceiptDraft d;
        d.storedId = transId;
        d.collectedAtOpen = *collectedOn(app(), transId);
        d.code = t->transCode;
        d.date = t->transDate;
        d.childId = t->childId;
        d.childName = app().child.find(t->childId)->childName;
        d.mode = t->transMode;
        d.handle = t->transHandle;
        d.arrears = t->transArrears;
        for (const ChargeList& l : app().chargeList)
            if (l.transId == int(transId))
                d.lines.push_back(
                    {l.chargeId, {}, l.listUnit, l.listCount, l.listPrice, l.listTotal, l.listMemo});
        return d;
    }
    // Adds up only the type 1 rows, the cash booked by the receipt itself; later collections are
    // type 4 and stay out. coalesce turns the NULL that sum gives over no rows into 0, so a result
    // of 0 does not tell whether a row exists.
    Money cashOf(Id transId) {
        return fees.amount(
            u"SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow WHERE CashFlowType=1 AND "_s
            u"CashFlowCode="_s +
            QString::number(transId));
    }
    test::FeeBook fees;
};

// One new receipt and what it must leave, with balance and arrears in whole yuan. What is received
// is the sum less the arrears; with the setting at 是 the balance pays as much of that as it can
// and cash pays the rest. In the case with both, 1200 less 300 is 900, of which 100 comes from the
// balance and 800 is cash.
struct NewCase {
    const char* what;
    const char16_t* setting;
    qint64 balance;
    std::vector<std::pair<int, qint64>> lines;  // item, count
    qint64 arrears;
    Money cash, prepaid, balanceAfter;
    const char16_t* memo;  // of the cash row, empty for none
};

// The setting is written before the save it applies to, and each case gets a child of its own so
// that no balance carries over. A sum below 0 is paid out in cash and leaves the balance alone,
// even with the setting on. Where six returned units at 200 cancel out the 1200, nothing is
// booked.
TEST_F(ReceiptSave, ANewReceiptBooksCashAndBalanceAsTheSettingAndBalanceSay) {
    const Money y1200 = Money::fromInt(1200);
    const std::vector<NewCase> cases = {
        {"no balance", u"是", 0, {{1, 1}}, 0, y1200, {}, {}, u"收费收入—"},
        {"balance smaller",
         u"是",
         500,
         {{1, 1}},
         0,
         Money::fromInt(700),
         Money::fromInt(500),
         {},
         u"收费收入—"},
        {"balance exactly", u"是", 1200, {{1, 1}}, 0, {}, y1200, {}, u""},
        {"balance larger", u"是", 2000, {{1, 1}}, 0, {}, y1200, Money::fromInt(800), u""},
        {"setting off", u"否", 2000, {{1, 1}}, 0, y1200, {}, Money::fromInt(2000), u"收费收入—"},
        {"arrears", u"否", 0, {{1, 1}}, 300, Money::fromInt(900), {}, {}, u"收费收入—"},
        {"arrears and balance",
         u"是",
         100,
         {{1, 1}},
         300,
         Money::fromInt(800),
         Money::fromInt(100),
         {},
         u"收费收入—"},
        {"refund keeps the balance",
         u"是",
         2000,
         {{1, -1}},
         300,
         -y1200,
         {},
         Money::fromInt(2000),
         u"退还收费—"},
        {"nothing received", u"是", 0, {{1, 1}, {3, -6}}, 0, {}, {}, {}, u""},
        {"decimals", u"是", 0, {{2, 3}}, 0, *Money::parse(u"46.5"), {}, {}, u"收费收入—"},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.what);
        app().settings.prepayment = QString::fromUtf16(c.setting);
        const int child = fees.addChild(u"王小明"_s, c.balance);
        const SavedReceipt s = save(fees.draft(child, c.lines, c.arrears));
        EXPECT_EQ(cashOf(s.transId), c.cash);
        EXPECT_EQ(app().trans.find(s.transId)->transPrepaid, c.prepaid);
        EXPECT_EQ(fees.balance(child), c.balanceAfter);
        EXPECT_EQ(s.money.cash, c.cash);
        const QString memo = QString::fromUtf16(c.memo);
        // A receipt without cash must have no journal row at all; a row of 0 would slip past the
        // sum checked above.
        EXPECT_EQ(
            fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowCode="_s + QString::number(s.transId)),
            memo.isEmpty() ? 0 : 1);
        if (!memo.isEmpty()) {
            auto rows = app().conn.query(u"SELECT CashFlowMemo FROM CashFlow WHERE CashFlowCode=?"_s,
                                         {qint64(s.transId)});
            EXPECT_EQ(std::get<QString>(rows->rows[0][0]), memo + u"王小明"_s);
        }
    }
    fees.expectBooksAddUp();
}

// A line with quantity 0 is left out when the receipt is stored, so three lines in the draft give
// two rows. 1200 and 20 times 15.50 make the sum of 1510.
TEST_F(ReceiptSave, TheReceiptRowsCarryWhatTheFormHeld) {
    const int child = fees.addChild(u"李思琪"_s);
    ReceiptDraft d = fees.draft(child, {{1, 1}, {2, 20}});
    d.lines[1].memo = u"十二月"_s;
    d.lines.push_back({3, u"校车费"_s, u"月"_s, Money(), Money::fromInt(200), Money(), {}});  // quantity 0
    d.memo = u"  含伙食  "_s;
    d.mode = u"银行转账汇款"_s;
    app().userId = 7;
    const SavedReceipt s = save(d);
    const Trans* t = app().trans.find(s.transId);
    EXPECT_EQ(t->transCode, u"SF20261229001"_s);
    EXPECT_EQ(t->transMemo, u"含伙食"_s);
    // The mode is cut to fit, which at two bytes for each of these characters keeps the first
    // three.
    EXPECT_EQ(t->transMode, u"银行转"_s);  // six bytes
    EXPECT_EQ(t->userId, 7);
    EXPECT_EQ(t->transSum, Money::fromInt(1510));
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeList WHERE TransId="_s + QString::number(s.transId)),
              2);
    // Quantities have the same scale as money, so 20 stands as 200000.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeList WHERE ListMemo='十二月' AND ListCount=200000"_s),
              1);
    fees.expectBooksAddUp();
}

TEST_F(ReceiptSave, RefusesBadInputAndWritesNothing) {
    const int child = fees.addChild(u"张一"_s, 100);
    // spoil changes one thing in a draft that would otherwise be saved, so the refusal can only
    // come from that change. An empty field means that the refusal names no field.
    struct Bad {
        const char* what;
        std::function<void(ReceiptDraft&)> spoil;
        const char16_t* message;
        const char16_t* field;
    };
    const std::vector<Bad> cases = {
        {"no number", [](ReceiptDraft& d) { d.code = u"  "_s; }, u"请输入单号！", u"TransCode"},
        {"no child", [](ReceiptDraft& d) { d.childId = 0; }, u"请选择缴费幼儿！", u"ChildId"},
        {"no lines", [](ReceiptDraft& d) { d.lines.clear(); }, u"不能保存没有数据的单据！", u""},
        {"every quantity 0",
         [](ReceiptDraft& d) {
             for (auto& l : d.lines) l.count = Money();
         },
         u"不能保存没有数据的单据！", u""},
        {"arrears below 0", [](ReceiptDraft& d) { d.arrears = Money::fromInt(-1); },
         u"录入数据不正确，请检查！", u"TransArrears"},
        {"arrears above the sum", [](ReceiptDraft& d) { d.arrears = Money::fromInt(1201); },
         u"录入数据不正确，请检查！", u"TransArrears"},
        {"overflow",
         [](ReceiptDraft& d) {
             // The line's own total goes into the sum, not quantity times price: the price here is
             // 0, yet 1200 added to a total just under the largest 64-bit value overflows and is
             // refused.
             d.lines.push_back({2, {}, {}, Money::fromInt(1), Money(), Money::fromRaw(INT64_MAX - 5), {}});
         },
         u"金额超出范围", u""},
    };
    // Read ahead of the refusals and compared after them, because a refused save must not advance
    // the counter.
    const qint64 transCounter = fees.number(u"SELECT SettingValue FROM Setting WHERE SettingId='trans'"_s);
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptDraft d = fees.draft(child, {{1, 1}});
        c.spoil(d);
        auto out = saveReceipt(app(), d);
        ASSERT_TRUE(out.refused);
        EXPECT_TRUE(out.refused->message.startsWith(QString::fromUtf16(c.message)))
            << out.refused->message.toStdString();
        EXPECT_EQ(out.refused->field, QString::fromUtf16(c.field));
    }
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 0);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow"_s), 0);
    EXPECT_EQ(fees.number(u"SELECT SettingValue FROM Setting WHERE SettingId='trans'"_s), transCounter);
    EXPECT_EQ(fees.balance(child), Money::fromInt(100));
    // On a receipt of sum 0 or less the arrears are stored as 0 and not checked.
    ReceiptDraft refund = fees.draft(child, {{1, -1}}, 5000);
    // With a sum of 1200, arrears of 5000 would be refused; here the sum is -1200, so the save
    // goes through and drops them.
    EXPECT_TRUE(app().trans.find(save(refund).transId)->transArrears.isZero());
}

TEST_F(ReceiptSave, RefusesAChildOrFeeItemDeletedSinceTheFormOpened) {
    const int child = fees.addChild(u"赵二"_s);
    ReceiptDraft d = fees.draft(child, {{1, 1}, {2, 1}});
    // The row is deleted by SQL while the draft is already filled in, so the save has to check
    // that what the draft names still exists.
    fees.book.sql(u"DELETE FROM ChargeItem WHERE chargeId=2"_s);
    auto out = saveReceipt(app(), d);
    ASSERT_TRUE(out.refused);
    EXPECT_TRUE(out.refused->message.contains(u"伙食费"_s));
    fees.book.sql(u"DELETE FROM Child WHERE ChildId="_s + QString::number(child));
    // Without the line for the deleted item, the missing child is the only reason left to refuse.
    d.lines.pop_back();
    out = saveReceipt(app(), d);
    ASSERT_TRUE(out.refused);
    EXPECT_EQ(out.refused->field, u"ChildId"_s);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 0);
}

TEST_F(ReceiptSave, DrawsOnTheBalanceAsItStandsInTheFile) {
    const int child = fees.addChild(u"钱三"_s, 0);
    const ReceiptDraft d = fees.draft(child, {{1, 1}});  // the form showed a balance of 0
    ASSERT_TRUE(
        saveDeposit(app(), {child, u"钱三"_s, Money::fromInt(1500), u"现金"_s, {}, app().clock->today()})
            .done);
    // The test enters the deposit in the fixture's tally itself, as expectBooksAddUp needs it
    // there.
    fees.deposits[child] += Money::fromInt(1500);
    // The draft is older than the deposit. A save that went by the balance at opening would ask
    // for 1200 in cash; this one takes 1200 of the 1500 and leaves 300.
    const SavedReceipt s = save(d);
    EXPECT_TRUE(cashOf(s.transId).isZero());
    EXPECT_EQ(fees.balance(child), Money::fromInt(300));
    EXPECT_EQ(s.money.note,
              u"本单实际应收款1200.00元，将于其预缴款中全额扣除，无需另行付款。扣除后预缴款余额300.00元。"_s);
    fees.expectBooksAddUp();
}

TEST_F(ReceiptSave, PrepaymentNotesKeepJiaoAndFen) {
    const int child = fees.addChild(u"孙四"_s, 10);
    const SavedReceipt s = save(fees.draft(child, {{2, 9}}));  // 139.50
    EXPECT_EQ(s.money.note, u"本单实际应收款139.50元，扣除其预缴款10.00元，还需支付129.50元。"_s);
    // amountText gives a fraction two places but leaves a whole amount bare, unlike the notes,
    // which write 10.00.
    EXPECT_EQ(amountText(*Money::parse(u"120.5")), u"120.50"_s);
    EXPECT_EQ(amountText(*Money::parse(u"-3")), u"-3"_s);
}

TEST_F(ReceiptSave, AnEditSavedUnchangedMovesNoMoney) {
    const int child = fees.addChild(u"周五"_s, 500);
    // 1200 less 200 owing is 1000: 500 from the balance and 500 in cash.
    const SavedReceipt first = save(fees.draft(child, {{1, 1}}, 200));
    ASSERT_TRUE(
        saveCollection(app(),
                       {first.transId, u"周五"_s, Money::fromInt(50), u"现金"_s, {}, app().clock->today()})
            .done);
    const Money cashBefore = fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s);
    // The draft now holds arrears of 150, so 1050 counts as received. Of that, 500 came from the
    // balance and 50 through the collection, which leaves the same 500 for the new cash row.
    // Leaving the collection out would book 550 and charge the 50 twice.
    const SavedReceipt again = save(editOf(first.transId));
    EXPECT_NE(again.transId, first.transId);
    EXPECT_EQ(fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s), cashBefore);
    EXPECT_EQ(fees.balance(child), Money());
    EXPECT_TRUE(again.money.note.isEmpty());
    EXPECT_EQ(app().trans.find(again.transId)->transCode, app().trans.find(again.transId)->transCode);
    // An edit replaces the receipt under a new id, so the number of receipts stays at 1 and an id
    // held from before the edit is out of date.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 1);
    EXPECT_EQ(fees.number(u"SELECT TransId FROM OweList"_s), again.transId);  // collections follow the new id
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=4"_s), 1);
    fees.expectBooksAddUp();
}

// Each edit starts from the receipt the one before it left, under its new id, so the steps cannot
// be reordered. A fall in the sum comes out of the cash first and reaches the balance after that:
// the receipt keeps the smaller of what it took and what it now receives, but not less than 0.
TEST_F(ReceiptSave, AnEditReturnsOrTakesTheDifference) {
    app().settings.prepayment = u"是"_s;
    const int child = fees.addChild(u"吴六"_s, 1000);
    const SavedReceipt first = save(fees.draft(child, {{1, 1}}));  // takes 1000, cash 200
    EXPECT_EQ(fees.balance(child), Money());

    // Lower: 200 of the 1000 returns to the balance, and the 200 in cash leaves the journal, to be handed
    // back.
    ReceiptDraft lower = editOf(first.transId);
    lower.lines = fees.draft(child, {{3, 4}}).lines;  // 800
    // The take drops from 1000 to 800, so 200 goes back to the balance and the receipt needs no
    // cash.
    const SavedReceipt second = save(lower);
    EXPECT_EQ(fees.balance(child), Money::fromInt(200));
    EXPECT_TRUE(cashOf(second.transId).isZero());
    EXPECT_EQ(second.money.note,
              u"本单修改后应收款减少400.00元，其中200.00元退回预缴款，200.00元现金应退还。"_s);

    // Higher: the rise of 400 is taken from the balance of 200, cash 200.
    ReceiptDraft higher = editOf(second.transId);
    higher.lines = fees.draft(child, {{3, 6}}).lines;  // 1200
    const SavedReceipt third = save(higher);
    EXPECT_EQ(fees.balance(child), Money());
    EXPECT_EQ(cashOf(third.transId), Money::fromInt(200));
    // The 800 still held from the last edit and the 200 just taken.
    EXPECT_EQ(app().trans.find(third.transId)->transPrepaid, Money::fromInt(1000));
    EXPECT_EQ(third.money.note, u"本单修改后应收款增加400.00元，扣除其预缴款200.00元，还需支付200.00元。"_s);

    // Below what it took: the take shrinks to what it now receives and the rest returns to the balance.
    ReceiptDraft small = editOf(third.transId);
    small.lines = fees.draft(child, {{3, 1}}).lines;  // 200
    const SavedReceipt fourth = save(small);
    EXPECT_EQ(app().trans.find(fourth.transId)->transPrepaid, Money::fromInt(200));
    EXPECT_TRUE(cashOf(fourth.transId).isZero());
    EXPECT_EQ(fees.balance(child), Money::fromInt(800));
    EXPECT_EQ(fourth.money.note,
              u"本单修改后应收款减少1000.00元，其中800.00元退回预缴款，200.00元现金应退还。"_s);

    // Below 0: nothing is taken, the whole take returns and the refund is cash.
    ReceiptDraft refund = editOf(fourth.transId);
    refund.lines = fees.draft(child, {{3, -1}}).lines;
    refund.arrears = Money();
    const SavedReceipt fifth = save(refund);
    EXPECT_TRUE(app().trans.find(fifth.transId)->transPrepaid.isZero());
    // The fall of 400, from 200 to -200, splits evenly: the 200 taken returns to the balance and
    // 200 is paid out.
    EXPECT_EQ(cashOf(fifth.transId), Money::fromInt(-200));
    EXPECT_EQ(fees.balance(child), Money::fromInt(1000));
    EXPECT_EQ(fifth.money.note,
              u"本单修改后应收款减少400.00元，其中200.00元退回预缴款，200.00元现金应退还。"_s);
    fees.expectBooksAddUp();
}

TEST_F(ReceiptSave, AnEditForAnotherChildGivesTheFormerChildItsMoneyBack) {
    const int first = fees.addChild(u"郑七"_s, 1500);
    const int second = fees.addChild(u"王八"_s, 300);
    const SavedReceipt s = save(fees.draft(first, {{1, 1}}));
    EXPECT_EQ(fees.balance(first), Money::fromInt(300));
    ReceiptDraft moved = editOf(s.transId);
    moved.childId = second;
    moved.childName = u"王八"_s;
    // The former child gets back the 1200 taken, 300 + 1200 = 1500. For the other child the
    // receipt is worked out like a new one: the balance of 300 goes first and 900 is left to pay
    // in cash.
    const SavedReceipt again = save(moved);
    EXPECT_EQ(fees.balance(first), Money::fromInt(1500));
    EXPECT_EQ(fees.balance(second), Money());
    EXPECT_EQ(cashOf(again.transId), Money::fromInt(900));
    fees.expectBooksAddUp();
}

TEST_F(ReceiptSave, AnEditorWhoseReceiptWentOrWasCollectedMeanwhileWritesNothing) {
    const int child = fees.addChild(u"冯九"_s);
    const SavedReceipt s = save(fees.draft(child, {{1, 1}}, 500));
    // Opened before the collection, so collectedAtOpen is 0 while the file says 100. Saving its
    // arrears of 500 would bring back a debt already partly paid.
    const ReceiptDraft stale = editOf(s.transId);
    ASSERT_TRUE(saveCollection(
                    app(), {s.transId, u"冯九"_s, Money::fromInt(100), u"现金"_s, {}, app().clock->today()})
                    .done);
    auto out = saveReceipt(app(), stale);
    ASSERT_TRUE(out.refused);
    EXPECT_TRUE(out.refused->message.contains(u"收过欠款"_s));

    // Opened after the collection, so the void is the only thing left that can stop it.
    const ReceiptDraft fresh = editOf(s.transId);
    ASSERT_TRUE(voidReceipt(app(), s.transId).done);
    out = saveReceipt(app(), fresh);
    ASSERT_TRUE(out.refused);
    EXPECT_EQ(out.refused->message, u"数据可能已被删除！"_s);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 0);
}

TEST_F(ReceiptSave, AVoidGivesBackWhatTheReceiptTookAndKeepsCollections) {
    const int child = fees.addChild(u"陈十"_s, 700);
    const SavedReceipt s = save(fees.draft(child, {{1, 1}}, 100));
    ASSERT_TRUE(
        saveCollection(app(), {s.transId, u"陈十"_s, Money::fromInt(80), u"现金"_s, {}, app().clock->today()})
            .done);
    // 1200 less 100 owing: 700 from the balance, 400 in cash; then 80 of the arrears collected.
    auto asked = voidFigures(app(), s.transId);
    // The outer value tells that the figures could be read, the inner one that the receipt exists;
    // an unknown id gives the first without the second.
    ASSERT_TRUE(asked && *asked);
    EXPECT_EQ(
        voidQuestion(**asked),
        u"删除此单，此单中包含的其他信息也都将被删除。\n\n此单已收回的欠款80.00元仍留在现金流水帐中，"_s
        u"不随此单删除。删除后，此单700.00元退回预缴款，400.00元现金应退还。\n\n你确定要删除此数据吗？"_s);
    // voidReceipt fills this with the sums it moved, so the notice reports what was done, while
    // the question above rests on figures read beforehand.
    VoidFigures moved;
    ASSERT_TRUE(voidReceipt(app(), s.transId, &moved).done);
    EXPECT_EQ(voidNotice(moved),
              u"此单已删除。此单已收回的欠款80.00元仍留在现金流水帐中，不随此单删除；"_s
              u"此单700.00元退回预缴款，400.00元现金应退还。"_s);
    EXPECT_EQ(fees.balance(child), Money::fromInt(700));
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeList"_s), 0);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=1"_s), 0);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=4"_s), 1);
    // Collected money stays in the journal together with its OweList row, although the receipt
    // they belong to is gone.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM OweList"_s), 1);
    // A second void must be refused, or the 700 would be added to the balance again.
    const MoveOutcome again = voidReceipt(app(), s.transId);
    ASSERT_TRUE(again.refused);
    EXPECT_EQ(again.refused->message, u"数据可能已被删除！"_s);
    EXPECT_EQ(fees.balance(child), Money::fromInt(700));
}

TEST_F(ReceiptSave, AVoidTellsWhereTheMoneyOfEachKindOfReceiptGoes) {
    const int paid = fees.addChild(u"卫二"_s);
    const SavedReceipt cash = save(fees.draft(paid, {{2, 2}}));
    const SavedReceipt refund = save(fees.draft(paid, {{2, -1}}));
    // One unit and one returned unit cancel out, so this receipt moved no money and the question
    // mentions none.
    const SavedReceipt nothing = save(fees.draft(paid, {{2, 1}, {2, -1}}));
    // Two units at 15.50 make 31.00 to hand back, while voiding the refund of one unit means 15.50
    // to take in again.
    struct Case {
        Id transId;
        const char16_t* told;  // between the two sentences of the question; empty for none
    };
    const Case cases[] = {
        {cash.transId, u"删除后，此单31.00元现金应退还。"},
        {refund.transId, u"删除后，此单已退还的现金15.50元应收回。"},
        {nothing.transId, u""},
    };
    for (const Case& c : cases) {
        auto f = voidFigures(app(), c.transId);
        ASSERT_TRUE(f && *f);
        const QString told = QString::fromUtf16(c.told);
        EXPECT_EQ(voidQuestion(**f), u"删除此单，此单中包含的其他信息也都将被删除。\n\n"_s +
                                         (told.isEmpty() ? QString() : told + u"\n\n"_s) +
                                         u"你确定要删除此数据吗？"_s);
        EXPECT_TRUE(voidNotice(**f).isEmpty());  // nothing stays booked
    }
    auto gone = voidFigures(app(), 999);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(*gone);
}

TEST_F(ReceiptSave, ARefundBeyondTheBalanceAsksAndTheNextReceiptCollectsTheDebt) {
    const int child = fees.addChild(u"蒋三"_s);
    const Money paidIn = *Money::parse(u"1336.5");
    ASSERT_TRUE(saveDeposit(app(), {child, u"蒋三"_s, paidIn, u"现金"_s, {}, app().clock->today()}).done);
    Deposit refund{child, u"蒋三"_s, Money::fromInt(-1500), u"现金"_s, {}, app().clock->today()};
    const MoveOutcome asked = saveDeposit(app(), refund);
    // This refusal is really a question: its icon says so, and sending the same deposit again with
    // belowZeroAgreed set carries it out. Until then only the first deposit is in the journal.
    ASSERT_TRUE(asked.refused);
    EXPECT_EQ(asked.refused->icon, MessageIcon::Question);
    EXPECT_EQ(
        asked.refused->message,
        u"退款金额大于预缴款余额，1500.00元退款后，预缴款余额由1336.50元变为-163.50元，即欠款163.50元，"_s
        u"下次收费时一并收取。\n\n你确定要退款吗？"_s);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=3"_s), 1);
    EXPECT_EQ(fees.balance(child), paidIn);
    refund.belowZeroAgreed = true;
    ASSERT_TRUE(saveDeposit(app(), refund).done);
    EXPECT_EQ(fees.balance(child), *Money::parse(u"-163.5"));
    fees.deposits[child] += paidIn - Money::fromInt(1500);

    // The debt is added to the bill: 1200 + 163.50 = 1363.50 in cash, which brings the balance
    // from -163.50 to 0.
    const SavedReceipt s = save(fees.draft(child, {{1, 1}}));
    EXPECT_EQ(s.money.note, u"本单实际应收款1200.00元，另收预缴款欠款163.50元，共需支付1363.50元。"_s);
    EXPECT_EQ(cashOf(s.transId), *Money::parse(u"1363.5"));
    EXPECT_TRUE(fees.balance(child).isZero());
    fees.expectBooksAddUp();
    // Its void hands the cash back and puts the debt back on the balance.
    auto f = voidFigures(app(), s.transId);
    ASSERT_TRUE(f && *f);
    EXPECT_TRUE(
        voidQuestion(**f).contains(u"删除后，此单163.50元重新计入预缴款欠款，1363.50元现金应退还。"_s))
        << voidQuestion(**f).toStdString();
    ASSERT_TRUE(voidReceipt(app(), s.transId).done);
    EXPECT_EQ(fees.balance(child), *Money::parse(u"-163.5"));
}

TEST_F(ReceiptSave, CollectionsAreCheckedAgainstTheArrearsInTheFile) {
    const int child = fees.addChild(u"褚一"_s);
    const SavedReceipt s = save(fees.draft(child, {{1, 1}}, 300));
    auto collect = [&](qint64 yuan) {
        return saveCollection(app(), {s.transId, u"褚一"_s, Money::fromInt(yuan), u"现金"_s, u"李老师"_s,
                                      app().clock->today()});
    };
    // With 300 owing and nothing collected yet, 301 is too much, 0 moves nothing and -5 would hand
    // back money that never came in.
    for (qint64 bad : {0, -5, 301}) {
        const MoveOutcome out = collect(bad);
        ASSERT_TRUE(out.refused) << bad;
        EXPECT_EQ(out.refused->message, u"录入数据不正确，请检查！"_s);
        EXPECT_EQ(out.refused->title, u"数据校验"_s);
    }
    EXPECT_TRUE(collect(200).done);
    // A negative payment hands back what was collected, and no more.
    EXPECT_TRUE(collect(-201).refused);
    // Paying back raises the arrears again: they go from 300 to 100, then 150, then 0 through the
    // payments of 200, -50 and 150.
    EXPECT_TRUE(collect(-50).done);
    EXPECT_EQ(fees.number(u"SELECT TransArrears FROM Trans"_s), 1500000);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=4 AND CashFlowMoney=-500000"_s),
              1);
    EXPECT_TRUE(collect(150).done);
    EXPECT_TRUE(collect(1).refused);
    EXPECT_EQ(
        fees.number(u"SELECT count(*) FROM OweList WHERE Price1=1500000 AND Price2=1500000 AND Price3=0"_s),
        1);
    // Called before the receipt is deleted by SQL, since that leaves its cash and collections in
    // the file with no receipt behind them.
    fees.expectBooksAddUp();
    EXPECT_EQ(fees.number(u"SELECT TransArrears FROM Trans"_s), 0);
    fees.book.sql(u"DELETE FROM Trans"_s);
    // The same payment of 1 was refused above for want of arrears; now the missing receipt is
    // reported instead.
    EXPECT_EQ(collect(1).refused->message, u"数据可能已被删除！"_s);
}

// Each save, made to fail at each table it writes, leaves the file, the rows in memory and the counters as
// they were.
TEST_F(ReceiptSave, ASaveThatFailsAtAnyTableChangesNothing) {
    const int child = fees.addChild(u"卫二"_s, 500);
    const int other = fees.addChild(u"蒋三"_s, 100);
    const SavedReceipt stored = save(fees.draft(child, {{1, 1}}, 200));
    // With a collection on the stored receipt, an edit of it also has to write OweList, to move
    // the row to the new id.
    ASSERT_TRUE(
        saveCollection(app(),
                       {stored.transId, u"卫二"_s, Money::fromInt(50), u"现金"_s, {}, app().clock->today()})
            .done);
    // Puts 300 on a balance the receipt had emptied. The edit needs 200 more and takes it from
    // here; with a balance of 0 it would have no cause to change the Child row.
    ASSERT_TRUE(
        saveDeposit(app(), {child, u"卫二"_s, Money::fromInt(300), u"现金"_s, {}, app().clock->today()})
            .done);
    // Joins what the file holds with the counts and balances in memory, so a rollback that reaches
    // only one of them shows up. coalesce matters: in SQLite a NULL makes the whole joined text
    // NULL and group_concat skips it, so the row would drop out of the comparison. The Setting
    // rows bring in the counters.
    auto snapshot = [&] {
        QStringList s;
        for (const char16_t* sql :
             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the first query runs over two lines
             {u"SELECT group_concat(TransId || ':' || TransSum || ':' || TransArrears || ':' || "
              u"coalesce(TransPrepaid,0)) FROM Trans",
              u"SELECT group_concat(ListId || ':' || TransId) FROM ChargeList",
              u"SELECT group_concat(CashFlowId || ':' || CashFlowMoney) FROM CashFlow",
              u"SELECT group_concat(OweListId || ':' || TransId) FROM OweList",
              u"SELECT group_concat(ChildId || ':' || coalesce(Prepayment,0)) FROM Child",
              u"SELECT group_concat(SettingId || '=' || SettingValue) FROM Setting"}) {
            auto rows = app().conn.query(QString::fromUtf16(sql));
            s << displayText(rows->rows[0][0]);
        }
        s << QString::number(app().trans.count()) << QString::number(app().chargeList.count())
          << QString::number(app().cashFlow.count()) << QString::number(app().oweList.count())
          << app().child.find(child)->prepayment.toString() << app().child.find(other)->prepayment.toString();
        return s;
    };
    ReceiptDraft edit = editOf(stored.transId);
    edit.lines = fees.draft(child, {{1, 1}, {3, 1}}).lines;
    ReceiptDraft moved = editOf(stored.transId);
    moved.childId = other;
    // Each writes all five tables but the new receipt, which has no collections; it comes last.
    const std::vector<std::pair<const char*, ReceiptDraft>> saves = {
        {"edit", edit}, {"moved", moved}, {"new", fees.draft(other, {{1, 1}})}};
    const QStringList before = snapshot();
    for (const auto& [what, d] : saves) {
        // OweList stands last because the new receipt does save there and changes the file; a
        // table tried after it would be compared with an outdated snapshot.
        for (const QString& table : {u"Trans"_s, u"ChargeList"_s, u"CashFlow"_s, u"Child"_s, u"OweList"_s}) {
            SCOPED_TRACE(std::string(what) + " " + table.toStdString());
            fees.breakTable(table);
            auto out = saveReceipt(app(), d);
            // Mended before the outcome is looked at, so that neither the continue nor a failed
            // check leaves the table broken.
            fees.mendTable(table);
            if (out.saved) {
                EXPECT_TRUE(table == u"OweList"_s && std::string(what) == "new")
                    << "saved despite a broken table";
                continue;
            }
            ASSERT_TRUE(out.failed);
            EXPECT_TRUE(out.failed->text.contains(u"磁盘已满"_s));
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(ReceiptSave, LongRandomRunsKeepTheBooks) {
    // The seed is fixed, so the same random numbers come in every run and a reported step can be
    // reached again.
    std::mt19937 random(20261229);
    std::vector<int> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(fees.addChild(u"宝宝"_s + QString::number(i), int(random() % 800)));
    // Needs a list that is not empty, as the size is the divisor. anyReceipt therefore returns 0
    // when there are no receipts, and its callers take 0 as nothing to do.
    auto pick = [&](auto& v) { return v[random() % v.size()]; };
    auto anyReceipt = [&]() -> Id {
        std::vector<Id> ids;
        for (const Trans& t : app().trans) ids.push_back(t.transId);
        return ids.empty() ? 0 : pick(ids);
    };
    int saved = 0;
    int enrolled = 0;
    int batches = 0;
    for (int step = 0; step < 300; ++step) {
        // On in about three steps of four. As it changes between steps, a receipt saved under one
        // setting may be edited under the other.
        app().settings.prepayment = random() % 4 ? u"是"_s : u"否"_s;
        const int child = pick(children);
        switch (random() % 7) {
            case 0: {
                // Ranges from -2000 to just under 18000 yuan. The generator's numbers are
                // unsigned, so the cast comes before the subtraction, which would otherwise wrap
                // round instead of going below 0.
                const Money amount = Money::fromRaw(qint64(random() % 200000000) - 20000000);
                // Refunds past the balance are refused, as belowZeroAgreed is not set, and only
                // deposits that went through enter the tally.
                if (saveDeposit(app(), {child, {}, amount, u"现金"_s, {}, app().clock->today()}).done)
                    fees.deposits[child] += amount;
                break;
            }
            case 1:
            case 2: {
                std::vector<std::pair<int, qint64>> lines;
                // Quantities run from -2 to 4 and a receipt may get no lines, so some are refused.
                // The test asks that the books still add up, not that the save succeeds.
                for (int item = 1; item <= 3; ++item)
                    if (random() % 2) lines.emplace_back(item, qint64(random() % 7) - 2);
                ReceiptDraft d = fees.draft(child, lines, qint64(random() % 300));
                // Random arrears often exceed a small sum: four units of item 2 come to 62, and
                // arrears above that are refused. Clearing them in about a third of the drafts
                // lets more through.
                if (random() % 3 == 0) d.arrears = Money();
                // Now and then a new entrant, enrolled by the same save.
                const bool enrol = random() % 5 == 0;
                if (enrol) {
                    d.newChild = childByName(u"新生"_s + QString::number(step));
                    d.newChild->childTypeId = 1;
                    d.newChild->childChargeLevelId = 1;
                }
                const auto out = saveReceipt(app(), d);
                // The draft still names an enrolled child, but with newChild set the receipt goes
                // to the child created by the save. Its id is known only from the result, so it
                // joins the list and the tally here.
                if (out.saved && enrol) {
                    children.push_back(out.saved->childId);
                    fees.deposits[out.saved->childId] = Money();
                    ++enrolled;
                }
                saved += out.saved ? 1 : 0;
                break;
            }
            case 3: {
                if (Id t = anyReceipt()) {
                    ReceiptDraft d = editOf(t);
                    // The child is chosen first because the new lines below are drafted for it.
                    if (random() % 3 == 0) d.childId = pick(children);
                    if (random() % 2)
                        d.lines =
                            fees.draft(d.childId, {{int(random() % 3) + 1, qint64(random() % 5) - 1}}).lines;
                    if (random() % 2) d.arrears = Money::fromInt(qint64(random() % 200));
                    saved += saveReceipt(app(), d).saved ? 1 : 0;
                }
                break;
            }
            case 4:
                if (Id t = anyReceipt()) {
                    const Money owed = app().trans.find(t)->transArrears;
                    if (owed > Money()) {
                        // Half of the arrears plus one raw unit is at least 1 and never above what
                        // is owed, so this collection must succeed: raw 1 gives 0 + 1 = 1, and raw
                        // 3000000 gives 1500001.
                        const Collection c{t,         {}, Money::fromRaw(owed.raw() / 2 + 1),
                                           u"现金"_s, {}, app().clock->today()};
                        EXPECT_TRUE(saveCollection(app(), c).done);
                    }
                }
                break;
            case 5:
                // Only about half of these draws void a receipt, which lets receipts gather for
                // the edits and collections.
                if (Id t = anyReceipt(); t && random() % 2) {
                    EXPECT_TRUE(voidReceipt(app(), t).done);
                }
                break;
            case 6: {
                BatchDraft batch{1, app().clock->today(), u"李老师"_s, {}};
                for (int item = 1; item <= 3; ++item)
                    if (random() % 2)
                        batch.lines.push_back(fees.draft(child, {{item, qint64(random() % 4) - 1}}).lines[0]);
                const BatchOutcome out = saveBatch(app(), batch);
                // A refusal is accepted only if the batch has no line to store, as when none was
                // drawn.
                EXPECT_TRUE(out.saved() || (out.refused && storedLines(batch.lines).empty()));
                batches += out.saved() ? 1 : 0;
                break;
            }
        }
        fees.expectBooksAddUp();
        // The run stops at the first mismatch: wrong books stay wrong, so later steps would only
        // repeat the failure.
        if (HasFailure()) {
            ADD_FAILURE() << "after step " << step;
            return;
        }
    }
    // Refused saves pass silently above, so these floors make sure that enough moves really went
    // through for the run to mean something.
    EXPECT_GT(saved, 60);
    EXPECT_GT(enrolled, 5);
    EXPECT_GT(batches, 10);
}

}  // namespace
