/*
 * Tests charging a whole class at once, first through saveBatch with a draft built by hand, then
 * through the form with keys and clicks. Both halves share one fixture: a fee book whose five
 * children differ in class and status, so that two of them are due a receipt in class 1. Results
 * are read back from the database, and refused or failed saves are compared with a snapshot of the
 * file and the rows in memory taken beforehand. The form tests line up the picker's answer and the
 * expected messages before the key or click that needs them. Money and quantities are stored in
 * ten-thousandths, so 1510.00 reads as 15100000.
 */
#include "books.h"
#include "fees/forms/batch_charge_form.h"
#include "fees/forms/charge_item_entry.h"
#include "fees/rules/batch_charge.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTest>
#include <QToolTip>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Of the five children, `first` and `suspended` are the ones a batch for class 1 charges.
// `graduate` and `left` drop out by status, the latter written with a leading space that must not
// hide it, and `elsewhere` drops out by class.
class BatchCharge : public ::testing::Test {
  protected:
    void SetUp() override {
        ChildType big{2, 0, u"大班"_s};
        ASSERT_TRUE(app().childType.append(big).ok());
        ASSERT_TRUE(app().childType.writeBackRow(2).ok());
        first = fees.addChild(u"王梓涵"_s, 500);
        graduate = fees.addChild(u"李毕业"_s, 0, u"毕业"_s);
        elsewhere = fees.addChild(u"张大班"_s);
        // The class is changed in the row in memory and then written to the file, so that code
        // reading either one sees the same class.
        app().child.modify(elsewhere, [](Child& c) { c.childTypeId = 2; });
        ASSERT_TRUE(app().child.writeBackRow(elsewhere).ok());
        left = fees.addChild(u"赵离园"_s, 0, u" 离园"_s);
        suspended = fees.addChild(u"钱停学"_s, 0, u"停学"_s);
    }
    AppContext& app() { return fees.app(); }
    // Lines are filled from the item rows in memory as the form would fill them, with amount =
    // price × count. The item must exist there, because the result of find is used unchecked. A
    // negative count is allowed and gives a negative amount.
    BatchDraft draft(const std::vector<std::pair<int, qint64>>& items) {
        BatchDraft d;
        d.classId = 1;
        d.date = DateTime::fromParts(2026, 12, 1, 0, 0);
        d.handle = u"周老师"_s;
        for (auto [item, count] : items) {
            const ChargeItem* i = app().chargeItem.find(item);
            d.lines.push_back({item,
                               i->chargeName,
                               i->chargeUnit,
                               Money::fromInt(count),
                               i->chargeMoney,
                               i->chargeMoney.times(count),
                               {}});
        }
        return d;
    }
    // Ids, receipt codes and settings come from the file, the last three numbers from the rows in
    // memory, so a rollback that restores just one side shows up. group_concat gives one row even
    // for an empty table, so rows[0][0] exists.
    QStringList snapshot() {
        QStringList s;
        for (const char16_t* sql : {u"SELECT group_concat(TransId || ':' || TransCode) FROM Trans",
                                    u"SELECT group_concat(ListId) FROM ChargeList",
                                    u"SELECT group_concat(CashFlowId) FROM CashFlow",
                                    u"SELECT group_concat(SettingId || '=' || SettingValue) FROM Setting"}) {
            auto rows = app().conn.query(QString::fromUtf16(sql));
            s << displayText(rows->rows[0][0]);
        }
        s << QString::number(app().trans.count()) << QString::number(app().chargeList.count())
          << QString::number(app().cashFlow.count());
        return s;
    }
    test::FeeBook fees;
    int first = 0, graduate = 0, elsewhere = 0, left = 0, suspended = 0;
};

