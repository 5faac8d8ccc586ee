/*
 * Fills an empty book with children, staff and receipts and compares the three summary sentences
 * word for word. The date is passed in, so the results do not depend on the day of the run.
 * Records are chosen so that including a wrong one changes a number in the text.
 */
#include "admin/rules/overview.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// The parsed result is dereferenced unchecked, so the text must be a valid amount.
Money yuan(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

}  // namespace

TEST(Overview, CountsChildrenStaffAndThisMonthsCharges) {
    test::Book book;
    book.open();
    AppContext& app = book.app();
    const DateTime dec = DateTime::fromParts(2015, 12, 3);
    const DateTime may = DateTime::fromParts(2016, 5, 9);
    ASSERT_TRUE(
        app.child
            .append(Child{.childId = 1, .childBirthday = dec, .childStatus = u"在校"_s, .childTypeId = 1})
            .ok());
    ASSERT_TRUE(
        app.child
            .append(Child{.childId = 2, .childBirthday = dec, .childStatus = u"毕业"_s, .childTypeId = 1})
            .ok());
    ASSERT_TRUE(
        app.child
            .append(Child{.childId = 3, .childBirthday = may, .childStatus = u"停学"_s, .childTypeId = 1})
            .ok());
    ASSERT_TRUE(app.child.append(Child{.childId = 4, .childStatus = u"离园"_s, .childTypeId = 0}).ok());
    ASSERT_TRUE(app.teacher.append(Teacher{.teacId = 1, .teacBirthday = dec, .teacStatus = u"离职"_s}).ok());
    ASSERT_TRUE(app.teacher.append(Teacher{.teacId = 2, .teacStatus = u"在职"_s}).ok());

    const DateTime today = DateTime::fromParts(2026, 12, 29);
    const DateTime thisMonth = DateTime::fromParts(2026, 12, 1);
    // The same month as today but a year earlier, so comparing the month alone would let receipt 5
    // in.
    const DateTime lastYear = DateTime::fromParts(2025, 12, 10);
    const Trans receipts[] = {
        {.transId = 1,
         .childId = 1,
         .transDate = thisMonth,
         .transSum = yuan("600"),
         .transArrears = yuan("300")},
        {.transId = 2,
         .childId = 3,
         .transDate = thisMonth,
         .transSum = yuan("300"),
         .transArrears = Money()},
        {.transId = 3, .childId = 4, .transDate = thisMonth, .transSum = yuan("50")},  // no class
        {.transId = 4, .childId = 9, .transDate = thisMonth, .transSum = yuan("70")},  // no child
        {.transId = 5, .childId = 1, .transDate = lastYear, .transSum = yuan("80")},   // another year
    };
    for (const Trans& t : receipts) ASSERT_TRUE(app.trans.append(t).ok());

    const OverviewLines lines = overviewLines(app, today);
    // Children 1 and 2 are both born in December, yet one birthday is counted: a child's status
    // matters here as well as the month.
    EXPECT_EQ(lines.children, u"全园总在读宝宝：3名，其中本月过生日宝宝1名。"_s);
    // Teacher 2 has no birthday, so the one counted is teacher 1, who has left: the staff birthday
    // count does not look at the status.
    EXPECT_EQ(lines.staff, u"全园共有教职员工：2名，其中目前在职1名，全员本月生日1名。"_s);
    // Receipts 1 and 2 give 600 + 300 = 900 with 300 owing, so 600 was received. The sum thus
    // includes the arrears. Counting receipts 3 and 4 as well would give 1020.
    EXPECT_EQ(lines.charges, u"本月开单收费总金额：900元，其中实收款600元，尚欠款300元。"_s);
}

TEST(Overview, RoundsToWholeYuanAndSaysZeroWithoutReceipts) {
    test::Book book;
    book.open();
    AppContext& app = book.app();
    const DateTime today = DateTime::fromParts(2026, 12, 29);
    EXPECT_EQ(overviewLines(app, today).charges, u"本月开单收费总金额：0元，其中实收款0元，尚欠款0元。"_s);
    // The class is needed, as the receipt of a child without one is left out of the sums.
    ASSERT_TRUE(app.child.append(Child{.childId = 1, .childTypeId = 1}).ok());
    ASSERT_TRUE(
        app.trans.append(Trans{.transId = 1, .childId = 1, .transDate = today, .transSum = yuan("120.40")})
            .ok());
    // 120.40 is shown as 120, and arrears that were never set count as zero.
    EXPECT_EQ(overviewLines(app, today).charges,
              u"本月开单收费总金额：120元，其中实收款120元，尚欠款0元。"_s);
}
