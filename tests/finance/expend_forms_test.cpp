#include "fees/books.h"
#include "fees/rules/money_moves.h"
#include "finance/forms/cash_flow_form.h"
#include "finance/forms/expend_form.h"
#include "finance/forms/expend_item_edit_form.h"
#include "finance/forms/expend_item_form.h"
#include "finance/forms/expend_list_form.h"
#include "finance/forms/expend_total_form.h"
#include "finance/forms/operate_total_form.h"
#include "finance/forms/select_expend_form.h"
#include "finance/rules/expend_records.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QDateEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class ExpendScreens : public ::testing::Test {
  protected:
    // Uses EXPECT and not ASSERT, because the fatal checks of GoogleTest return from the function
    // and can't be used in a constructor.
    ExpendScreens() {
        book().sql(u"DELETE FROM ExpendItem"_s);
        // Items 1 and 4 share a name across the two types, so a test can tell whether a form goes
        // by name or by id. The memo of item 3 marks it as a system item, which the item list
        // refuses to edit or delete.
        book().sql(
            u"INSERT INTO ExpendItem VALUES (1, '支出', '水电费', ''), (2, '收入', '场地出租', ''), "
            u"(3, '支出', '维修费', '【系统收支】'), (4, '收入', '水电费', '')"_s);
        book().sql(u"INSERT INTO PayMode VALUES (2, '银行转账'), (3, '支付宝')"_s);
        book().sql(u"INSERT INTO Handle VALUES (1, '李老师', ''), (2, '王老师', '')"_s);
        // The rows were put into the file directly; the forms see them only after the tables in
        // memory are filled.
        EXPECT_TRUE(app().expendItem.fill().ok());
        EXPECT_TRUE(app().payMode.fill().ok());
        EXPECT_TRUE(app().handle.fill().ok());
    }
    AppContext& app() { return fees.app(); }
    test::Book& book() { return fees.book; }

    // Takes a positive amount in whole yuan for both types; income alone decides the sign that is
    // stored. The handler is left empty, which the journal test relies on. A failed save gives 0.
    Id record(bool income, int item, qint64 yuan, DateTime day, const QString& mode = u"现金"_s,
              const QString& memo = {}) {
        ExpendDraft d;
        d.income = income;
        d.itemId = item;
        d.amount = Money::fromInt(yuan);
        d.date = day;
        d.mode = mode;
        d.memo = memo;
        Id id = 0;
        EXPECT_TRUE(saveRecord(app(), d, &id).done);
        return id;
    }
    DateTime today() { return app().clock->today(); }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand. A text that isn't in the box fails the test but only leaves this helper.
    static void choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static QStringList entries(QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
        return list;
    }

    test::FeeBook fees;
    QWidget owner;
};

TEST_F(ExpendScreens, EnteringARecordOnTheForm) {
    ExpendForm form(app(), &owner);
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.windowTitle(), u"收支登记"_s);
    EXPECT_EQ(form.listType->currentText(), u"支出"_s);
    EXPECT_EQ(entries(form.listItem), (QStringList{u"水电费"_s, u"维修费"_s}));
    EXPECT_EQ(form.listMode->currentText(), u"现金"_s);
    EXPECT_EQ(form.modeLabel->text(), u"付款方式"_s);
    choose(form.listType, u"收入"_s);
    EXPECT_EQ(entries(form.listItem), (QStringList{u"场地出租"_s, u"水电费"_s}));
    EXPECT_EQ(form.modeLabel->text(), u"收款方式"_s);

    // Changing the type has filled the item box anew with nothing chosen, so saving must be turned
    // down before the amount is looked at.
    book().messages.expect(u"请选择收支项目！"_s);
    QTest::mouseClick(form.save1, Qt::LeftButton);

    // F11 opens the picker on the form's type.
    book().screens.picked = {4};
    QTest::keyClick(form.listMemo, Qt::Key_F11);
    EXPECT_EQ(book().screens.opened.back(), (std::pair{u"selectexpend"_s, QVariantList{u"收入"_s}}));
    EXPECT_EQ(form.itemId(), 4);
    book().messages.expect(u"金额为得为0！"_s);
    QTest::mouseClick(form.save1, Qt::LeftButton);

    // Eight places before the point and no sign, the type gives it: a key beyond that is refused, and so
    // are the keys after it until the text is edited.
    form.money->clear();
    // The minus is refused, and the 1 after it too, though it would be valid alone. The Backspace
    // lifts that state.
    QTest::keyClicks(form.money, u"-1"_s);
    EXPECT_TRUE(form.money->text().isEmpty());
    EXPECT_TRUE(form.money->refused());
    QTest::keyClick(form.money, Qt::Key_Backspace);
    // The ninth digit is refused and takes the rest of the input with it, the point and the
    // decimals included.
    QTest::keyClicks(form.money, u"123456789.12"_s);
    EXPECT_EQ(form.money->text(), u"12345678"_s);
    // Pressing End is enough to make the box accept keys again. Of the three decimals the first
    // two fit and the third is refused.
    QTest::keyClick(form.money, Qt::Key_End);
    QTest::keyClicks(form.money, u".123"_s);
    EXPECT_EQ(form.money->text(), u"12345678.12"_s);
    form.money->setText(u"66.50"_s);
    choose(form.listHandle, u"王老师"_s);
    choose(form.listMode, u"支付宝"_s);
    book().messages.expect(u"数据保存成功！"_s);
    QTest::mouseClick(form.save1, Qt::LeftButton);
    EXPECT_TRUE(book().messages.allShown());
    // Saving the record also writes the cash flow, with 66.50 stored as 665000 ten-thousandths and
    // a memo made up of the type and the item's name.
    EXPECT_EQ(fees.number(
                  u"SELECT count(*) FROM CashFlow WHERE CashFlowType=2 AND CashFlowMoney=665000 AND "
                  u"CashFlowMemo='其它收入—水电费' AND CashFlowMode='支付宝' AND CashFlowHandle='王老师'"_s),
              1);
}

