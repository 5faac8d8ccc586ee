/*
 * Drives the receipt form as an operator would and compares what it shows with what the database
 * file holds afterwards. The fixture sets up two children, one without a balance and one with 300,
 * and opens a fresh form for each test. Picks from the item dialog and answers to message boxes
 * are queued in the fixture before the action that needs them. Saves end in expectBooksAddUp(),
 * which checks the stored receipt, cash and balances against each other.
 */
#include "books.h"
#include "fees/forms/charge2_form.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPrinter>
#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class Charge2Test : public ::testing::Test {
  protected:
    void SetUp() override {
        child = fees.addChild(u"王梓涵"_s);
        // addChild() sets no initials, and the search by keys needs them. The other child is left
        // without, so "wz" finds this one alone.
        fees.app().child.modify(child, [](Child& c) { c.childPinYin = u"WZH"_s; });
        ASSERT_TRUE(fees.app().child.writeBackRow(child).ok());
        other = fees.addChild(u"李思琪"_s, 300);
        fees.app().settings.unitName = u"阳光幼儿园"_s;
        fees.app().screens = &fees.book.screens;
        fees.installReceiptTemplates();
        // An ASSERT inside open() returns only from open(); the wrapper stops the set-up as well.
        ASSERT_NO_FATAL_FAILURE(open());
    }
    // Deleting null does nothing, so a test may delete the form itself if it also resets the
    // pointer.
    void TearDown() override { delete form; }
    void open(const QVariantList& args = {}) {
        delete form;
        form = new Charge2Form(fees.app(), &owner, args);
        ASSERT_TRUE(form->init());
        form->show();
        form->activateWindow();
        // key() and type() send to the focus widget, which exists only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, k, m);
    }
    // Tabbed to and pressed with the space bar.
    void press(QWidget* button) {
        button->setFocus();
        key(Qt::Key_Space);
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    // Declared before owner and so destroyed after it: forms parented to owner work on fees.app().
    test::FeeBook fees;
    QWidget owner;
    Charge2Form* form = nullptr;
    int child = 0;
    int other = 0;
};

