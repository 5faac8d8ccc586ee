/*
 * Checks the ledger of charged lines: how the list narrows and totals, how its void button takes
 * back a whole receipt, and how it works with the receipt editor it opens. The list shows what is
 * held in memory, so some tests change the file by SQL to make the two differ. Expected questions
 * and messages are queued before the click that raises them. The last test opens both windows
 * through a real registry.
 */
#include "books.h"
#include "fees/forms/charge_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/rules/money_moves.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/screen_registry.h"
#include "framework/text_boxes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class LedgerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fees.app().screens = &fees.book.screens;
        first = fees.addChild(u"王梓涵"_s, 1000);
        second = fees.addChild(u"李思琪"_s);
        fees.app().child.modify(second, [](Child& c) { c.childPinYin = u"LSQ"_s; });
        ASSERT_TRUE(fees.app().child.writeBackRow(second).ok());
        // 1200 + 2 × 15.50 = 1231.00, of which 1000 comes from the balance and 231 in cash.
        taking = save(fees.draft(first, {{1, 1}, {2, 2}}));  // takes the 1000
        ReceiptDraft bank = fees.draft(second, {{3, 1}, {2, -1}});
        bank.mode = u"银行转账"_s;  // stored cut to 银行转
        refund = save(bank);
    }
    Id save(const ReceiptDraft& d) {
        auto out = saveReceipt(fees.app(), d);
        EXPECT_TRUE(out.saved);
        return out.saved ? out.saved->transId : 0;
    }
    test::FeeBook fees;
    QWidget owner;
    int first = 0, second = 0;
    Id taking = 0, refund = 0;
};

TEST_F(LedgerTest, ListsLinesAndNarrowsOneWayAtATime) {
    ChargeListForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.grid->shownCount(), 4);
    EXPECT_EQ(form.grid->totalText(8), u"1415.50"_s);
    // The way-of-payment list starts empty and offers no entry for every way.
    EXPECT_EQ(form.mode->currentIndex(), -1);
    EXPECT_EQ(form.mode->findText(QString()), -1);
    // Setting the index from code does not emit activated, so the test emits the signal a user's
    // choice would send.
    form.type->setCurrentIndex(2);
    emit form.type->activated(2);
    EXPECT_EQ(form.grid->shownCount(), 1);
    EXPECT_EQ(form.grid->totalText(8), u"-15.50"_s);
    // Finds the LSQ of childPinYin whatever the case, and so both lines of the second child; still
    // narrowed to refunds it would be one.
    QTest::keyClicks(form.search, u"lsq"_s);
    EXPECT_EQ(form.grid->shownCount(), 2);  // the search replaces the type
    form.mode->setCurrentText(u"银行转账"_s);
    form.mode->addItem(u"银行转账"_s);
    form.mode->setCurrentIndex(form.mode->count() - 1);
    // The full name of the way of payment must find the receipt stored under the cut one, 银行转.
    emit form.mode->activated(form.mode->currentIndex());
    EXPECT_EQ(form.grid->shownCount(), 2);
    EXPECT_EQ(form.grid->totalText(8), u"184.50"_s);

    ChargeListForm one(fees.app(), &owner, {first});
    ASSERT_TRUE(one.init());
    EXPECT_EQ(one.grid->shownCount(), 2);
}

TEST_F(LedgerTest, AVoidGivesTheBalanceBackAndRemovesEveryLineOfTheReceipt) {
    ChargeListForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.search->setText(u"保教"_s);
    emit form.search->textEdited(form.search->text());
    ASSERT_EQ(form.grid->shownCount(), 1);
    // slotAt turns a place in the narrowed list into the grid's own slot, which need not be 0
    // while lines are hidden.
    form.grid->setCurrentSlot(form.grid->slotAt(0));
    fees.book.messages.expect(u"你确定要删除此数据吗？"_s, false);
    QTest::mouseClick(form.voidButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 2);
    fees.book.messages.expect(u"你确定要删除此数据吗？"_s);
    QTest::mouseClick(form.voidButton, Qt::LeftButton);
    // The whole 1000 comes back though only one of the two lines was chosen, since the void works
    // on the receipt.
    EXPECT_EQ(fees.balance(first), Money::fromInt(1000));
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 1);
    form.search->clear();
    emit form.search->textEdited(QString());
    EXPECT_EQ(form.grid->shownCount(), 2);  // the hidden 伙食费 line went with its receipt
    fees.expectBooksAddUp();

    // A receipt voided elsewhere meanwhile.
    form.grid->setCurrentSlot(form.grid->slotAt(0));
    // Only the file loses the receipts; the list still shows the lines, so the void can be asked
    // for and finds nothing to delete. The lines then leave the list as well.
    fees.book.sql(u"DELETE FROM Trans"_s);
    fees.book.messages.expect(u"你确定要删除此数据吗？"_s).expect(u"数据可能已被删除！"_s);
    QTest::mouseClick(form.voidButton, Qt::LeftButton);
    EXPECT_EQ(form.grid->shownCount(), 0);
}