TEST_F(ExpendScreens, EditingFromTheJournalRefreshesIt) {
    const Id id = record(false, 1, 100, today(), u"银行转账"_s, u"电费"_s);
    ExpendListForm journal(app(), &owner);
    ASSERT_TRUE(journal.init());
    ASSERT_EQ(journal.rows().size(), 1u);
    QTest::mouseClick(journal.editButton, Qt::LeftButton);
    EXPECT_EQ(book().screens.opened.back().first, u"expend"_s);
    const QVariantList args = book().screens.opened.back().second;
    EXPECT_EQ(args.value(0).toInt(), id);

    // The record's sign gives its type, even after its item changed type.
    book().sql(u"UPDATE ExpendItem SET ItemType='收入' WHERE ItemId=1"_s);
    ASSERT_TRUE(app().expendItem.fill().ok());
    ExpendForm form(app(), &owner, args);
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.windowTitle(), u"收支记录修改"_s);
    EXPECT_EQ(form.listType->currentText(), u"支出"_s);
    EXPECT_FALSE(form.listType->isEnabled());
    EXPECT_FALSE(form.listItem->isEnabled());
    EXPECT_EQ(form.listItem->currentText(), u"水电费"_s);
    EXPECT_EQ(form.money->value(), Money::fromInt(100));
    EXPECT_EQ(form.listMode->currentText(), u"银行转账"_s);
    EXPECT_EQ(form.listMemo->text(), u"电费"_s);
    form.money->setText(u"80"_s);
    book().messages.expect(u"数据保存成功！"_s);
    QTest::mouseClick(form.save1, Qt::LeftButton);
    // Nobody called ref() on the journal: saving in the other form brought it up to date. The 80
    // typed without a sign is stored as -80, as the record stays an expense.
    EXPECT_EQ(journal.rows()[0].listMoney, Money::fromInt(-80));
    EXPECT_EQ(journal.grid->totalText(3), Money::fromInt(-80).toString(2));
}

