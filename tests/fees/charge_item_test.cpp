/*
 * Tests the fee item list, its editor and the item picker against one book, checking the in-memory
 * table and the database file side by side. The fixture adds items by SQL and then reloads the
 * tables, since the forms work from memory. Buttons on the list only request the editor, which the
 * fixture records, so the editor is tested by building it directly with a mode and an id. Failed
 * writes, declined questions and rows deleted by others are provoked to show that nothing is half
 * done.
 */
#include "books.h"
#include "fees/forms/charge_item_edit_form.h"
#include "fees/forms/charge_item_form.h"
#include "fees/forms/charge_total_child_form.h"
#include "fees/forms/select_charge_item.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class ChargeItems : public ::testing::Test {
  protected:
    void SetUp() override {
        fees.app().screens = &fees.book.screens;
        // A second fee level with one item, and an item whose level is gone.
        fees.book.sql(u"INSERT INTO ChargeLevel VALUES (2, '寄宿', '')"_s);
        fees.book.sql(u"INSERT INTO ChargeItem VALUES (4, 2, '住宿费', '', '月', 3000000, '含被褥', '否')"_s);
        fees.book.sql(u"INSERT INTO ChargeItem VALUES (5, 9, '旧项目', '', '次', 10000, '', '否')"_s);
        // Items 4 and 5 were inserted with fixed ids, so the stored last id is moved to 5 and the
        // next item added gets 6.
        fees.book.sql(u"UPDATE Setting SET SettingValue='5' WHERE SettingId='chargeItem'"_s);
        // SQL does not touch the rows in memory; without both fills the forms would not see the
        // new level and items.
        ASSERT_TRUE(fees.app().chargeLevel.fill().ok());
        ASSERT_TRUE(fees.app().chargeItem.fill().ok());
    }
    QStringList names(const ChargeItemForm& form) {
        QStringList out;
        // Narrowing hides rows without removing them from rows(), so each shown position is mapped
        // through slotAt() to its index there.
        for (int r = 0; r < form.grid()->shownCount(); ++r)
            out << form.rows()[size_t(form.grid()->slotAt(r))].chargeName;
        return out;
    }
    void chooseLevel(ChargeItemForm& form, int row) {
        QListWidgetItem* item = form.levels()->item(row);
        form.levels()->setCurrentItem(item);
        // setCurrentItem() does not emit itemClicked, so the click is signalled by hand.
        emit form.levels()->itemClicked(item);
    }
    test::FeeBook fees;
    QWidget owner;
};

TEST_F(ChargeItems, TheListNarrowsOneWayAtATimeAndShowsAllAgainAfterAnEdit) {
    ChargeItemForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());
    // Item 5 points at level 9, which does not exist, and so is left out; four of the five stored
    // items show.
    EXPECT_EQ(names(form), (QStringList{u"保教费"_s, u"伙食费"_s, u"校车费"_s, u"住宿费"_s}));
    EXPECT_EQ(form.rows()[3].levelName, u"寄宿"_s);

    chooseLevel(form, 1);
    EXPECT_EQ(names(form), QStringList{u"住宿费"_s});
    QTest::keyClick(form.levels(), Qt::Key_Up);
    EXPECT_EQ(names(form), (QStringList{u"保教费"_s, u"伙食费"_s, u"校车费"_s}));
    QTest::keyClick(form.levels(), Qt::Key_Down);
    EXPECT_EQ(names(form), QStringList{u"住宿费"_s});
    // The search looks at name and memo over the whole list, and replaces the level.
    form.search()->setText(u"费"_s);
    // All four names contain 费, so the level chosen before no longer limits the list.
    EXPECT_EQ(form.grid()->shownCount(), 4);
    form.search()->clear();
    form.search()->setText(u"被褥"_s);
    // 被褥 occurs only in this item's memo, not in a name.
    EXPECT_EQ(names(form), QStringList{u"住宿费"_s});

    // Add presets the chosen level; the list comes back whole.
    QTest::mouseClick(form.add, Qt::LeftButton);
    ASSERT_EQ(fees.book.screens.opened.size(), 1u);
    EXPECT_EQ(fees.book.screens.opened[0].first, u"chargeitemedit"_s);
    // The first argument is the mode, 1 to add and 2 to edit; the second is the level to preset
    // when adding and the item id when editing.
    EXPECT_EQ(fees.book.screens.opened[0].second, (QVariantList{1, 2}));
    EXPECT_EQ(form.grid()->shownCount(), 4);

    form.grid()->setCurrentSlot(1);
    QTest::mouseClick(form.edit, Qt::LeftButton);
    EXPECT_EQ(fees.book.screens.opened.back().second, (QVariantList{2, qint64(2)}));
}

