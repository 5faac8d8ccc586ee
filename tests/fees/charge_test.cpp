#include "books.h"
#include "fees/forms/charge_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/forms/charge_new_form.h"
#include "fees/rules/money_moves.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Drives a charging form by keys and clicks, as the office does.
template <class Form>
class FormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fees.app().screens = &fees.book.screens;
        fees.app().settings.unitName = u"阳光幼儿园"_s;
        fees.installReceiptTemplates();
    }
    void TearDown() override { delete form; }
    void open(const QVariantList& args = {}) {
        delete form;
        form = new Form(fees.app(), &owner, args);
        ASSERT_TRUE(form->init());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Chinese reaches a box as the input method commits it.
    void commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    void press(QWidget* button) {
        button->setFocus();
        key(Qt::Key_Space);
    }
    void clickRow(int viewRow) {
        const QRect cell = form->grid->visualRect(form->grid->model()->index(viewRow, 0));
        QTest::mouseClick(form->grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Clicks the row, types the quantity over the one shown and saves the line with "+".
    void charge(int viewRow, const QString& quantity) {
        clickRow(viewRow);
        form->chargeCount->setFocus();
        form->chargeCount->selectAll();
        type(quantity);
        key(Qt::Key_Plus);
    }
    QString lineText(int slot) const {
        const ReceiptLine& l = form->lines()[size_t(slot)];
        return l.name + u' ' + l.count.toPlainString() + u' ' + l.total.toString(2);
    }
    // Prints what the preview shows into a PDF and gives its text.
    QString printedText() {
        auto* preview = owner.findChild<ReportPreview*>(u"receiptPreview"_s);
        if (!preview) return {};
        const QString pdf = out.filePath(u"receipt.pdf"_s);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(printReport(preview->document(), printer).ok());
        QString text = test::pdfText(pdf);
        delete preview;
        return text;
    }
    qint64 counter(const QString& key) {
        return fees.number(
            u"SELECT coalesce((SELECT CAST(SettingValue AS INTEGER) FROM Setting WHERE SettingId='"_s + key +
            u"'), 0)"_s);
    }
    qint64 rows(const QString& table) { return fees.number(u"SELECT count(*) FROM "_s + table); }

    test::FeeBook fees;
    QWidget owner;
    Form* form = nullptr;
    QTemporaryDir out;
};

class ChargeTest : public FormTest<ChargeForm> {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        child = fees.addChild(u"王梓涵"_s);
        fees.app().child.modify(child, [](Child& c) { c.childPinYin = u"WZH"_s; });
        ASSERT_TRUE(fees.app().child.writeBackRow(child).ok());
        other = fees.addChild(u"李思琪"_s, 300);
        ASSERT_NO_FATAL_FAILURE(open());
    }
    int child = 0;
    int other = 0;
};

TEST_F(ChargeTest, ChargesTheRowsGivenAQuantityByKeysAndPrintsOnlyThose) {
    EXPECT_EQ(form->transCode->text(), u"SF20261229001"_s);
    EXPECT_TRUE(form->lines().empty());
    type(u"wz"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    ASSERT_EQ(form->childId(), child);
    // Every fee item of the child's level, at quantity 0.
    ASSERT_EQ(form->lines().size(), 3u);
    EXPECT_EQ(lineText(0), u"保教费 0 0.00"_s);
    EXPECT_EQ(lineText(2), u"校车费 0 0.00"_s);

    // Enter goes on to the list; Enter on a row takes it into the entry.
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->grid);
    key(Qt::Key_Return);
    EXPECT_EQ(form->chargeName->text(), u"保教费"_s);
    ASSERT_EQ(QApplication::focusWidget(), form->chargeCount);
    type(u"2"_s);
    EXPECT_EQ(form->count->text(), u"2400.00"_s);
    key(Qt::Key_Plus);
    EXPECT_EQ(QApplication::focusWidget(), form->grid);
    EXPECT_TRUE(form->chargeName->text().isEmpty());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    type(u"21"_s);
    key(Qt::Key_Plus);
    EXPECT_EQ(lineText(0), u"保教费 2 2400.00"_s);
    EXPECT_EQ(lineText(1), u"伙食费 21 325.50"_s);
    EXPECT_EQ(form->money1->text(), u"2725.50"_s);
    EXPECT_EQ(form->money3->text(), u"2725.50"_s);
    EXPECT_EQ(form->grid->totalText(4), u"2725.50"_s);
    // "+" with no row taken refuses, and so does F12, which this form has no use for.
    fees.book.messages.expect(u"请在左边表格选择需要使用的收费项目！"_s);
    key(Qt::Key_Plus);
    const size_t opened = fees.book.screens.opened.size();
    key(Qt::Key_F12);
    EXPECT_EQ(fees.book.screens.opened.size(), opened);

    // Printed before the save: the charged rows only, and the list stays whole.
    press(form->printer);
    const QString before = printedText();
    EXPECT_TRUE(before.contains(u"325.50"_s)) << before.toStdString();
    // 校车费, at 200.00, stays off.
    EXPECT_FALSE(before.contains(QRegularExpression(u"^200\\.00$"_s, QRegularExpression::MultilineOption)))
        << before.toStdString();
    EXPECT_EQ(form->grid->shownCount(), 3);

    press(form->save1);
    ASSERT_TRUE(form->saved());
    EXPECT_EQ(rows(u"ChargeList"_s), 2);
    EXPECT_EQ(fees.number(u"SELECT TransSum FROM Trans"_s), 27255000);
    EXPECT_EQ(fees.number(u"SELECT CashFlowMoney FROM CashFlow WHERE CashFlowType=1"_s), 27255000);
    fees.expectBooksAddUp();
    // Saved: the keys do nothing, printing still works.
    key(Qt::Key_F11);
    EXPECT_EQ(fees.book.screens.opened.size(), opened);
    press(form->printer);
    const QString after = printedText();
    EXPECT_TRUE(after.contains(u"2725.50 元"_s)) << after.toStdString();
    EXPECT_TRUE(after.contains(u"SF20261229001"_s)) << after.toStdString();
    EXPECT_TRUE(test::pdfInfo(out.filePath(u"receipt.pdf"_s)).contains(u"680 x 264 pts"_s));  // 240 × 93 mm
}

TEST_F(ChargeTest, OpensWithItsTitleBarOnA1366By768Screen) {
    form->show();
    QApplication::processEvents();
    // A title bar of 30 pixels and a task bar of 40 leave 698 of the 768.
    EXPECT_LE(form->height(), 768 - 40 - 30);
    EXPECT_LE(form->width(), 1366);
    EXPECT_GE(form->frameGeometry().top(), form->screen()->availableGeometry().top());
    EXPECT_GE(form->frameGeometry().left(), form->screen()->availableGeometry().left());
}

TEST_F(ChargeTest, RefusalsAndTheRefillOfTheList) {
    form->chooseChild(child);
    form->loadRow(0);
    form->chargeCount->setValue(0);
    fees.book.messages.expect(u"请输入数量！"_s);
    form->saveLine();
    EXPECT_EQ(QApplication::focusWidget(), form->chargeCount);
    fees.book.messages.expect(u"不能保存没有数据的单据！"_s);
    form->saveReceipt();
    EXPECT_FALSE(form->saved());

    // A typed amount stands over quantity × price; a negative quantity is a line like any other.
    charge(0, u"1"_s);
    form->loadRow(0);
    form->count->setText(u"1000"_s);
    form->saveLine();
    charge(2, u"-1"_s);
    EXPECT_EQ(lineText(0), u"保教费 1 1000.00"_s);
    EXPECT_EQ(lineText(2), u"校车费 -1 -200.00"_s);
    EXPECT_EQ(form->money1->text(), u"800.00"_s);

    // A picker that returns nothing leaves the form as it was.
    fees.book.screens.picked = {0};
    key(Qt::Key_F11);
    EXPECT_EQ(fees.book.screens.opened.back().first, u"selectchild"_s);
    EXPECT_EQ(form->money1->text(), u"800.00"_s);

    // Another fee level lists its own items, withdrawn ones too, and drops what was entered.
    fees.book.sql(u"INSERT INTO ChargeLevel VALUES (2, '优惠', '')"_s);
    fees.book.sql(u"INSERT INTO ChargeItem VALUES (7, 2, '保教费（优惠）', '', '月', 9000000, '', '否')"_s);
    fees.book.sql(u"INSERT INTO ChargeItem VALUES (8, 2, '兴趣班', '', '期', 5000000, '', '是')"_s);
    ASSERT_TRUE(fees.app().chargeLevel.fill().ok());
    ASSERT_TRUE(fees.app().chargeItem.fill().ok());
    ASSERT_NO_FATAL_FAILURE(open());
    form->chooseChild(child);
    charge(0, u"1"_s);
    form->chargeLevel->setCurrentIndex(form->chargeLevel->findData(qint64(2)));
    emit form->chargeLevel->activated(form->chargeLevel->currentIndex());
    ASSERT_EQ(form->lines().size(), 2u);
    EXPECT_EQ(lineText(1), u"兴趣班 0 0.00"_s);
    EXPECT_EQ(form->money1->text(), u"0.00"_s);
    charge(1, u"1"_s);
    // Choosing another child refills the list from that child's level.
    form->chooseChild(other);
    EXPECT_EQ(form->lines().size(), 3u);
    EXPECT_EQ(form->money1->text(), u"0.00"_s);
}

TEST_F(ChargeTest, TheLedgerEditsAReceiptOnThisFormAndAnUnchangedSaveMovesNoMoney) {
    fees.book.sql(u"INSERT INTO PayMode VALUES (2, '银行转账')"_s);
    ASSERT_TRUE(fees.app().payMode.fill().ok());
    ReceiptDraft d = fees.draft(other, {{1, 1}, {2, 2}}, 100);  // 1231, of which 300 from the balance
    d.mode = u"银行转账"_s;
    const auto first = saveReceipt(fees.app(), d);
    ASSERT_TRUE(first.saved);
    const Money cashBefore = fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s);

    ChargeListForm ledger(fees.app(), &owner);
    ASSERT_TRUE(ledger.init());
    ledger.grid->setCurrentSlot(ledger.grid->slotAt(0));
    QTest::mouseClick(ledger.editButton, Qt::LeftButton);
    const auto [name, args] = fees.book.screens.opened.back();
    ASSERT_EQ(name, u"charge"_s);
    ASSERT_NO_FATAL_FAILURE(open(args));
    EXPECT_EQ(form->windowTitle(), u"收费单据修改"_s);
    EXPECT_FALSE(form->transCode->isEnabled());
    EXPECT_EQ(form->transMode->currentText(), u"银行转账"_s);
    EXPECT_EQ(form->arrearsSwitch->currentText(), u"是"_s);
    // The level's rows at 0, then the stored lines.
    ASSERT_EQ(form->lines().size(), 5u);
    EXPECT_EQ(lineText(0), u"保教费 0 0.00"_s);
    EXPECT_EQ(lineText(3), u"保教费 1 1200.00"_s);
    EXPECT_EQ(lineText(4), u"伙食费 2 31.00"_s);
    EXPECT_EQ(form->money1->text(), u"1231.00"_s);
    EXPECT_EQ(form->money3->text(), u"831.00"_s);  // the cash the receipt booked

    press(form->save1);
    ASSERT_TRUE(form->saved());
    const Id edited = Id(fees.number(u"SELECT TransId FROM Trans"_s));
    EXPECT_NE(edited, first.saved->transId);
    EXPECT_EQ(rows(u"Trans"_s), 1);
    EXPECT_EQ(rows(u"ChargeList"_s), 2);
    EXPECT_EQ(fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s), cashBefore);
    EXPECT_EQ(fees.balance(other), Money());
    fees.expectBooksAddUp();
    // The ledger was refreshed by the save and shows the receipt under its new id.
    EXPECT_EQ(ledger.grid->shownCount(), 2);
    ledger.grid->setCurrentSlot(ledger.grid->slotAt(0));
    QTest::mouseClick(ledger.editButton, Qt::LeftButton);
    EXPECT_EQ(fees.book.screens.opened.back().second.value(0).toLongLong(), edited);

    // One more 伙食费 day: only the rise is paid, in cash.
    ASSERT_NO_FATAL_FAILURE(open(fees.book.screens.opened.back().second));
    charge(4, u"3"_s);
    EXPECT_EQ(form->money3->text(), u"846.50"_s);
    press(form->save1);
    ASSERT_TRUE(form->saved());
    EXPECT_EQ(fees.amount(u"SELECT sum(CashFlowMoney) FROM CashFlow"_s), cashBefore + *Money::parse(u"15.5"));
    fees.expectBooksAddUp();

    // A receipt voided after the editor opened is not stored again.
    const Id now = Id(fees.number(u"SELECT TransId FROM Trans"_s));
    ASSERT_NO_FATAL_FAILURE(open({qint64(now), QVariant::fromValue<QObject*>(&ledger)}));
    ASSERT_TRUE(voidReceipt(fees.app(), now).done);
    fees.book.messages.expect(u"数据可能已被删除！"_s);
    press(form->save1);
    EXPECT_FALSE(form->saved());
    EXPECT_EQ(rows(u"Trans"_s), 0);
    EXPECT_EQ(rows(u"ChargeList"_s), 0);
    fees.expectBooksAddUp();

    // A receipt that is gone does not open.
    delete form;
    form = new ChargeForm(fees.app(), &owner, {qint64(now)});
    fees.book.messages.expect(u"数据异常！"_s);
    EXPECT_FALSE(form->init());
}

