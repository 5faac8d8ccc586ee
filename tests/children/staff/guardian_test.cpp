/*
 * Checks the list of guardians and the numbers it hands to the screen for sending text messages.
 * The class tree decides which guardians are loaded into view, and the search box narrows that
 * view without changing who receives a message. The fixture fills the tables before building the
 * form, and the tests then work through its tree, search box and button.
 */
#include "children/forms/guardian_form.h"
#include "framework/class_tree.h"
#include "framework/text_boxes.h"
#include "support/fixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class GuardianTest : public ::testing::Test {
  protected:
    // Each guardian stands for one case: two share a number, one has none, one belongs to the
    // graduate 丙, and the last points to child 99, who does not exist.
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM ChildType"_s);
        book.sql(u"INSERT INTO ChildType VALUES (1, 0, '大班'), (2, 1, '大一班'), (3, 0, '小班')"_s);
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildTypeId, ChildStatus) VALUES "
            u"(1, '甲', 2, '在校'), (2, '乙', 3, '离园'), (3, '丙', 3, '毕业'), (4, '丁', 1, '停学'), "
            u"(5, '戊', 1, '在校')"_s);
        book.sql(
            u"INSERT INTO Parents (ParentsId, ChildId, ParentsName, ParentsTel, ParentsSms) VALUES "
            u"(1, 1, '甲父', '13800000001', 1), (2, 1, '甲母', '13800000002', 0), "
            u"(3, 2, '乙母', '13800000001', 1), (4, 3, '丙父', '13800000003', 1), (5, 4, '丁父', '', 1), "
            u"(6, 99, '无名', '13800000009', 1)"_s);
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
        form = std::make_unique<GuardianForm>(book.app(), &owner);
        ASSERT_TRUE(form->init());
    }
    // Sorted, so the tests compare who is listed and not in which order.
    QStringList names() const {
        QStringList out;
        for (int i = 0; i < form->grid()->shownCount(); ++i)
            out << form->rows()[size_t(form->grid()->slotAt(i))].name;
        out.sort();
        return out;
    }
    // Clicks the button and reads the last screen opened: its second argument carries the numbers.
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    QStringList handedOver() {
        QTest::mouseClick(form->smsButton(), Qt::LeftButton);
        EXPECT_EQ(book.screens.opened.back().first, u"sendsms"_s);
        EXPECT_EQ(book.screens.opened.back().second.value(0).toInt(), 2);
        return book.screens.opened.back().second.value(1).toStringList();
    }
    test::Book book;
    QWidget owner;
    std::unique_ptr<GuardianForm> form;
};

TEST_F(GuardianTest, ListsGuardiansOfChildrenNotGraduated) {
    EXPECT_EQ(names(), (QStringList{u"丁父"_s, u"乙母"_s, u"甲母"_s, u"甲父"_s}));
    // Flagged guardians only, duplicates and empty numbers included.
    QStringList numbers = handedOver();
    // 甲父 and 乙母 share a number and 丁父 has an empty one, which gives three entries. 甲母 is listed
    // but not flagged, so her number is absent.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{QString(), u"13800000001"_s, u"13800000001"_s}));
    EXPECT_FALSE(form->add->isEnabled());
    EXPECT_FALSE(form->deleteButton->isEnabled());
    EXPECT_TRUE(form->printer->isVisibleTo(form.get()) && form->printer->isEnabled());
}

TEST_F(GuardianTest, TheSmsFlagShowsAsATickBoxThatCannotBeTickedHere) {
    const QAbstractItemModel* model = form->grid()->model();
    ASSERT_EQ(model->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), u" 发送短信"_s);
    QHash<QString, int> ticks;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex flag = model->index(row, 8);
        // The flag is carried by the check state alone; a display value would put text beside the
        // box.
        EXPECT_FALSE(model->data(flag, Qt::DisplayRole).isValid());
        EXPECT_FALSE(model->flags(flag) & Qt::ItemIsUserCheckable);
        ticks.insert(model->index(row, 2).data().toString(), model->data(flag, Qt::CheckStateRole).toInt());
    }
    // Unchecked is 0, which is also what a missing entry would give by default. The fallback of -1
    // keeps a guardian missing from the model from passing as unticked.
    EXPECT_EQ(ticks.value(u"甲父"_s, -1), int(Qt::Checked));
    EXPECT_EQ(ticks.value(u"甲母"_s, -1), int(Qt::Unchecked));
}

TEST_F(GuardianTest, ClassNarrowsTheListAndTheSearchNarrowsOnlyWhatIsShown) {
    form->tree()->choose(u"_1"_s);  // 大班 and 大一班 under it
    EXPECT_EQ(names(), (QStringList{u"丁父"_s, u"甲母"_s, u"甲父"_s}));
    form->search()->setText(u"甲母"_s);
    EXPECT_EQ(names(), (QStringList{u"甲母"_s}));
    // Only 甲母 is shown, and she is not flagged, yet the numbers are those of 丁父 and 甲父: the button
    // goes by the chosen class and ignores the search.
    QStringList numbers = handedOver();
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{QString(), u"13800000001"_s}));

    // A class choice shows its whole class again, with the text still in the box.
    form->tree()->choose(u"_3"_s);
    EXPECT_EQ(names(), (QStringList{u"乙母"_s}));
    EXPECT_EQ(form->search()->text(), u"甲母"_s);

    // Choosing a class does not re-read the guardians; the root does.
    book.sql(u"UPDATE Parents SET ParentsName='乙父' WHERE ParentsId=3"_s);
    // Class 3 is chosen again after the name changed in the database, and the old name must still
    // appear. Only the root then brings in 乙父, and it lists all classes despite the text in the
    // search box.
    form->tree()->choose(u"_3"_s);
    EXPECT_EQ(names(), (QStringList{u"乙母"_s}));
    form->tree()->choose(u"_0"_s);
    EXPECT_EQ(names(), (QStringList{u"丁父"_s, u"乙父"_s, u"甲母"_s, u"甲父"_s}));
}

}  // namespace
