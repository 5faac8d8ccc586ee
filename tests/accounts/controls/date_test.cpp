/*
 * Tests the month view, the date pickers and the range filter against a fixed clock, so that today
 * is a known day. A picker opens a month view as its pop-up and takes the clicked day from it,
 * while the filter turns a list entry into a begin and an end date.
 */
#include "accounts/controls/date_pickers.h"
#include "support/fixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace tamsel::controls;
using namespace Qt::StringLiterals;

TEST(MonthView, LaysOutTheMonthAndPages) {
    test::FixedClock clock(DateTime::fromParts(2026, 1, 31));
    MonthView view(&clock);
    view.value = QDate(2026, 8, 10);  // 1 August 2026 is a Saturday: six rows
    view.redraw();
    // Columns and rows count from 0 with Sunday first. Day 31 falls in cell 6 + 30 = 36, and 36 /
    // 7 gives row 5.
    EXPECT_EQ(view.dayColumn(1), 6);
    EXPECT_EQ(view.dayRow(31), 5);
    view.value = QDate(2026, 2, 3);  // 1 February 2026 is a Sunday: four rows
    view.redraw();
    EXPECT_EQ(view.dayRow(28), 3);
    EXPECT_EQ(view.dayRow(29), -1);

    view.value = QDate(2026, 1, 31);
    // The highlight follows oldvalue, not value: it vanishes in February and is back on 31 January
    // although value is then the 28th.
    view.oldvalue = QDate(2026, 1, 31);
    view.redraw();
    EXPECT_TRUE(view.highlighted(31));
    QTest::keyClick(&view, Qt::Key_PageUp);  // the next month
    EXPECT_EQ(view.value, QDate(2026, 2, 28));
    EXPECT_FALSE(view.highlighted(28));
    // The day cut to 28 by February is not restored to 31 on the way back.
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.value, QDate(2026, 1, 28));
    EXPECT_TRUE(view.highlighted(31));
    QTest::keyClick(&view, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(view.value, QDate(2027, 1, 28));
    view.value = QDate(2028, 2, 29);
    // Pages count in months, and 2027 has no 29 February, so the day drops to 28.
    view.page(-12);
    EXPECT_EQ(view.value, QDate(2027, 2, 28));
}

TEST(DatePickers, ChooseTypeAndRead) {
    test::FixedClock clock(DateTime::fromParts(2026, 12, 29));
    QWidget form;
    form.resize(400, 300);
    auto* picker = new DatePicker(&clock, &form);
    picker->setGeometry(10, 10, 120, 24);
    form.show();
    EXPECT_EQ(picker->value(), QDate(2026, 12, 29));
    picker->showPopup();
    ASSERT_TRUE(picker->monthview());
    MonthView* first = picker->monthview();
    picker->showPopup();
    EXPECT_EQ(picker->monthview(), first);  // no second pop-up
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_FALSE(picker->monthview());
    EXPECT_EQ(picker->value(), QDate(2026, 12, 29));
    picker->showPopup();
    QTest::mouseClick(picker->monthview()->findChild<QWidget*>(u"Day5"_s), Qt::LeftButton);
    EXPECT_FALSE(picker->monthview());
    EXPECT_EQ(picker->value(), QDate(2026, 12, 5));
    picker->setEditText(shortDateText(QDate(2025, 3, 1)));
    EXPECT_EQ(picker->value(), QDate(2025, 3, 1));
    picker->setEditText(u"不是日期"_s);
    EXPECT_FALSE(picker->value().isValid());

    DatePicker2 second(&clock);
    second.setValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5)));
    EXPECT_EQ(second.value(), QDate(2024, 2, 29));
    // A number or a text leaves the date alone, whereas an empty variant clears it.
    second.setValue(42);
    second.setValue(u"2020-01-01"_s);
    EXPECT_EQ(second.value(), QDate(2024, 2, 29));
    second.setValue(QVariant());
    EXPECT_FALSE(second.value().isValid());
    second.setReadonly(true);
    second.downclick();
    EXPECT_FALSE(second.monthview());
}

TEST(DateFilter, AppliesItsRanges) {
    test::FixedClock clock(DateTime::fromParts(2027, 1, 1));
    DateFilter filter(&clock);
    int notices = 0;
    QObject::connect(&filter, &DateFilter::interactiveChange, [&] { ++notices; });
    struct Case {
        int entry = 0;
        QDate begin, end;
    };
    for (const Case& k : {Case{3, {2026, 12, 1}, {2026, 12, 31}}, Case{2, {2027, 1, 1}, {2027, 1, 1}},
                          Case{1, {2026, 12, 31}, {2026, 12, 31}}, Case{4, {2027, 1, 1}, {2027, 12, 31}},
                          Case{5, {1900, 1, 1}, {2999, 1, 1}}}) {
        filter.select()->setCurrentIndex(k.entry);
        // Setting the index in code does not emit activated, so the user's choice is imitated by
        // hand.
        emit filter.select()->activated(k.entry);
        EXPECT_EQ(filter.datebegin(), k.begin) << k.entry;
        EXPECT_EQ(filter.dateend(), k.end) << k.entry;
    }
    EXPECT_TRUE(filter.showall());
    EXPECT_FALSE(filter.dt1()->isEnabled());
    // Entry 6 keeps the range left by entry 5 and opens the date boxes for editing.
    filter.select()->setCurrentIndex(6);
    emit filter.select()->activated(6);
    EXPECT_EQ(notices, 5);  // "自定义" raises none
    EXPECT_TRUE(filter.dt1()->isEnabled());
    EXPECT_EQ(filter.datebegin(), QDate(1900, 1, 1));
}
