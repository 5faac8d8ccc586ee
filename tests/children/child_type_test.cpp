/*
 * Checks the screen that edits the tree of classes, and separately the rule that decides whether a
 * class may be moved. The fixture seeds four classes by SQL, fills the table and opens the form.
 * The tests then compare places that must agree: the stored rows, the rows in memory and the nodes
 * of the tree. Additions stay pending between the edit and over buttons, whereas a confirmed move
 * is written at once, together with whatever is pending.
 */
#include "children/forms/child_type_form.h"
#include "children/rules/class_rules.h"
#include "framework/class_tree.h"
#include "support/form_test.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// 1 大班 > 2 大一班 > 3 大一甲; 4 小班.
class ChildTypeTest : public test::FormTest {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM ChildType"_s);
        book.sql(
            u"INSERT INTO ChildType VALUES (1, 0, '大班'), (2, 1, '大一班'), (3, 2, '大一甲'), (4, 0, '小班')"_s);
        // The counter holds the last id used, so the first class added gets 5, the id that later
        // tests look for.
        ASSERT_TRUE(book.app().store.writeValue(u"ChildType"_s, u"4"_s).ok());
        ASSERT_TRUE(book.app().childType.fill().ok());
        form = new ChildTypeForm(book.app(), &owner);
        ASSERT_TRUE(form->init());
        form->show();
    }
    void TearDown() override { delete form; }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Writes through the model to the name column of the current row. It therefore has to follow a
    // click on add, which makes the new row current.
    void setName(const QString& name) {
        auto* m = form->grid()->model();
        m->setData(m->index(form->grid()->currentIndex().row(), 2), name);
    }
    ChildTypeForm* form = nullptr;
};

}  // namespace

TEST_F(ChildTypeTest, ATreeChoiceListsEveryClassBelowButNotTheClassItself) {
    // Class 2 is below class 1 and class 3 is below class 2, which makes two rows without class 1
    // itself.
    form->tree()->choose(u"_1"_s);
    EXPECT_EQ(form->grid()->shownCount(), 2);
    form->tree()->choose(u"_0"_s);
    EXPECT_EQ(form->grid()->shownCount(), 4);
}

TEST_F(ChildTypeTest, AnAddedClassGoesUnderTheChosenClassAndIsWrittenByDone) {
    form->tree()->choose(u"_4"_s);
    click(form->edit);
    click(form->add);
    setName(u"小一班"_s);
    click(form->over);
    EXPECT_EQ(stored(u"SELECT ChildTypeParentId FROM ChildType WHERE ChildTypeName='小一班'"_s), 4);
    EXPECT_NE(form->tree()->node(u"_5"_s), nullptr);
}

TEST_F(ChildTypeTest, DoneRefusesARepeatedNameOnItsSecondRow) {
    click(form->edit);
    click(form->add);
    // The trailing space does not make the name different, so it repeats that of class 4. The
    // later row, new class 5, becomes current for correction, and nothing is written.
    setName(u"小班 "_s);
    book.messages.expect(u"名称“小班”重复！"_s);
    click(form->over);
    EXPECT_TRUE(form->editing());
    EXPECT_EQ(form->currentId(), 5);
    EXPECT_EQ(stored(u"SELECT count(*) FROM ChildType"_s), 4);
}

TEST_F(ChildTypeTest, DeletionIsRefusedWhileAChildOrAClassBelowRemains) {
    // The child has graduated but still keeps class 4 in use.
    book.sql(
        u"INSERT INTO Child (ChildId, ChildName, ChildTypeId, ChildStatus) VALUES (1, '毕业生', 4, '毕业')"_s);
    form->grid()->setCurrentSlot(book.app().childType.slotOfKey(4));
    book.messages.expect(u"此班级内已有学生"_s);
    click(form->deleteButton);

    // A class added below and not yet saved counts as one below.
    form->grid()->setCurrentSlot(book.app().childType.slotOfKey(3));
    click(form->edit);
    form->tree()->choose(u"_3"_s);
    click(form->add);
    setName(u"新班"_s);
    // A tree choice does not list the chosen class itself, so the root is chosen again to make
    // class 3 available as the current row.
    form->tree()->choose(u"_0"_s);
    form->grid()->setCurrentSlot(book.app().childType.slotOfKey(3));
    book.messages.expect(u"此班级下有下级项目"_s);
    click(form->deleteButton);
    EXPECT_EQ(stored(u"SELECT count(*) FROM ChildType"_s), 4);
    for (const auto& m : book.messages.shown) EXPECT_EQ(m.icon, MessageIcon::Critical);
}