TEST_F(BatchCharge, ChargesTheClassPupilsEachOnAReceiptPaidInCash) {
    // A suspended pupil is still charged; the order of this list is also the order of the receipts
    // checked below.
    EXPECT_EQ(batchChildren(app(), 1), (std::vector<int>{first, suspended}));
    app().userId = 3;
    BatchDraft d = draft({{1, 1}, {2, 20}});
    // The longer unit is expected back as 天数, so the save must shorten it rather than refuse it.
    d.lines[1].unit = u"天数合计"_s;  // eight bytes
    d.lines[1].memo = u"十二月"_s;
    const BatchOutcome out = saveBatch(app(), d);
    ASSERT_TRUE(out.saved());
    ASSERT_EQ(out.transIds.size(), 2u);

    auto rows = app().conn.query(
        u"SELECT ChildId, TransCode, TransDate, TransMode, TransSum, TransArrears, coalesce(TransPrepaid, "
        u"0), "
        u"TransHandle, coalesce(TransMemo, ''), UserId FROM Trans ORDER BY TransId"_s);
    ASSERT_EQ(rows->rows.size(), 2u);
    const QStringList codes = {u"SF20261229001"_s, u"SF20261229002"_s};  // the day of the save
    const std::vector<int> children = {first, suspended};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& r = rows->rows[i];
        EXPECT_EQ(std::get<qint64>(r[0]), children[i]);
        EXPECT_EQ(displayText(r[1]), codes[int(i)]);
        EXPECT_EQ(displayText(r[2]), u"2026-12-01 00:00:00"_s);
        EXPECT_EQ(displayText(r[3]), u"现金"_s);
        // 1 × 1200.00 + 20 × 15.50 = 1510.00. It is paid in full on the spot, hence no arrears and
        // nothing taken from prepaid money.
        EXPECT_EQ(std::get<qint64>(r[4]), 15100000);
        EXPECT_EQ(std::get<qint64>(r[5]), 0);
        EXPECT_EQ(std::get<qint64>(r[6]), 0);
        EXPECT_EQ(displayText(r[7]), u"周老师"_s);
        // The memo belongs to the charge line and stays there; the receipt's own memo is empty.
        EXPECT_EQ(displayText(r[8]), QString());
        EXPECT_EQ(std::get<qint64>(r[9]), 3);
    }
    // One such line for each of the two pupils: a count of 20 is stored as 200000 and 310.00 as
    // 3100000.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeList WHERE ListUnit='天数' AND ListMemo='十二月' AND "
                          u"ListCount=200000 AND ListTotal=3100000"_s),
              2);
    // The cash row carries two times: CashFlowDate is the date of the draft, CashFlowTime the
    // moment of the save. CashFlowCode holds the TransId, not the printed receipt number.
    EXPECT_EQ(
        fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType=1 AND CashFlowMoney=15100000 AND "
                    u"CashFlowMode='现金' AND CashFlowHandle='周老师' AND "
                    u"CashFlowDate='2026-12-01 00:00:00' AND CashFlowTime='2026-12-29 09:30:00' AND "
                    u"CashFlowMemo='收费收入—王梓涵' AND CashFlowCode="_s +
                    QString::number(out.transIds[0])),
        1);
    EXPECT_EQ(fees.balance(first), Money::fromInt(500));  // balances are neither used nor changed
    fees.expectBooksAddUp();
}

TEST_F(BatchCharge, ATotalOfZeroOrBelowStillBooksItsCashRow) {
    // 1 × 1200.00 - 6 × 200.00 = 0. The cash row must be written all the same, one for each pupil.
    const BatchOutcome out = saveBatch(app(), draft({{1, 1}, {3, -6}}));
    ASSERT_TRUE(out.saved());
    EXPECT_EQ(
        fees.number(
            u"SELECT count(*) FROM CashFlow WHERE CashFlowMoney=0 AND CashFlowMemo LIKE '收费收入—%'"_s),
        2);
    ASSERT_TRUE(saveBatch(app(), draft({{3, -1}})).saved());
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM CashFlow WHERE CashFlowMoney=-2000000 AND "
                          u"CashFlowMemo LIKE '收费收入—%'"_s),
              2);
    fees.expectBooksAddUp();
}