// Lowered in the editor, a receipt says what goes back: to the balance what it no longer takes, and in cash
// what leaves the journal. Figures with their two decimals.
TEST_F(ChargeTest, ALoweredReceiptSaysWhatGoesBackToTheBalanceAndInCash) {
    fees.app().settings.prepayment = u"是"_s;
    const int payer = fees.addChild(u"张子轩"_s, 790);
    // 1200 and three days of 15.50: 1246.50, of which 790 from the balance and 456.50 in cash.
    const auto first = saveReceipt(fees.app(), fees.draft(payer, {{1, 1}, {2, 3}}));
    ASSERT_TRUE(first.saved);
    ASSERT_EQ(first.saved->money.cash, *Money::parse(u"456.50"));

    ChargeListForm ledger(fees.app(), &owner);
    ASSERT_TRUE(ledger.init());
    ledger.grid->setCurrentSlot(ledger.grid->slotAt(0));
    QTest::mouseClick(ledger.editButton, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(open(fees.book.screens.opened.back().second));
    ASSERT_EQ(lineText(3), u"保教费 1 1200.00"_s);

    // The 保教费 at 600 instead of 1200.
    clickRow(3);
    form->chargePrice->setFocus();
    form->chargePrice->selectAll();
    type(u"600"_s);
    key(Qt::Key_Plus);
    EXPECT_EQ(lineText(3), u"保教费 1 600.00"_s);
    EXPECT_EQ(form->money1->text(), u"646.50"_s);
    EXPECT_EQ(form->money3->text(), u"0.00"_s);

    fees.book.messages.expect(
        u"本单修改后应收款减少600.00元，其中143.50元退回预缴款，456.50元现金应退还。"_s);
    press(form->save1);
    ASSERT_TRUE(form->saved());
    ASSERT_FALSE(fees.book.messages.shown.empty());
    EXPECT_EQ(fees.book.messages.shown.back().title, u"提示"_s);
    EXPECT_EQ(fees.book.messages.shown.back().text,
              u"本单修改后应收款减少600.00元，其中143.50元退回预缴款，456.50元现金应退还。"_s);
    EXPECT_EQ(fees.balance(payer), *Money::parse(u"143.50"));
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType = 1"_s), 0);
    fees.expectBooksAddUp();

    // Lowered again, with nothing left in cash: all of it goes back to the balance.
    ASSERT_NO_FATAL_FAILURE(open({fees.number(u"SELECT TransId FROM Trans"_s)}));
    charge(4, u"1"_s);  // 伙食费 one day instead of three
    fees.book.messages.expect(u"本单修改后应收款减少31.00元，31.00元退回预缴款。"_s);
    press(form->save1);
    ASSERT_TRUE(form->saved());
    EXPECT_EQ(fees.balance(payer), *Money::parse(u"174.50"));
    fees.expectBooksAddUp();
}

class ChargeNewTest : public FormTest<ChargeNewForm> {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        fees.book.sql(u"INSERT INTO ChildType VALUES (2, 0, '中班')"_s);
        fees.book.sql(u"INSERT INTO ChargeLevel VALUES (2, '新生', '')"_s);
        fees.book.sql(u"INSERT INTO ChargeItem VALUES (7, 2, '保教费', '', '月', 9000000, '', '否')"_s);
        fees.book.sql(u"INSERT INTO ChargeItem VALUES (8, 2, '被服费', '', '套', 1505000, '', '是')"_s);
        fees.book.sql(u"INSERT INTO ChargeItem VALUES (9, 2, '伙食费', '', '天', 150000, '', '否')"_s);
        ASSERT_TRUE(fees.app().childType.fill().ok());
        ASSERT_TRUE(fees.app().chargeLevel.fill().ok());
        ASSERT_TRUE(fees.app().chargeItem.fill().ok());
        fees.app().settings.childTypeNew = u"2"_s;
        fees.app().settings.childChargeLevelNew = u" 2 "_s;
        fees.app().settings.ethnic = u"回族"_s;
        ASSERT_NO_FATAL_FAILURE(open());
    }
};