TEST_F(ChildTypeTest, MovesAreCheckedAskedAndWritten) {
    // Class 3 is below 2 and 2 is below 1, so this move would close a loop. It is refused without
    // asking the question.
    book.messages.expect(u"逻辑错误!不能将父分类移动到子分类下!"_s);
    form->moveClass(1, u"_3"_s);
    EXPECT_EQ(stored(u"SELECT ChildTypeParentId FROM ChildType WHERE ChildTypeId=1"_s), 0);

    // The false answers the question with no; expectations without it answer yes.
    book.messages.expect(u"确定要将分类 <大一班> 移动到 <班级列表树> 下吗?"_s, false);
    form->moveClass(2, u"_0"_s);
    EXPECT_EQ(stored(u"SELECT ChildTypeParentId FROM ChildType WHERE ChildTypeId=2"_s), 1);

    book.messages.expect(u"确定要将分类 <大一班> 移动到 <小班> 下吗?"_s);
    form->moveClass(2, u"_4"_s);
    EXPECT_EQ(stored(u"SELECT ChildTypeParentId FROM ChildType WHERE ChildTypeId=2"_s), 4);
    EXPECT_EQ(Tree::nodeKey(form->tree()->node(u"_2"_s)->parent()), u"_4"_s);
    // Class 3 comes along because it still names class 2 as its parent; only the moved class
    // changes.
    EXPECT_EQ(Tree::nodeKey(form->tree()->node(u"_3"_s)->parent()), u"_2"_s);
}

TEST_F(ChildTypeTest, AMovedClassTakesItsPlaceByNameAmongItsNewSiblingsAtOnce) {
    // By GBK bytes 大班 < 大一甲 < 小班 (by UTF-16 大一甲 would come first).
    book.messages.expect(u"确定要将分类 <大一甲> 移动到 <班级列表树> 下吗?"_s);
    form->moveClass(3, u"_0"_s);
    const QTreeWidgetItem* root = form->tree()->node(u"_0"_s);
    QStringList order;
    for (int i = 0; i < root->childCount(); ++i) order << Tree::nodeKey(root->child(i));
    // An order by UTF-16 would give _3, _1, _4.
    EXPECT_EQ(order, (QStringList{u"_1"_s, u"_3"_s, u"_4"_s}));
}

TEST_F(ChildTypeTest, AMoveFirstChecksThePendingNamesThatItWouldWrite) {
    click(form->edit);
    click(form->add);  // left without a name
    // The name check comes after the question has been answered with yes. It stops the whole move,
    // so neither the new row nor the new parent is stored.
    book.messages.expect(u"确定要将分类"_s).expect(u"类别名称不能为空！"_s);
    form->moveClass(2, u"_4"_s);
    EXPECT_EQ(stored(u"SELECT count(*) FROM ChildType"_s), 4);
    EXPECT_EQ(stored(u"SELECT ChildTypeParentId FROM ChildType WHERE ChildTypeId=2"_s), 1);
}

TEST_F(ChildTypeTest, AFailedMoveChangesNothing) {
    // The update fails after the question. Class 2 must then keep parent 1 in memory and in the
    // tree, not just in the database.
    book.sql(u"CREATE TRIGGER nope BEFORE UPDATE ON ChildType BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.messages.expect(u"确定要将分类"_s).expect(u"移动分类发生错误!"_s);
    form->moveClass(2, u"_4"_s);
    EXPECT_EQ(book.app().childType.find(2)->childTypeParentId, 1);
    EXPECT_EQ(Tree::nodeKey(form->tree()->node(u"_2"_s)->parent()), u"_1"_s);
}

TEST_F(ChildTypeTest, ADropOnANodeWhoseClassIsGoneDoesNothing) {
    book.messages.expect(u"确认要删除此记录吗？"_s);
    form->grid()->setCurrentSlot(book.app().childType.slotOfKey(4));
    click(form->deleteButton);
    ASSERT_NE(form->tree()->node(u"_4"_s), nullptr);  // the tree keeps the node until it is drawn again
    // No question is expected here: the target is missing from the table, so the move ends before
    // asking and class 2 stays below class 1.
    form->moveClass(2, u"_4"_s);
    EXPECT_EQ(stored(u"SELECT ChildTypeParentId FROM ChildType WHERE ChildTypeId=2"_s), 1);
}

TEST(ClassMove, TheWalkUpFromTheTarget) {
    // 1 > 2 > 3; 5 has a parent 9 that no longer exists.
    const auto parentOf = [](Id id) -> std::optional<Id> {
        switch (id) {
            case 1:
                return 0;
            case 2:
                return 1;
            case 3:
                return 2;
            case 5:
                return 9;
            default:
                return std::nullopt;
        }
    };
    // A returned value is a refusal. The walk from 3 goes 3, 2, 1 and meets the class being moved.
    EXPECT_TRUE(checkClassMove(parentOf, 1, 3).has_value());
    EXPECT_TRUE(checkClassMove(parentOf, 2, 2).has_value());
    EXPECT_FALSE(checkClassMove(parentOf, 3, 1).has_value());
    EXPECT_FALSE(checkClassMove(parentOf, 3, 0).has_value());
    // The walk goes from 5 to 9 and ends there without meeting class 1, so a broken chain does not
    // forbid the move.
    EXPECT_FALSE(checkClassMove(parentOf, 1, 5).has_value());
}