TEST_F(BatchCharge, RefusesBadInputAndWritesNothing) {
    struct Bad {
        const char* what;
        std::function<void(BatchDraft&)> spoil;
        const char16_t* message;
        const char16_t* field;
    };
    // The second case breaks two rules at once and fixes their order: missing lines are reported
    // before a missing class. The last case must stay last, because its item is gone from the file
    // for good and a later case would be refused for that instead.
    const std::vector<Bad> cases = {
        {"no lines", [](BatchDraft& d) { d.lines.clear(); }, u"不能保存没有数据的单据！", u""},
        {"no class, no lines",
         [](BatchDraft& d) {
             d.lines.clear();
             d.classId = 0;
         },
         u"不能保存没有数据的单据！", u""},
        {"no class", [](BatchDraft& d) { d.classId = 0; }, u"请选择班级！", u"ChildTypeId"},
        {"overflow",
         [](BatchDraft& d) {
             // The two ordinary lines already come to 1215.50, or 12155000 raw, so adding
             // INT64_MAX - 5 passes the 64-bit range. The save must notice this while summing and
             // not wrap round to a negative total.
             d.lines.push_back({2, {}, {}, Money::fromInt(1), Money(), Money::fromRaw(INT64_MAX - 5), {}});
         },
         u"金额超出范围", u""},
        {"item deleted", [this](BatchDraft&) { fees.book.sql(u"DELETE FROM ChargeItem WHERE chargeId=2"_s); },
         u"收费项目“伙食费”已被删除", u""},
    };
    // Taken once for all cases. ChargeItem is not part of the snapshot, so the deletion in the
    // last case doesn't disturb the comparison.
    const QStringList before = snapshot();
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        BatchDraft d = draft({{1, 1}, {2, 1}});
        c.spoil(d);
        const BatchOutcome out = saveBatch(app(), d);
        ASSERT_TRUE(out.refused);
        EXPECT_TRUE(out.refused->message.startsWith(QString::fromUtf16(c.message)))
            << out.refused->message.toStdString();
        // The field names the input to go back to; it is empty where no single input is at fault.
        EXPECT_EQ(out.refused->field, QString::fromUtf16(c.field));
        EXPECT_EQ(out.refused->title, u"错误"_s);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(BatchCharge, AClassWithoutPupilsSavesNothing) {
    fees.book.sql(u"UPDATE Child SET ChildTypeId=2"_s);
    // The SQL above changed the file alone, so the rows in memory are moved too. The other two
    // pupils of class 1 need no move, as their status already keeps them out.
    for (int id : {first, suspended}) app().child.modify(id, [](Child& c) { c.childTypeId = 2; });
    const QStringList before = snapshot();
    const BatchOutcome out = saveBatch(app(), draft({{1, 1}}));
    // An empty class counts as saved, not as refused or failed; callers must be ready for an empty
    // list of ids.
    EXPECT_TRUE(out.saved());
    EXPECT_TRUE(out.transIds.empty());
    EXPECT_EQ(snapshot(), before);
}

// A batch made to fail at each table it writes leaves the file, the rows in memory and the counters as they
// were.
TEST_F(BatchCharge, ABatchThatFailsAtAnyTableChangesNothing) {
    // A first good batch uses up numbers 001 and 002, so the snapshot holds real rows and a
    // counter that a bad rollback could spoil.
    ASSERT_TRUE(saveBatch(app(), draft({{1, 1}})).saved());
    const QStringList before = snapshot();
    for (const QString& table : {u"Trans"_s, u"ChargeList"_s, u"CashFlow"_s, u"Setting"_s}) {
        SCOPED_TRACE(table.toStdString());
        fees.breakTable(table);
        const BatchOutcome out = saveBatch(app(), draft({{1, 1}, {2, 3}}));
        // Mended before the checks, so that each round has exactly one broken table.
        fees.mendTable(table);
        ASSERT_TRUE(out.failed);
        EXPECT_TRUE(out.failed->text.contains(u"磁盘已满"_s));
        EXPECT_TRUE(out.transIds.empty());
        EXPECT_EQ(snapshot(), before);
    }
    // If the four failed batches had kept their two numbers each, this one would start at 011
    // instead of 003.
    ASSERT_TRUE(saveBatch(app(), draft({{1, 1}})).saved());
    // The failed saves gave their receipt numbers back.
    EXPECT_EQ(
        fees.number(u"SELECT count(*) FROM Trans WHERE TransCode IN ('SF20261229003', 'SF20261229004')"_s),
        2);
    fees.expectBooksAddUp();
}

// Adds a live form on top of the same pupils. The screens object is set before the form exists, so
// that the picker is answered by the test and each opening is recorded. The window must be active,
// since the keys go to whichever widget has the focus.
class BatchFormTest : public BatchCharge {
  protected:
    void SetUp() override {
        BatchCharge::SetUp();
        app().screens = &fees.book.screens;
        form = new BatchChargeForm(app(), &owner);
        ASSERT_TRUE(form->init());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // The form is deleted here, while `owner` still lives; Qt then takes it off the owner's list
    // of children, so it isn't deleted twice.
    void TearDown() override { delete form; }
    void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, k);
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user, so it
    // is sent by hand.
    void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QWidget owner;
    BatchChargeForm* form = nullptr;
};

TEST_F(BatchFormTest, TheQuantityAndPriceBoxesRefuseWhatTheyCannotTakeWithANotice) {
    choose(form->chargeLevel, 0);
    fees.book.screens.picked = {2};
    key(Qt::Key_F12);  // 15.50
    ASSERT_EQ(QApplication::focusWidget(), form->entry->chargeCount);
    QTest::qWait(0);  // the box selects its text as the focus arrives
    struct Case {
        XpTextBox* box;
        const char16_t* typed;
        const char16_t* shown;
        const char16_t* notice;
        const char16_t* amount;
    };
    // Whatever follows a refused character is dropped as well: 1.5 leaves 1, not 15, and 2x3
    // leaves 2, not 23. The cases build on one another: the price case finds the quantity 2 left
    // by the one before, so its amount is 2 × 12.34 = 24.68.
    const Case cases[] = {
        {form->entry->chargeCount, u"1.5", u"1", u"数量只能输入整数", u"15.50"},
        {form->entry->chargeCount, u"2x3", u"2", u"不能输入“x”", u"31.00"},
        {form->entry->chargePrice, u"12.345", u"12.34", u"最多两位小数", u"24.68"},
    };
    for (const Case& c : cases) {
        c.box->selectAll();
        QTest::keyClicks(c.box, QString::fromUtf16(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf16(c.shown));
        EXPECT_TRUE(c.box->refused());
        EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf16(c.notice)))
            << QToolTip::text().toStdString();
        EXPECT_EQ(form->entry->count->text(), QString::fromUtf16(c.amount));
        // Editing the text ends the refusal.
        QTest::keyClick(c.box, Qt::Key_End);
        EXPECT_FALSE(c.box->refused());
    }
}