TEST_F(ChargeNewTest, EnrolsTheTypedChildWithItsFirstReceipt) {
    EXPECT_EQ(form->windowTitle(), u"收费登记（新生入园）"_s);
    EXPECT_EQ(form->childClass->currentText(), u"中班"_s);
    EXPECT_EQ(form->chargeLevel->currentText(), u"新生"_s);
    ASSERT_EQ(form->lines().size(), 3u);  // the withdrawn 被服费 included
    EXPECT_EQ(form->prepayment->text(), u"0.00"_s);
    ASSERT_EQ(QApplication::focusWidget(), form->childName);
    commit(u"  张小明 "_s);
    // Enter walks from the name through the class and the fee level to the list.
    for (QWidget* next : std::initializer_list<QWidget*>{form->childClass, form->chargeLevel, form->grid}) {
        key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), next);
    }
    key(Qt::Key_Return);
    type(u"1"_s);
    key(Qt::Key_Plus);
    charge(1, u"1"_s);
    charge(2, u"20"_s);
    EXPECT_EQ(form->money1->text(), u"1350.50"_s);
    EXPECT_EQ(form->money3->text(), u"1350.50"_s);
    const qint64 children = rows(u"Child"_s);

    press(form->save1);
    ASSERT_TRUE(form->saved());
    EXPECT_EQ(rows(u"Child"_s), children + 1);
    const int id = int(fees.number(u"SELECT max(ChildId) FROM Child"_s));
    auto row = fees.app().conn.query(
        u"SELECT ChildName, ChildPinYin, ChildTypeId, childChargeLevelId, ChildBirthday, ChildJoinDate, "
        u"ChildEthnic, ChildStatus, coalesce(Prepayment, 0) FROM Child WHERE ChildId=?"_s,
        {qint64(id)});
    ASSERT_TRUE(row.ok());
    ASSERT_FALSE(row->empty());
    QStringList got;
    for (const Value& v : row->rows[0]) got << displayText(v);
    EXPECT_EQ(got.join(u'|'), u"张小明|ZXM|2|2|2026-12-29 00:00:00|2026-12-29 00:00:00|回族|在校|0"_s);
    EXPECT_NE(fees.app().child.find(id), nullptr);
    EXPECT_EQ(fees.number(u"SELECT ChildId FROM Trans"_s), id);
    EXPECT_EQ(rows(u"ChargeList"_s), 3);
    auto memo = fees.app().conn.query(u"SELECT CashFlowMemo, CashFlowMoney FROM CashFlow"_s);
    ASSERT_EQ(memo->rows.size(), 1u);
    EXPECT_EQ(std::get<QString>(memo->rows[0][0]), u"收费收入—张小明"_s);
    EXPECT_EQ(std::get<qint64>(memo->rows[0][1]), 13505000);
    fees.deposits[id] = Money();
    fees.expectBooksAddUp();

    press(form->printer);
    const QString text = printedText();
    EXPECT_TRUE(text.contains(u"张小明"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"中班"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1350.50 元"_s)) << text.toStdString();

    // The next new entrant opens on a fresh form.
    press(form->newButton);
    EXPECT_EQ(fees.book.screens.opened.back().first, u"chargenew"_s);
}

TEST_F(ChargeNewTest, ARefusedOrFailedSaveLeavesNoChildAndNoReceipt) {
    const qint64 firstChildId = counter(u"child"_s);
    fees.book.messages.expect(u"宝宝姓名不得为空"_s);
    form->childName->setText(u"   "_s);
    form->saveReceipt();
    EXPECT_EQ(QApplication::focusWidget(), form->childName);
    form->childName->setText(u"欧阳娜娜娜娜娜"_s);  // 14 bytes, more than the field holds
    fees.book.messages.expect(u"不能保存空数据"_s);
    form->saveReceipt();
    EXPECT_EQ(counter(u"child"_s), firstChildId);  // neither refusal drew an id

    charge(0, u"1"_s);
    form->transCode->clear();
    fees.book.messages.expect(u"请输入单号！"_s);
    form->saveReceipt();
    EXPECT_EQ(counter(u"child"_s), firstChildId);  // a refused save gives its id back
    form->transCode->setText(u"SF20261229001"_s);

    const qint64 children = rows(u"Child"_s);
    for (const QString& table : {u"Child"_s, u"Trans"_s, u"ChargeList"_s, u"CashFlow"_s}) {
        SCOPED_TRACE(table.toStdString());
        fees.breakTable(table);
        fees.book.messages.expect(u"读取数据发生错误"_s).expect(u"保存失败！"_s);
        form->saveReceipt();
        fees.mendTable(table);
        EXPECT_FALSE(form->saved());
        EXPECT_EQ(rows(u"Child"_s), children);
        EXPECT_EQ(qint64(fees.app().child.count()), children);
        EXPECT_EQ(rows(u"Trans"_s) + rows(u"ChargeList"_s) + rows(u"CashFlow"_s), 0);
        EXPECT_EQ(form->childName->text(), u"欧阳娜娜娜娜娜"_s);
        EXPECT_EQ(counter(u"child"_s), firstChildId);
    }

    form->saveReceipt();
    ASSERT_TRUE(form->saved());
    // The name is stored cut to its field; the cash memo carries it whole.
    EXPECT_EQ(displayText(fees.app()
                              .conn
                              .query(u"SELECT ChildName FROM Child WHERE ChildId=(SELECT ChildId "
                                     u"FROM Trans)"_s)
                              ->rows[0][0]),
              u"欧阳娜娜娜"_s);
    EXPECT_EQ(displayText(fees.app().conn.query(u"SELECT CashFlowMemo FROM CashFlow"_s)->rows[0][0]),
              u"收费收入—欧阳娜娜娜娜娜"_s);
    // A receipt id given to this form means nothing: it opens on a new receipt.
    ASSERT_NO_FATAL_FAILURE(open({qint64(fees.number(u"SELECT TransId FROM Trans"_s))}));
    EXPECT_EQ(form->windowTitle(), u"收费登记（新生入园）"_s);
    EXPECT_TRUE(form->transCode->isEnabled());
}

}  // namespace