TEST_F(Charge2Test, AReceiptByKeysAloneFromInitialsToAPdf) {
    // The literal depends on the fixture's clock and on no receipt having been stored before.
    EXPECT_EQ(form->transCode->text(), u"SF20261229001"_s);
    EXPECT_EQ(QApplication::focusWidget(), form->pinYin);
    type(u"wz"_s);
    EXPECT_EQ(form->childBox->count(), 1);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->childBox);
    key(Qt::Key_Down);
    EXPECT_EQ(form->childId(), child);
    EXPECT_EQ(form->childType->text(), u"小班"_s);

    fees.book.screens.picked = {1};
    key(Qt::Key_F12);
    EXPECT_EQ(fees.book.screens.opened.back().first, u"selectchargeitem"_s);
    // The picker is opened with the fee level that addChild() gives the child.
    EXPECT_EQ(fees.book.screens.opened.back().second.value(0).toInt(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->chargeCount);
    type(u"2"_s);
    EXPECT_EQ(form->count->text(), u"2400.00"_s);
    key(Qt::Key_Plus);
    fees.book.screens.picked = {2};
    key(Qt::Key_F12);
    key(Qt::Key_Backspace);
    type(u"21"_s);
    key(Qt::Key_Plus);
    ASSERT_EQ(form->lines().size(), 2u);
    // 2 × 1200.00 + 21 × 15.50 = 2400.00 + 325.50. The file stores money in ten-thousandths of a
    // yuan, hence 27255000 below.
    EXPECT_EQ(form->money1->text(), u"2725.50"_s);
    EXPECT_EQ(form->money3->text(), u"2725.50"_s);
    EXPECT_EQ(form->grid->totalText(4), u"2725.50"_s);

    press(form->save1);
    ASSERT_TRUE(form->saved());
    EXPECT_EQ(fees.number(u"SELECT TransSum FROM Trans"_s), 27255000);
    // With no balance and no arrears, the whole sum is booked as cash.
    EXPECT_EQ(fees.number(u"SELECT CashFlowMoney FROM CashFlow WHERE CashFlowType=1"_s), 27255000);
    EXPECT_FALSE(form->save1->isEnabled());
    EXPECT_FALSE(form->selectChargeItem->isEnabled());
    EXPECT_TRUE(form->printer->isEnabled());
    fees.expectBooksAddUp();
    // After the save "+" and F12 do nothing.
    const size_t opened = fees.book.screens.opened.size();
    key(Qt::Key_F12);
    EXPECT_EQ(fees.book.screens.opened.size(), opened);

    press(form->printer);
    auto* preview = owner.findChild<ReportPreview*>(u"receiptPreview"_s);
    if (!preview) preview = form->findChild<ReportPreview*>(u"receiptPreview"_s);
    ASSERT_NE(preview, nullptr);
    // The receipt goes by its own name, on screen and in the print queue, not by its template's.
    EXPECT_EQ(preview->windowTitle(), u"打印预览 - 收费单 SF20261229001 王梓涵"_s);
    QTemporaryDir out;
    const QString pdf = out.filePath(u"receipt.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(printReport(preview->document(), printer).ok());
    const QString info = test::pdfInfo(pdf);
    // 240 / 25.4 × 72 = 680.3 and 93 / 25.4 × 72 = 263.6, rounded to whole points.
    EXPECT_TRUE(info.contains(u"Page size:       680 x 264 pts"_s)) << info.toStdString();  // 240 × 93 mm
    EXPECT_TRUE(info.contains(u"收费单 SF20261229001 王梓涵"_s)) << info.toStdString();
    const QString text = test::pdfText(pdf);
    for (const QString& expected : {u"阳光幼儿园收费单"_s, u"王梓涵"_s, u"SF20261229001"_s, u"保教费"_s,
                                    u"325.50"_s, u"21"_s, u"2725.50 元"_s, u"贰仟柒佰贰拾伍元伍"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
}

// Each refusal leaves the form usable, so the test walks through them in turn: no child, no item,
// no count, a duplicate item, and at last a receipt without lines.
TEST_F(Charge2Test, LineEntryRefusalsAndRemoval) {
    fees.book.messages.expect(u"先选择需要缴费的宝宝"_s);
    form->pickChargeItem();
    form->chooseChild(child);
    fees.book.messages.expect(u"请选择收费项目！"_s);
    form->addLine();
    fees.book.screens.picked = {3};
    form->pickChargeItem();
    form->chargeCount->setValue(0);
    fees.book.messages.expect(u"请输入数量！"_s);
    form->addLine();
    // The refused pick is still in place, so correcting the count is enough to add the line.
    form->chargeCount->setValue(1);
    form->addLine();
    fees.book.screens.picked = {3};
    form->pickChargeItem();
    fees.book.messages.expect(u"列表中已经存在此收费项目，请不要重复添加！"_s);
    // Picking an item twice is allowed; it is adding the line that refuses it.
    form->addLine();
    EXPECT_EQ(form->lines().size(), 1u);
    form->grid->setCurrentSlot(0);
    fees.book.messages.expect(u"确定要删除此行吗？"_s);
    form->removeLine();
    EXPECT_TRUE(form->lines().empty());
    EXPECT_EQ(form->money1->text(), u"0.00"_s);
    fees.book.messages.expect(u"不能保存没有数据的单据！"_s);
    form->saveReceipt();
    EXPECT_FALSE(form->saved());
}

TEST_F(Charge2Test, ReceivedShowsWhatTheSaveBooksAndAFailedSaveKeepsTheForm) {
    form->chooseChild(other);  // balance 300
    EXPECT_EQ(form->prepayment->text(), u"300.00"_s);
    fees.book.screens.picked = {1};
    form->pickChargeItem();
    form->addLine();
    // One unit at 1200.00 less the balance of 300.00.
    EXPECT_EQ(form->money3->text(), u"900.00"_s);
    form->arrearsSwitch->setCurrentText(u"是"_s);
    form->transArrears->setText(u"1000"_s);
    EXPECT_EQ(form->money3->text(), u"0.00"_s);  // all 200 from the balance
    // More arrears than the 1200.00 the receipt comes to, so the check refuses before anything is
    // saved.
    form->transArrears->setText(u"1300"_s);
    fees.book.messages.expect(u"录入数据不正确，请检查！"_s);
    form->saveReceipt();
    EXPECT_EQ(fees.book.messages.shown.back().title, u"数据校验"_s);

    form->transArrears->setText(u"200"_s);
    fees.breakTable(u"CashFlow"_s);
    // The first message reports the database error, the second the failed save.
    fees.book.messages.expect(u"读取数据发生错误"_s).expect(u"保存失败！"_s);
    form->saveReceipt();
    fees.mendTable(u"CashFlow"_s);
    EXPECT_FALSE(form->saved());
    EXPECT_EQ(form->lines().size(), 1u);
    // The balance is read from the file, so the failed cash entry has not left the prepayment
    // taken.
    EXPECT_EQ(fees.balance(other), Money::fromInt(300));
    // 1200 − 200 arrears = 1000 due, less the balance of 300 = 700 in cash. The same form saves
    // once the table is mended.
    fees.book.messages.expect(u"本单实际应收款1000.00元，扣除其预缴款300.00元，还需支付700.00元。"_s);
    form->saveReceipt();
    EXPECT_TRUE(form->saved());
    EXPECT_EQ(form->money3->text(), u"700.00"_s);
    EXPECT_EQ(fees.number(u"SELECT TransCode FROM Trans"_s), 0);  // text, read as no number
    fees.expectBooksAddUp();
}

TEST_F(Charge2Test, OpensAStoredReceiptForEditingAndSavesItUnderANewId) {
    fees.book.sql(u"INSERT INTO PayMode VALUES (2, '银行转账')"_s);
    // The row was inserted by SQL, so the in-memory table has to be read again before the form can
    // list it.
    ASSERT_TRUE(fees.app().payMode.fill().ok());
    ReceiptDraft d = fees.draft(child, {{1, 1}, {2, 2}}, 100);
    d.mode = u"银行转账"_s;
    d.handle = u"已离职的老师"_s;
    auto saved = saveReceipt(fees.app(), d);
    ASSERT_TRUE(saved.saved);
    ASSERT_NO_FATAL_FAILURE(open({qint64(saved.saved->transId)}));
    EXPECT_EQ(form->windowTitle(), u"收费单据修改"_s);
    EXPECT_FALSE(form->transCode->isEnabled());
    EXPECT_EQ(form->transMode->currentText(), u"银行转账"_s);
    // Of the six characters in the draft, five come back.
    EXPECT_EQ(form->transHandle->currentText(), u"已离职的老"_s);  // as stored, though no longer listed
    EXPECT_EQ(form->arrearsSwitch->currentText(), u"是"_s);
    EXPECT_EQ(form->lines().size(), 2u);
    // 1200.00 + 2 × 15.50 − 100.00 arrears; this child has no balance to draw on.
    EXPECT_EQ(form->money3->text(), u"1131.00"_s);
    form->saveReceipt();
    ASSERT_TRUE(form->saved());
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 1);
    EXPECT_NE(fees.number(u"SELECT TransId FROM Trans"_s), saved.saved->transId);
    // The cash is 1131.00 once, not twice: the entry of the replaced receipt went with it.
    EXPECT_EQ(fees.number(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s), 11310000);
    fees.expectBooksAddUp();

    delete form;
    // TearDown() deletes form again, so it must not keep the old address.
    form = nullptr;
    fees.book.messages.expect(u"数据异常！"_s);
    // The second save replaced this id, so a form opened on it has nothing to load and init()
    // refuses.
    auto* gone = new Charge2Form(fees.app(), &owner, {qint64(saved.saved->transId)});
    EXPECT_FALSE(gone->init());
    delete gone;
}

}  // namespace
