/*
 * Drives the fee level, prepayment and collection forms as a user would, by clicks and typed
 * amounts, and then looks at the labels, buttons and rows they leave. A message box has to be
 * announced with messages.expect before the click or save that brings it up; false as the second
 * argument answers it with no. The choice of a child is prepared in the same way, through
 * screens.picked.
 */
#include "books.h"
#include "fees/forms/charge_level_form.h"
#include "fees/forms/prepayment_form.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QComboBox>
#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class Screens : public ::testing::Test {
  protected:
    // Has to run before a form asks for a child, so that the answer comes from screens.picked.
    void SetUp() override { fees.app().screens = &fees.book.screens; }
    test::FeeBook fees;
    QWidget owner;
};

TEST_F(Screens, AFeeLevelInUseIsKeptAndANamelessNewOneIsDropped) {
    ChargeLevelForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    form.grid()->setCurrentSlot(form.grid()->slotAt(0));
    fees.book.messages.expect(u"此收费标准已经使用，请先删除相关业务记录再执行此操作！"_s);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeLevel"_s), 1);

    QTest::mouseClick(form.edit, Qt::LeftButton);
    QTest::mouseClick(form.add, Qt::LeftButton);  // id 2, left without a name
    QTest::mouseClick(form.add, Qt::LeftButton);  // id 3
    // Row 2 is the level with id 3. The nameless one in row 1 is dropped by the click on over, and
    // id 3 is kept without renumbering.
    form.grid()->model()->setData(form.grid()->model()->index(2, 1), u"寄宿"_s);
    QTest::mouseClick(form.over, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeLevel"_s), 2);
    EXPECT_EQ(fees.number(u"SELECT chargeLevelId FROM ChargeLevel WHERE chargeLevelName='寄宿'"_s), 3);

    form.grid()->setCurrentSlot(form.grid()->slotAt(form.grid()->shownCount() - 1));
    // Two questions for two clicks: the first is answered no and the level stays, the second yes.
    // The last row is the unused level, so the form asks instead of refusing.
    fees.book.messages.expect(u"确定要删除此数据吗？"_s, false).expect(u"确定要删除此数据吗？"_s);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeLevel"_s), 2);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeLevel"_s), 1);
}

TEST_F(Screens, ADepositAddsToTheBalanceAsItStandsAtTheSave) {
    const int child = fees.addChild(u"王梓涵"_s, 100);
    auto draft = fees.draft(child, {{1, 1}});
    draft.arrears = *Money::parse(u"120.8"_s);
    ASSERT_TRUE(saveReceipt(fees.app(), draft).saved);  // takes the 100
    PrepaymentForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    fees.book.messages.expect(u"请选择缴费幼儿！"_s);
    form.saveDeposit();

    fees.book.screens.picked = {child};
    QTest::mouseClick(form.selectChild, Qt::LeftButton);
    EXPECT_EQ(form.className->text(), u"小班"_s);
    // The notice shows whole yuan, so 120.80 owing reads 121.
    EXPECT_EQ(form.notice->text(), u"注：当前宝宝有121元欠费还没有处理！"_s);
    form.payment->setText(u"500"_s);
    EXPECT_EQ(form.balanceAfter->text(), u"500.00"_s);
    // Another screen adds to the balance meanwhile.
    fees.book.sql(u"UPDATE Child SET Prepayment = Prepayment + 300000 WHERE ChildId="_s +
                  QString::number(child));
    fees.deposits[child] += Money::fromInt(30) + Money::fromInt(500);
    fees.book.messages.expect(u"数据保存成功！"_s);
    form.saveDeposit();
    // The form still showed 0 + 500 when it was saved. The 30 added meanwhile must survive, so the
    // stored balance is 30 + 500.
    EXPECT_EQ(fees.balance(child), Money::fromInt(530));
    EXPECT_EQ(form.balanceAfter->text(), u"530.00"_s);
    // With save switched off, another click cannot book the same deposit twice.
    EXPECT_FALSE(form.save->isEnabled());
    EXPECT_TRUE(form.printer->isEnabled());
    EXPECT_EQ(fees.number(u"SELECT CashFlowMoney FROM CashFlow WHERE CashFlowType=3 AND CashFlowCode=0"_s),
              5000000);
    fees.expectBooksAddUp();
}

TEST_F(Screens, ARefundBeyondTheBalanceIsBookedOnlyWhenTheOfficeSaysYes) {
    const int child = fees.addChild(u"王梓涵"_s, 100);
    PrepaymentForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    fees.book.screens.picked = {child};
    QTest::mouseClick(form.selectChild, Qt::LeftButton);
    form.payment->setText(u"-150"_s);
    EXPECT_EQ(form.balanceAfter->text(), u"-50.00"_s);
    fees.book.messages.expect(u"退款金额大于预缴款余额，150.00元退款后，预缴款余额由100.00元变为-50.00元"_s,
                              false);
    // Answered no: 100 - 150 would give -50, but balance and journal stay as they were and save
    // stays on for another try.
    form.saveDeposit();
    EXPECT_EQ(fees.balance(child), Money::fromInt(100));
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow"_s), 0);
    EXPECT_TRUE(form.save->isEnabled());
    fees.book.messages.expect(u"退款金额大于预缴款余额"_s).expect(u"数据保存成功！"_s);
    form.saveDeposit();
    EXPECT_EQ(fees.balance(child), Money::fromInt(-50));
    EXPECT_EQ(fees.number(u"SELECT CashFlowMoney FROM CashFlow WHERE CashFlowType=3"_s), -1500000);
    EXPECT_FALSE(form.save->isEnabled());
}

}  // namespace

#include "fees/forms/owe_return_form.h"
#include "fees/rules/money_moves.h"

namespace {

TEST_F(Screens, ACollectionStartsFromTheArrearsInTheFile) {
    const int child = fees.addChild(u"李思琪"_s);
    auto saved = saveReceipt(fees.app(), fees.draft(child, {{1, 1}}, 300));
    ASSERT_TRUE(saved.saved);
    const Id id = saved.saved->transId;
    ASSERT_TRUE(saveCollection(fees.app(), {id, u"李思琪"_s, Money::fromInt(100), u"现金"_s, {}, {}}).done);
    // The 300 is the figure from the list, out of date since the collection of 100.
    OweReturnForm form(fees.app(), &owner, {u"李思琪"_s, qint64(id), QVariant::fromValue(300)});
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.owing->text(), u"200.00"_s);  // not the 300 the list showed
    form.payment->setText(u"250"_s);
    // 200 owing less 250 is -50, so the save is refused, and the form can still be used for a
    // smaller payment.
    EXPECT_EQ(form.left->text(), u"-50.00"_s);
    fees.book.messages.expect(u"录入数据不正确，请检查！"_s);
    form.saveCollection();
    form.payment->setText(u"200"_s);
    fees.book.messages.expect(u"数据保存成功！"_s);
    form.saveCollection();
    EXPECT_EQ(fees.number(u"SELECT TransArrears FROM Trans"_s), 0);
    // The first 100 and the final 200; the refused 250 left no row.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=4"_s), 2);
    fees.expectBooksAddUp();
}

}  // namespace