TEST_F(ChargeItems, AnItemOnAReceiptIsKeptAndAnUnusedOneIsDeletedWhenConfirmed) {
    const int child = fees.addChild(u"王梓涵"_s);
    ASSERT_TRUE(saveReceipt(fees.app(), fees.draft(child, {{2, 3}})).saved);
    ChargeItemForm form(fees.app(), &owner);
    ASSERT_TRUE(form.init());

    form.grid()->setCurrentSlot(1);  // 伙食费, on the receipt
    // The refusal is the only message expected: an item in use is turned down without asking for
    // confirmation.
    fees.book.messages.expect(u"此收费项目已经被使用，不能删除！"_s);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeItem"_s), 5);

    form.grid()->setCurrentSlot(2);  // 校车费
    fees.breakTable(u"ChargeItem"_s);
    fees.book.messages.expect(u"确定要删除此数据吗？"_s).expect(u"删除失败！"_s);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    // The row stays in the list and in memory, because the file still holds it.
    EXPECT_EQ(form.grid()->shownCount(), 4);
    EXPECT_TRUE(fees.app().chargeItem.contains(3));
    fees.mendTable(u"ChargeItem"_s);

    // The false answers the question with no; without it the answer is yes.
    fees.book.messages.expect(u"确定要删除此数据吗？"_s, false);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeItem"_s), 5);
    fees.book.messages.expect(u"确定要删除此数据吗？"_s);
    QTest::mouseClick(form.deleteButton, Qt::LeftButton);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeItem WHERE chargeId=3"_s), 0);
    EXPECT_FALSE(fees.app().chargeItem.contains(3));
    EXPECT_EQ(names(form), (QStringList{u"保教费"_s, u"伙食费"_s, u"住宿费"_s}));
    // The selection moves to the item that followed the deleted one.
    EXPECT_EQ(form.rows()[size_t(form.grid()->currentSlot())].chargeName, u"住宿费"_s);
}

TEST_F(ChargeItems, TheEditorChecksNameThenLevelAndAddsUnderANewId) {
    ChargeItemEditForm form(fees.app(), &owner, {1, 0});
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.windowTitle(), u"收费项目登记"_s);
    // Level 0 presets nothing, so the operator has to choose one.
    EXPECT_EQ(form.level->currentIndex(), -1);
    EXPECT_EQ(form.invalid->currentText(), u"否"_s);
    // The focus checks below work only in an active window.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    fees.book.messages.expect(u"请输入收费项目名称！"_s);
    // Blanks alone count as no name. The level is missing too, but only the name is reported,
    // since it is checked first.
    form.name->setText(u"  "_s);
    form.save();
    EXPECT_EQ(fees.book.messages.shown.back().title, u"提示"_s);
    EXPECT_EQ(fees.book.messages.shown.back().icon, MessageIcon::Information);
    EXPECT_EQ(QApplication::focusWidget(), form.name);

    form.name->setText(u"兴趣班"_s);
    fees.book.messages.expect(u"请选择所属收费标准！"_s);
    form.save();
    EXPECT_EQ(QApplication::focusWidget(), form.level);
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeItem"_s), 5);

    // Index 1 is the second level, whose id is 2.
    form.level->setCurrentIndex(1);
    form.unit->setText(u"期"_s);
    form.price->setText(u"350.5"_s);
    form.memo->setText(u"每周两次"_s);
    fees.book.messages.expect(u"数据保存成功！"_s);
    form.save();
    const ChargeItem* added = fees.app().chargeItem.find(6);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->chargeLevelId, 2);
    EXPECT_EQ(added->chargeName, u"兴趣班"_s);
    EXPECT_EQ(added->chargeInvalid, u"否"_s);
    // 350.5 yuan in ten-thousandths is 3505000. The other columns stand in the WHERE clause, so a
    // wrong one among them fails the check too.
    EXPECT_EQ(fees.number(u"SELECT chargeMoney FROM ChargeItem WHERE chargeId=6 AND chargeUnit='期' AND "
                          u"chargeMemo='每周两次' AND chargeInvalid='否'"_s),
              3505000);
}