TEST_F(ExpendScreens, AnEntryFormOnAGoneRecordDoesNotOpen) {
    const Id id = record(false, 1, 100, today());
    ASSERT_TRUE(deleteRecord(app(), id).done);
    ExpendForm form(app(), &owner, {qint64(id)});
    book().messages.expect(u"数据可能已被删除！"_s);
    EXPECT_FALSE(form.init());

    // Gone while the form was open: told, and nothing written.
    const Id other = record(false, 1, 100, today());
    ExpendForm open(app(), &owner, {qint64(other)});
    ASSERT_TRUE(open.init());
    // Takes the record away behind the open form, so only the check made while saving can notice.
    book().sql(u"DELETE FROM ExpendList"_s);
    book().messages.expect(u"数据可能已被删除！"_s);
    QTest::mouseClick(open.save1, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ExpendList"_s), 0);
}

TEST_F(ExpendScreens, TheJournalNarrows) {
    record(false, 1, 100, today(), u"银行转账"_s, u"十二月电费"_s);
    record(true, 2, 500, today(), u"现金"_s);
    record(true, 4, 20, today(), u"现金支票"_s);
    record(false, 1, 999, DateTime::fromParts(2026, 12, 28));  // yesterday
    ExpendListForm journal(app(), &owner);
    ASSERT_TRUE(journal.init());
    EXPECT_EQ(journal.reportDate->combo1()->currentText(), u"显示当天"_s);
    EXPECT_EQ(journal.type->currentText(), u"支出"_s);
    // The type box reads 支出 from the start, but it narrows nothing until a type is chosen. The
    // total is -100 + 500 + 20 = 420.
    ASSERT_EQ(journal.rows().size(), 3u);  // both types
    EXPECT_EQ(journal.grid->totalText(3), Money::fromInt(420).toString(2));

    choose(journal.type, u"收入"_s);
    EXPECT_EQ(journal.grid->shownCount(), 2);
    EXPECT_EQ(journal.grid->totalText(3), Money::fromInt(520).toString(2));
    choose(journal.mode, u"现金"_s);
    EXPECT_EQ(journal.grid->shownCount(), 2);  // 现金支票 begins with 现金
    journal.search->setText(u"电费"_s);
    // Only the 20 for item 4 has the text in its item name; the 500 for renting out the place does
    // not.
    EXPECT_EQ(journal.grid->shownCount(), 1);
    // A type chosen after a search shows every row of the type; the box keeps its text.
    choose(journal.type, u"支出"_s);
    // This record was paid by bank transfer, so the mode 现金 chosen earlier no longer counts
    // either. Each choice starts again from all the rows.
    EXPECT_EQ(journal.grid->shownCount(), 1);
    EXPECT_EQ(journal.search->text(), u"电费"_s);
    choose(journal.handle, u"王老师"_s);
    EXPECT_EQ(journal.grid->shownCount(), 0);  // no record names a handler

    // Items of one name count together.
    journal.chooseItem(u"水电费"_s);
    // Items 1 and 4, an expense and an income, and the handler chosen before is dropped.
    EXPECT_EQ(journal.grid->shownCount(), 2);

    journal.ref();
    journal.grid->setCurrentSlot(0);
    // The question is answered with no, so the record must stay. Without the second argument, as
    // below, the answer is yes.
    book().messages.expect(u"您确定要删除这条业务处理记录吗？"_s, false);
    QTest::mouseClick(journal.deleteButton, Qt::LeftButton);
    EXPECT_EQ(journal.grid->shownCount(), 3);
    book().messages.expect(u"您确定要删除这条业务处理记录吗？"_s);
    QTest::mouseClick(journal.deleteButton, Qt::LeftButton);
    EXPECT_EQ(journal.grid->shownCount(), 2);
    // Four records wrote four cash flows, yesterday's included, and the delete took one of them
    // along.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow"_s), 3);

    // The delete now fails on the cash flow. The record itself must then stay too, in the grid and
    // in the file, so that the two tables never disagree. The table is mended before anything is
    // counted.
    fees.breakTable(u"CashFlow"_s);
    book()
        .messages.expect(u"您确定要删除这条业务处理记录吗？"_s)
        .expect(u"读取数据发生错误！"_s)
        .expect(u"删除失败！"_s);
    QTest::mouseClick(journal.deleteButton, Qt::LeftButton);
    fees.mendTable(u"CashFlow"_s);
    EXPECT_EQ(journal.grid->shownCount(), 2);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ExpendList"_s), 3);
}

TEST_F(ExpendScreens, TheCashJournalShowsTheNetOfEveryKindOfMovement) {
    const int child = fees.addChild(u"王小明"_s, 0);
    ASSERT_TRUE(saveReceipt(app(), fees.draft(child, {{1, 1}})).saved);  // the fixture's first item
    // Read while the receipt's cash flow is the only row in the table; any movement saved earlier
    // would make the amount ambiguous.
    const Money fee = fees.amount(u"SELECT CashFlowMoney FROM CashFlow"_s);
    ASSERT_TRUE(
        saveDeposit(app(), {child, u"王小明"_s, Money::fromInt(300), u"银行转账"_s, {}, today()}).done);
    ASSERT_TRUE(saveDeposit(app(), {child, u"王小明"_s, Money::fromInt(-50), u"现金"_s, {}, today()}).done);
    record(false, 1, 80, DateTime::fromParts(2026, 12, 1));
    record(false, 1, 1, DateTime::fromParts(2026, 11, 30));

    CashFlowForm form(app(), &owner);
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.reportDate->combo1()->currentText(), u"显示当月"_s);
    EXPECT_EQ(form.reportDate->from(), DateTime::fromParts(2026, 12, 1));
    EXPECT_EQ(form.rows().size(), 4u);  // the first day of the month in, the day before out
    // 300 paid in, 50 paid back and 80 spent come to 170 on top of the fee. The expense of 30
    // November lies outside the month.
    EXPECT_EQ(form.grid->totalText(1), (fee + Money::fromInt(170)).toString(2));

    // In this form the mode cuts down rows() itself, not just what the grid shows. A refresh
    // brings all rows back, though the box keeps showing the mode.
    choose(form.mode, u"银行转账"_s);
    EXPECT_EQ(form.rows().size(), 1u);
    form.ref();
    EXPECT_EQ(form.rows().size(), 4u);
    EXPECT_EQ(form.mode->currentText(), u"银行转账"_s);

    app().settings.exact = u"精确匹配"_s;
    form.search->setText(u"王小明"_s);
    // An exact search wants the whole field to equal the text, and the name is only part of one.
    // Backspace then searches again for the first two characters, now anywhere in a field, and
    // finds the fee and both deposits.
    EXPECT_EQ(form.grid->shownCount(), 0);
    app().settings.exact = u"模糊匹配"_s;
    QTest::keyClick(form.search, Qt::Key_Backspace);
    EXPECT_EQ(form.grid->shownCount(), 3);

    // A void shows at the next query.
    ASSERT_TRUE(voidReceipt(app(), app().trans.begin()->transId).done);
    // The voided receipt's cash flow is gone from the file, but the form keeps the rows of its
    // last query.
    EXPECT_EQ(form.rows().size(), 4u);
    form.ref();
    EXPECT_EQ(form.rows().size(), 3u);
}

