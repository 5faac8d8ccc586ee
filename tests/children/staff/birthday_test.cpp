/*
 * Checks the form that lists this month's birthdays of children and staff in two grids, with a
 * class tree, a count and an export. The fixture sets the clock and the data first and then builds
 * the form, since the lists are made once for the month at hand. The tests then choose classes,
 * export and step through the tab order on that one form.
 */
#include "../../platform/xls/xls_fixture.h"
#include "children/forms/birthday_form.h"
#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/shapes.h"
#include "support/fixture.h"
#include "support/tab_order.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class BirthdayTest : public ::testing::Test {
  protected:
    // The clock stands in the last hour of March, and the birthdays sit on the edges: 1 and 31
    // March are listed, 28 February and 1 April are not. Children who have left or are suspended
    // still count, while graduates, children of the unknown class 9 and those without a birthday
    // do not.
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.clock.set(DateTime::fromParts(2026, 3, 31, 23, 0));
        book.sql(u"DELETE FROM ChildType"_s);
        book.sql(u"DELETE FROM Department"_s);
        book.sql(u"INSERT INTO ChildType VALUES (1, 0, '大班'), (2, 1, '大一班'), (3, 0, '小班')"_s);
        book.sql(u"INSERT INTO Department (DepaId, DepaParentId, DepaName) VALUES (1, 0, '教学部')"_s);
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildTypeId, ChildStatus, ChildBirthday) VALUES "
            u"(1, '三月一', 2, '在校', '2021-03-01 00:00:00'), (2, '三月末', 3, '离园', '2020-03-31 "
            u"00:00:00'), "
            u"(3, '二月', 1, '在校', '2021-02-28 00:00:00'), (4, '毕业生', 1, '毕业', '2019-03-05 "
            u"00:00:00'), "
            u"(5, '无班', 9, '在校', '2021-03-05 00:00:00'), (6, '无生日', 1, '在校', NULL), "
            u"(7, '停学', 1, '停学', '2022-03-10 00:00:00')"_s);
        // Staff are listed whatever their status, so those who left or retired appear. The unknown
        // department 7 keeps 无部门 out although the birthday fits.
        book.sql(
            u"INSERT INTO Teacher (TeacId, DepaId, TeacName, TeacStatus, TeacBirthday) VALUES "
            u"(1, 1, '退休者', '退体', '1960-03-02 00:00:00'), (2, 1, '离职者', '离职', '1990-03-20 "
            u"00:00:00'), "
            u"(3, 7, '无部门', '在职', '1991-03-20 00:00:00'), (4, 1, '四月', '在职', '1991-04-01 "
            u"00:00:00'), "
            u"(5, 1, '无生日', '在职', NULL)"_s);
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
        form = std::make_unique<BirthdayForm>(book.app(), &owner);
        ASSERT_TRUE(form->init());
    }
    // Works for child and staff rows alike, as both have a name. The result is sorted, so these
    // tests say nothing about the order in the grids.
    template <class Rows>
    static QStringList shown(XpGrid* grid, const Rows& rows) {
        QStringList out;
        for (int i = 0; i < grid->shownCount(); ++i) out << rows[size_t(grid->slotAt(i))].name;
        out.sort();
        return out;
    }
    test::Book book;
    // Members are destroyed in reverse order, so the form goes before the owner and the book it
    // was given.
    QWidget owner;
    std::unique_ptr<BirthdayForm> form;
};

TEST_F(BirthdayTest, ListsThisMonthsBirthdaysOfChildrenAndStaff) {
    EXPECT_EQ(shown(form->childGrid(), form->childRows()),
              (QStringList{u"三月一"_s, u"三月末"_s, u"停学"_s}));
    EXPECT_EQ(shown(form->staffGrid(), form->staffRows()), (QStringList{u"离职者"_s, u"退休者"_s}));

    // The lists stay as built when the month turns.
    book.clock.set(DateTime::fromParts(2026, 4, 1, 8, 0));
    // No child in the data was born in April, so a list built anew would be empty; three rows show
    // that choosing the root does not rebuild it.
    form->tree()->choose(u"_0"_s);
    EXPECT_EQ(form->childGrid()->shownCount(), 3);
}

// Class 1 includes class 2 beneath it, which brings in 三月一; 三月末 belongs to class 3 and drops out.
// The staff grid keeps its two rows.
TEST_F(BirthdayTest, AClassNarrowsTheChildrenOnlyAndIsCounted) {
    form->tree()->choose(u"_1"_s);
    EXPECT_EQ(shown(form->childGrid(), form->childRows()), (QStringList{u"三月一"_s, u"停学"_s}));
    EXPECT_EQ(form->staffGrid()->shownCount(), 2);
    const auto labels = form->titleBand()->findChildren<QLabel*>();
    const bool counted = std::any_of(labels.begin(), labels.end(),
                                     [](const QLabel* l) { return l->text() == u"当前宝宝共：2名"_s; });
    EXPECT_TRUE(counted);
}

TEST_F(BirthdayTest, TheStaffExportWritesTheStaffShown) {
    const QString path = book.folder() + u"/大寿星表.xls"_s;
    // The file dialog's answer and the message naming the path are prepared before the click,
    // which needs both.
    book.files.answer(path);
    book.messages.expect(path);
    QTest::mouseClick(form->staffExport(), Qt::LeftButton);
    EXPECT_EQ(book.files.proposed.at(0), u"大寿星表"_s + u".xls"_s);
    const QJsonArray rows = test::xlrdDump(path)[u"sheets"_s].toArray()[0].toObject()[u"rows"_s].toArray();
    // One heading row and two staff members make three. The names are sorted before comparing,
    // since the row order is not under test.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toArray()[1].toArray()[1].toString(), u"教工姓名"_s);
    QStringList names{rows[1].toArray()[1].toArray()[1].toString(),
                      rows[2].toArray()[1].toArray()[1].toString()};
    names.sort();
    EXPECT_EQ(names, (QStringList{u"离职者"_s, u"退休者"_s}));
}

}  // namespace

TEST_F(BirthdayTest, TabTakesEachExportBeforeTheListUnderIt) {
    form->show();
    // Each stop is checked against the one before it, so a failure shows where the chain breaks:
    // "after stop 1" means that the children's export did not lead to the children's grid.
    const std::vector<QWidget*> order{form->tree()->treelist(), form->childExport(), form->childGrid(),
                                      form->staffExport(), form->staffGrid()};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(test::nextTabStop(order[i - 1]), order[i]) << "after stop " << i - 1;
}