TEST_F(ChargeItems, AFailedSaveKeepsTheEditorOpenAndGivesTheIdBack) {
    ChargeItemEditForm form(fees.app(), &owner, {1, 2});
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.level->currentText(), u"寄宿"_s);
    form.name->setText(u"兴趣班"_s);
    fees.breakTable(u"ChargeItem"_s);
    fees.book.messages.expect(u"数据保存失败！"_s);
    form.save();
    EXPECT_EQ(fees.book.messages.shown.back().icon, MessageIcon::Critical);
    EXPECT_EQ(form.name->text(), u"兴趣班"_s);
    EXPECT_EQ(fees.app().chargeItem.count(), 5);
    // Only writes to ChargeItem fail here, so the stored last id could have moved on by itself. It
    // is still 5, and the second save therefore gets 6 rather than 7.
    EXPECT_EQ(
        fees.number(u"SELECT CAST(SettingValue AS INTEGER) FROM Setting WHERE SettingId='chargeItem'"_s), 5);
    fees.mendTable(u"ChargeItem"_s);
    fees.book.messages.expect(u"数据保存成功！"_s);
    form.save();
    EXPECT_TRUE(fees.app().chargeItem.contains(6));
}

TEST_F(ChargeItems, AnEditWritesOverTheStoredItemAndAWithdrawnOneLeavesThePicker) {
    ChargeItemEditForm form(fees.app(), &owner, {2, 3});
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.windowTitle(), u"收费项目编辑"_s);
    EXPECT_EQ(form.name->text(), u"校车费"_s);
    EXPECT_EQ(form.price->value(), Money::fromInt(200));
    form.invalid->setCurrentText(u"是"_s);
    form.price->setText(u"220"_s);
    fees.book.messages.expect(u"数据保存成功！"_s);
    form.save();
    // The query reads the price only if the item is also stored as withdrawn, so both edits must
    // have reached the file.
    EXPECT_EQ(fees.number(u"SELECT chargeMoney FROM ChargeItem WHERE chargeId=3 AND chargeInvalid='是'"_s),
              2200000);

    // Still listed, no longer offered.
    ChargeItemForm list(fees.app(), &owner);
    ASSERT_TRUE(list.init());
    EXPECT_EQ(list.grid()->shownCount(), 4);
    SelectChargeItem picker(fees.app(), &owner, {1});
    ASSERT_TRUE(picker.init());
    // Level 1 has items 1 to 3, and the withdrawn item 3 drops out.
    EXPECT_EQ(picker.grid->shownCount(), 2);
}

TEST_F(ChargeItems, AnItemDeletedMeanwhileIsNotSavedAsIfItWere) {
    ChargeItemEditForm form(fees.app(), &owner, {2, 4});
    ASSERT_TRUE(form.init());
    // The row goes from the file alone; memory and the open editor still hold it, as when someone
    // else deletes it.
    fees.book.sql(u"DELETE FROM ChargeItem WHERE chargeId=4"_s);
    form.name->setText(u"住宿费（新）"_s);
    fees.book.messages.expect(u"数据可能已被删除！"_s);
    form.save();
    // Five items less the deleted one: the save has not inserted it again. The row in memory is
    // dropped as well.
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChargeItem"_s), 4);
    EXPECT_FALSE(fees.app().chargeItem.contains(4));

    fees.book.messages.expect(u"数据可能已被删除！"_s);
    ChargeItemEditForm gone(fees.app(), &owner, {2, 4});
    EXPECT_FALSE(gone.init());
}

// Both lists belong to their main-screen entries: an operator needs the entry's permission.
TEST_F(ChargeItems, AnOperatorOpensTheListsOnlyWithTheirPermission) {
    // Any id will do that has no permits yet; the other tests run as user 0.
    fees.app().userId = 7;
    // Factories rather than forms, because init() is tried twice per screen and each try needs a
    // new form.
    const std::pair<QString, std::function<std::unique_ptr<XpForm>()>> screens[] = {
        {u"收费项目设置"_s, [&] { return std::make_unique<ChargeItemForm>(fees.app(), &owner); }},
        {u"缴费汇总报表"_s, [&] { return std::make_unique<ChargeTotalChildForm>(fees.app(), &owner); }},
    };
    for (const auto& [module, make] : screens) {
        fees.book.messages.expect(u"对不起，你没有此权限！"_s);
        EXPECT_FALSE(make()->init()) << module.toStdString();
        const ModelRow* row = fees.app().local.findModel(module);
        ASSERT_NE(row, nullptr) << module.toStdString();
        // arg() fills both %1 with the model id, which also gives each permit an id of its own.
        // The permit counts at the next init() without a reload.
        fees.book.sql(
            u"INSERT INTO Permit (PermitId, ModelId, UserId) VALUES (%1, %1, 7)"_s.arg(row->modelId));
        EXPECT_TRUE(make()->init()) << module.toStdString();
    }
}

}  // namespace