TEST_F(LedgerTest, AVoidOfACollectedReceiptSaysThatTheCollectionStaysBooked) {
    // 1200 with 300 owed is 900 in cash, and collecting 80 leaves 220 owed. The void must name the
    // 80 that stay booked and the 900 to hand back.
    const ReceiptDraft d = fees.draft(second, {{1, 1}}, 300);
    auto owing = saveReceipt(fees.app(), d);
    ASSERT_TRUE(owing.saved);
    const Id id = owing.saved->transId;
    ASSERT_TRUE(saveCollection(fees.app(), {id, u"李思琪"_s, Money::fromInt(80), u"现金"_s, {}, {}}).done);
    ChargeListForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.search->setText(d.code);
    emit form.search->textEdited(form.search->text());
    ASSERT_EQ(form.grid->shownCount(), 1);
    form.grid->setCurrentSlot(form.grid->slotAt(0));
    fees.book.messages
        .expect(
            u"此单已收回的欠款80.00元仍留在现金流水帐中，不随此单删除。删除后，此单900.00元现金应退还。"_s)
        .expect(
            u"此单已删除。此单已收回的欠款80.00元仍留在现金流水帐中，不随此单删除；此单900.00元现金应退还。"_s);
    QTest::mouseClick(form.voidButton, Qt::LeftButton);
    EXPECT_TRUE(fees.book.messages.allShown());
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans WHERE TransId="_s + QString::number(id)), 0);
    // This is 80.00 in ten-thousandths: the collection's cash row outlives the receipt, and so
    // does its row in OweList.
    EXPECT_EQ(fees.number(u"SELECT sum(CashFlowMoney) FROM CashFlow WHERE CashFlowType=4"_s), 800000);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM OweList"_s), 1);
}

TEST_F(LedgerTest, ARefusedVoidKeepsTheReceiptInTheList) {
    ChargeListForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    // Giving the deposit back would leave the range of amounts.
    fees.book.sql(u"UPDATE Child SET Prepayment = 9223372036854775807 WHERE ChildId = "_s +
                  QString::number(first));
    form.search->setText(u"保教"_s);
    ASSERT_EQ(form.grid->shownCount(), 1);
    form.grid->setCurrentSlot(form.grid->slotAt(0));
    fees.book.messages.expect(u"你确定要删除此数据吗？"_s).expect(u"金额超出范围，请检查！"_s);
    QTest::mouseClick(form.voidButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 2);
    form.search->clear();
    EXPECT_EQ(form.grid->shownCount(), 4);
}

TEST_F(LedgerTest, EditOpensTheReceiptEditorWithTheLedgerAsCaller) {
    ChargeListForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.grid->setCurrentSlot(form.grid->slotAt(0));
    QTest::mouseClick(form.editButton, Qt::LeftButton);
    ASSERT_FALSE(fees.book.screens.opened.empty());
    const auto& [name, args] = fees.book.screens.opened.back();
    EXPECT_EQ(name, u"charge"_s);
    // The first argument is the receipt's id, the second the form to refresh after a save.
    EXPECT_EQ(args.value(0).toLongLong(), taking);
    EXPECT_EQ(args.value(1).value<QObject*>(), &form);
    // The editor's save runs the ledger's refresh, which shows the new receipt.
    fees.book.sql(u"UPDATE ChargeList SET ListTotal = 0"_s);
    ASSERT_TRUE(fees.app().chargeList.fill().ok());
    // The call goes by name, which works only while ref stays a slot or an invokable method.
    QMetaObject::invokeMethod(&form, "ref");
    EXPECT_EQ(form.grid->totalText(8), u"0.00"_s);
}

// The ledger and the receipt editor it opened are two windows: either may close first.
TEST_F(LedgerTest, LedgerAndTheEditorItOpenedCloseInEitherOrder) {
    ScreenRegistry registry(fees.app(), &owner);
    registry.add<ChargeListForm>(u"chargelist"_s);
    registry.add<ChargeForm>(u"charge"_s);
    // Replaces the recording screens from SetUp, so that the edit button opens a real editor.
    fees.app().screens = &registry;
    // A closed form is deleted through a posted event, which no event loop delivers here; sending
    // it by hand destroys the form and clears the QPointer.
    const auto gone = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    const auto openBoth = [&](QPointer<ChargeListForm>& ledger, QPointer<ChargeForm>& editor) {
        ASSERT_TRUE(registry.open(u"chargelist"_s));
        // Takes a form of this type from under owner, so an earlier one must be gone before both
        // are opened again.
        ledger = owner.findChild<ChargeListForm*>();
        ASSERT_TRUE(ledger);
        ledger->grid->setCurrentSlot(ledger->grid->slotAt(0));
        QTest::mouseClick(ledger->editButton, Qt::LeftButton);
        editor = owner.findChild<ChargeForm*>();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->editMode());
    };

    QPointer<ChargeListForm> ledger;
    QPointer<ChargeForm> editor;
    openBoth(ledger, editor);
    ASSERT_TRUE(ledger->close());
    gone();
    EXPECT_FALSE(ledger);
    // Its save no longer has a ledger to refresh.
    QTest::mouseClick(editor->save1, Qt::LeftButton);
    EXPECT_TRUE(editor->saved());
    ASSERT_TRUE(editor->close());
    gone();
    EXPECT_FALSE(editor);
    fees.expectBooksAddUp();

    openBoth(ledger, editor);
    ASSERT_TRUE(editor->close());
    gone();
    EXPECT_FALSE(editor);
    QMetaObject::invokeMethod(ledger, "ref");
    EXPECT_EQ(ledger->grid->shownCount(), 4);
    ASSERT_TRUE(ledger->close());
    gone();
    EXPECT_FALSE(ledger);
    // The edit in the first round replaced its receipt instead of adding a third.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 2);
    fees.expectBooksAddUp();
}

}  // namespace