TEST_F(ExpendScreens, ItemListEditorAndPicker) {
    record(false, 1, 10, today());
    ExpendItemForm list(app(), &owner);
    ASSERT_TRUE(list.init());
    ASSERT_EQ(list.rows().size(), 4u);
    EXPECT_EQ(list.grid()->gridColumn(0).caption, u"收支类型"_s);
    list.show();
    for (XpCommand* button : {static_cast<XpCommand*>(list.over), static_cast<XpCommand*>(list.cancel)}) {
        EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    }
    EXPECT_EQ(list.over->text(), u"完成(&O)"_s);
    EXPECT_EQ(list.cancel->text(), u"放弃(&C)"_s);
    // The slots follow the item ids here, so slot 2 is system item 3, slot 0 is item 1 with a
    // record on it, and slot 1 is the unused item 2.
    list.grid()->setCurrentSlot(2);
    book().messages.expect(u"对不起，系统收支不能编辑及删除！"_s);
    QTest::mouseClick(list.edit, Qt::LeftButton);
    book().messages.expect(u"对不起，系统收支不能编辑及删除！"_s);
    QTest::mouseClick(list.deleteButton, Qt::LeftButton);
    list.grid()->setCurrentSlot(0);
    book().messages.expect(u"此收费项目已经被使用，不允许删除！"_s);
    QTest::mouseClick(list.deleteButton, Qt::LeftButton);
    list.grid()->setCurrentSlot(1);
    book().messages.expect(u"确定要删除此数据吗？"_s);
    QTest::mouseClick(list.deleteButton, Qt::LeftButton);
    EXPECT_EQ(list.rows().size(), 3u);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ExpendItem"_s), 3);
    // A failed delete says so once and keeps the item, on the list as in the file.
    fees.breakTable(u"ExpendItem"_s);
    // With item 2 gone, slot 2 now holds item 4.
    list.grid()->setCurrentSlot(2);
    book().messages.expect(u"确定要删除此数据吗？"_s).expect(u"删除失败！"_s);
    QTest::mouseClick(list.deleteButton, Qt::LeftButton);
    EXPECT_TRUE(book().messages.allShown());
    fees.mendTable(u"ExpendItem"_s);
    EXPECT_EQ(list.rows().size(), 3u);
    EXPECT_TRUE(app().expendItem.contains(4));

    // The first argument chooses between adding, 1, and editing, 2; for editing, the second is the
    // item's id.
    ExpendItemEditForm editor(app(), &owner, {2, 4});
    ASSERT_TRUE(editor.init());
    EXPECT_EQ(editor.windowTitle(), u"收支项目编辑"_s);
    EXPECT_EQ(editor.type->currentText(), u"收入"_s);
    editor.name->clear();
    book().messages.expect(u"请输入收支项目名称！"_s);
    QTest::mouseClick(editor.over, Qt::LeftButton);
    editor.name->setText(u"水费"_s);
    book().messages.expect(u"数据保存成功！"_s);
    QTest::mouseClick(editor.over, Qt::LeftButton);
    EXPECT_EQ(app().expendItem.find(4)->itemName, u"水费"_s);

    ExpendItemEditForm adding(app(), &owner, {1});
    ASSERT_TRUE(adding.init());
    EXPECT_EQ(adding.windowTitle(), u"收支项目登记"_s);
    EXPECT_EQ(adding.type->currentText(), u"支出"_s);

    // The picker keeps to the entry form's type, also while searching.
    SelectExpendForm picker(app(), &owner, {u"收入"_s});
    ASSERT_TRUE(picker.init());
    EXPECT_EQ(picker.cancel->text(), u"放弃(&C)"_s);
    // Item 2 was deleted above, which leaves item 4, now named 水费, as the only income.
    EXPECT_EQ(picker.grid->shownCount(), 1);
    picker.search->setText(u"水"_s);
    // Expense item 1 also contains this character but must stay hidden. The search for 维修 below
    // likewise matches only an expense, so the list is empty.
    EXPECT_EQ(picker.grid->shownCount(), 1);
    QTest::keyClick(picker.search, Qt::Key_Backspace);
    picker.search->setText(u"维修"_s);
    EXPECT_EQ(picker.grid->shownCount(), 0);
    QTest::mouseClick(picker.choose, Qt::LeftButton);
    // With no row to choose the result stays at 0. The two Backspaces then clear the two
    // characters so that the list fills again.
    EXPECT_EQ(picker.result().toInt(), 0);
    QTest::keyClick(picker.search, Qt::Key_Backspace);
    QTest::keyClick(picker.search, Qt::Key_Backspace);
    picker.grid->goFirst();
    QTest::keyClick(picker.grid, Qt::Key_Return);
    EXPECT_EQ(picker.result().toInt(), 4);
}