TEST_F(BatchFormTest, LinesByKeysThenOneSaveForTheClass) {
    EXPECT_EQ(form->childType->currentIndex(), -1);
    EXPECT_EQ(form->chargeLevel->currentIndex(), -1);
    EXPECT_EQ(form->transDate->date(), QDate(2026, 12, 29));

    // With no fee level the picker offers nothing.
    fees.book.screens.picked = {0};
    key(Qt::Key_F12);
    EXPECT_EQ(fees.book.screens.opened.back(),
              (std::pair<QString, QVariantList>{u"selectchargeitem"_s, {0}}));
    fees.book.sql(
        u"UPDATE ChargeItem SET chargeMoney=12500000 WHERE chargeId=1"_s);  // the picker re-reads it
    choose(form->chargeLevel, 0);
    fees.book.screens.picked = {1};
    key(Qt::Key_F12);
    // The first entry of the level box hands the picker level 1, where an empty box handed it 0.
    EXPECT_EQ(fees.book.screens.opened.back().second.value(0).toInt(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->entry->chargeCount);
    EXPECT_EQ(form->entry->count->text(), u"1250.00"_s);
    key(Qt::Key_Plus);
    fees.book.screens.picked = {2};
    key(Qt::Key_F12);
    // The quantity starts at 1, as the amount above shows; it is emptied first so that typing 20
    // doesn't add digits to it.
    key(Qt::Key_Backspace);
    type(u"20"_s);
    key(Qt::Key_Plus);
    // A second time the item is refused, and the total stays.
    fees.book.screens.picked = {2};
    key(Qt::Key_F12);
    fees.book.messages.expect(u"列表中已经存在此收费项目，请不要重复添加！"_s);
    key(Qt::Key_Plus);
    ASSERT_EQ(form->lines().size(), 2u);
    // 1 × 1250.00 + 20 × 15.50 = 1560.00, and the quantities 1 + 20 make 21. Had the repeated item
    // been added, both would be higher.
    EXPECT_EQ(form->grid->totalText(4), u"1560.00"_s);
    EXPECT_EQ(form->grid->totalText(2), u"21"_s);
    // A removed line is neither counted nor saved.
    fees.book.screens.picked = {3};
    key(Qt::Key_F12);
    key(Qt::Key_Plus);
    // Slots count from 0, so this is the third line, the one just added.
    form->grid->setCurrentSlot(2);
    fees.book.messages.expect(u"确定要删除此行吗？"_s);
    form->entry->deleteLine->click();
    EXPECT_EQ(form->grid->totalText(4), u"1560.00"_s);

    fees.book.messages.expect(u"请选择班级！"_s);
    form->save->click();
    EXPECT_EQ(QApplication::focusWidget(), form->childType);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 0);

    choose(form->childType, 0);
    form->transHandle->setCurrentText(u"周老师"_s);
    form->save->click();
    ASSERT_TRUE(form->saved());
    // The three messages are the repeated item, the question before deleting and the missing
    // class; a fourth would come from the successful save.
    EXPECT_TRUE(fees.book.messages.shown.size() == 3u) << "the save tells nothing";
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans WHERE TransSum=15600000"_s), 2);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeList WHERE ChargeId=3"_s), 0);
    EXPECT_FALSE(form->save->isEnabled());
    EXPECT_FALSE(form->entry->selectChargeItem->isEnabled());
    EXPECT_FALSE(form->transDate->isEnabled());
    // The grid stays enabled after the save so the lines can still be looked at, while the inputs
    // are closed.
    EXPECT_TRUE(form->grid->isEnabled());
    const size_t opened = fees.book.screens.opened.size();
    // The shortcut has to be blocked as well as the button, or F12 would still open the picker on
    // a saved batch.
    key(Qt::Key_F12);
    EXPECT_EQ(fees.book.screens.opened.size(), opened);
    fees.expectBooksAddUp();
}

TEST_F(BatchFormTest, EntryChecksComeInTheirOrder) {
    fees.book.messages.expect(u"请选择收费项目！"_s);
    form->entry->add->click();
    EXPECT_EQ(QApplication::focusWidget(), form->entry->selectChargeItem);
    choose(form->chargeLevel, 0);
    fees.book.screens.picked = {1};
    QTest::mouseClick(form->entry->chargeName, Qt::LeftButton);  // a click on the name picks too
    EXPECT_EQ(form->entry->chargeName->text(), u"保教费"_s);
    form->entry->chargeCount->setValue(0);
    fees.book.messages.expect(u"请输入数量！"_s);
    form->entry->add->click();
    EXPECT_EQ(QApplication::focusWidget(), form->entry->chargeCount);
    // No class has been chosen either, yet the missing lines are what the message names, the same
    // order as in saveBatch.
    fees.book.messages.expect(u"不能保存没有数据的单据！"_s);
    form->save->click();
    EXPECT_FALSE(form->saved());
}

TEST_F(BatchFormTest, AFailedSaveSaysSoAndStaysOpen) {
    choose(form->chargeLevel, 0);
    fees.book.screens.picked = {1};
    form->entry->selectChargeItem->click();
    form->entry->add->click();
    choose(form->childType, 0);
    fees.breakTable(u"CashFlow"_s);
    fees.book.messages.expect(u"保存失败！"_s);
    form->save->click();
    // One message in all: the plain notice appears without the database's own text after it.
    ASSERT_EQ(fees.book.messages.shown.size(), 1u) << "no database error text";
    EXPECT_EQ(fees.book.messages.shown[0].title, u"错误"_s);
    EXPECT_FALSE(form->saved());
    EXPECT_TRUE(form->save->isEnabled());
    fees.mendTable(u"CashFlow"_s);
    form->save->click();
    EXPECT_TRUE(form->saved());
    // Two receipts, one per pupil: the failed attempt left none behind, and the same form could
    // save again without its lines being entered anew.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM Trans"_s), 2);
}

}  // namespace