TEST_F(ExpendScreens, TheReportsOpenOnTodayAndTheCurrentYear) {
    record(false, 1, 100, today());
    record(true, 2, 40, today());
    record(true, 2, 1000, DateTime::fromParts(2025, 3, 3));
    ExpendTotalForm totals(app(), &owner);
    ASSERT_TRUE(totals.init());
    // Only today's two records count; the 1000 of the year before stays out. 40 - 100 = -60, and a
    // search that hides every row leaves this total as it is.
    ASSERT_EQ(totals.rows().size(), 2u);
    EXPECT_EQ(totals.grid->totalText(1), Money::fromInt(-60).toString(2));
    totals.search->setText(u"没有"_s);
    EXPECT_EQ(totals.grid->shownCount(), 0);
    EXPECT_EQ(totals.grid->totalText(1), Money::fromInt(-60).toString(2));

    OperateTotalForm months(app(), &owner);
    ASSERT_TRUE(months.init());
    // The list starts ten years before the current year, 2026. The report opens with the twelve
    // months of that year, whether or not they hold records.
    EXPECT_EQ(months.startYear->count(), 21);
    EXPECT_EQ(months.startYear->itemText(0), u"2016"_s);
    ASSERT_EQ(months.rows().size(), 12u);
    EXPECT_EQ(months.rows()[11].month, u"2026年12月"_s);
    EXPECT_EQ(months.grid->totalText(1), Money::fromInt(40).toString(2));
    choose(months.startYear, u"2025"_s);
    EXPECT_EQ(months.rows().size(), 12u);  // only at the next refresh
    QTest::mouseClick(months.refButton, Qt::LeftButton);
    // The start year moves only the beginning: 2025 gives two full years, with 1000 + 40 as the
    // income.
    EXPECT_EQ(months.rows().size(), 24u);
    EXPECT_EQ(months.grid->totalText(1), Money::fromInt(1040).toString(2));
    choose(months.startYear, u"2027"_s);
    QTest::mouseClick(months.refButton, Qt::LeftButton);
    // A start after the current year leaves no months at all, and the totals must then read zero
    // and not keep the last figures.
    EXPECT_TRUE(months.rows().empty());
    EXPECT_EQ(months.grid->totalText(3), Money().toString(2));
}

}  // namespace
