/*
 * Checks the fee statistics in two ways: against sums worked out in SQL on the same file, and
 * through the two screens that show them. The base fixture prepares classes, fee items and
 * children; its helpers save receipts, move a child to another class and delete rows straight in
 * the file, after which the tables in memory must be filled again. Results and query rows are both
 * flattened to cells joined by "|", so one list comparison covers values and order alike. The
 * screen tests add a few receipts with known amounts and read the figures back from the open form.
 */
#include "../platform/xls/xls_fixture.h"
#include "books.h"
#include "fees/forms/charge_total2_form.h"
#include "fees/forms/charge_total_form.h"
#include "fees/rules/fee_statistics.h"
#include "fees/rules/money_moves.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/quick_search_box.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QTest>

#include <random>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Only integers and strings give text; a value of any other kind becomes an empty cell. The sums
// compared here are over whole raw amounts, which SQLite adds up as integers.
QString cell(const Value& v) {
    if (const auto* i = std::get_if<qint64>(&v)) return QString::number(*i);
    if (const auto* s = std::get_if<QString>(&v)) return *s;
    return {};
}

// Compares the stored integer, not a rounded display text. A raw unit is a ten-thousandth: the
// item priced 12000 below costs 1.20, and three of them show as 3.60 on the screen.
QString raw(Money m) {
    return QString::number(m.raw());
}

DateTime day(int year, int month, int d) {
    return DateTime::fromParts(year, month, d);
}

// Two classes, a class that is gone, a second fee level with an item of the same name and unit as one of the
// first, and an item that is gone; children in each class, without one, in the class that is gone, and
// one that is gone.
class Statistics : public ::testing::Test {
  protected:
    void SetUp() override {
        fees.book.sql(u"INSERT INTO ChildType VALUES (2, 0, '大班')"_s);
        fees.book.sql(u"INSERT INTO ChildType VALUES (3, 0, '托班')"_s);
        fees.book.sql(u"INSERT INTO ChargeLevel VALUES (2, '优惠', '')"_s);
        // Same name and unit as item 2 of the first level but another price, 1.20. Totals kept by
        // item id must hold the two apart, while the totals of one child merge them.
        fees.book.sql(u"INSERT INTO ChargeItem VALUES (4, 2, '伙食费', '', '天', 12000, '', '否')"_s);
        fees.book.sql(u"INSERT INTO ChargeItem VALUES (5, 2, '兴趣班', '', '期', 3000000, '', '否')"_s);
        // The rows above went into the file by SQL, so the tables in memory don't have them until
        // they are filled.
        ASSERT_TRUE(fees.app().childType.fill().ok());
        ASSERT_TRUE(fees.app().chargeItem.fill().ok());
        small = fees.addChild(u"王梓涵"_s, 500);
        big = inClass(fees.addChild(u"李思琪"_s), 2);
        graduated = inClass(fees.addChild(u"张浩然"_s, 0, u"毕业"_s), 2);
        // Class 0 stands for no class. Class 3 in the next line still exists here; the tests
        // delete it later and leave the child pointing at it.
        noClass = inClass(fees.addChild(u"刘子墨"_s), 0);
        lostClass = inClass(fees.addChild(u"陈雨桐"_s), 3);
        gone = fees.addChild(u"杨一诺"_s);
        stays = fees.addChild(u"赵思远"_s);
    }
    // Changes the row in memory first and then writes it back, so both sides agree without a
    // refill. Returning the child's id lets the call wrap addChild in SetUp.
    int inClass(int child, int childTypeId) {
        fees.app().child.modify(child, [&](Child& c) { c.childTypeId = childTypeId; });
        EXPECT_TRUE(fees.app().child.writeBackRow(child).ok());
        return child;
    }
    // The date given here replaces the one in the draft. A refused or failed save marks the test
    // as failed and returns 0, but does not stop it.
    Id save(ReceiptDraft d, DateTime date) {
        d.date = date;
        auto out = saveReceipt(fees.app(), d);
        EXPECT_TRUE(out.saved) << (out.refused ? out.refused->message.toStdString() : "failed");
        return out.saved ? out.saved->transId : 0;
    }
    // Deletes behind the back of the tables in memory, which keep the row until refill() runs.
    // Receipts that refer to the row stay in the file, and that is the state the statistics have
    // to cope with.
    void lose(const QString& table, const QString& key, int id) {
        fees.book.sql(u"DELETE FROM "_s + table + u" WHERE "_s + key + u"="_s + QString::number(id));
    }
    // A fatal failure in here only leaves this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void refill() {
        for (TableBase* t : fees.app().tables()) ASSERT_TRUE(t->fill().ok()) << t->name();
    }

    // The rows of a statement on the file, each as its cells joined by "|".
    QStringList sql(const QString& statement, const ReceiptPeriod& p, SqlParams more = {}) {
        // The two dates of the period are always bound first. A statement must therefore have the
        // placeholders of kInPeriod before its own, and the values in more must follow the order
        // of the rest.
        SqlParams params{p.from.date().toString(Qt::ISODate), p.to.date().toString(Qt::ISODate)};
        for (const SqlParam& m : more) params.push_back(m);
        auto rows = fees.app().conn.query(statement, params);
        EXPECT_TRUE(rows.ok()) << statement.toStdString();
        QStringList out;
        // A failed query has been reported just above; the empty list also keeps the loop from
        // reading a result that isn't there.
        if (!rows) return out;
        for (const auto& r : rows->rows) {
            QStringList cells;
            for (const Value& v : r) cells << cell(v);
            out << cells.join(u'|');
        }
        return out;
    }
    static QStringList rowsOf(const std::vector<FeeClassTotal>& rows) {
        QStringList out;
        for (const FeeClassTotal& r : rows)
            out << QStringList{QString::number(r.childTypeId), r.childTypeName, raw(r.charged),
                               raw(r.received), raw(r.owed)}
                       .join(u'|');
        return out;
    }
    static QStringList rowsOf(const std::vector<FeeChildTotal>& rows) {
        QStringList out;
        for (const FeeChildTotal& r : rows)
            out << QStringList{QString::number(r.childId), r.childName, raw(r.charged), raw(r.received),
                               raw(r.owed)}
                       .join(u'|');
        return out;
    }
    // Rows merged over several fee items have no single item id to compare, so the totals of one
    // child are listed without the ids.
    static QStringList rowsOf(const std::vector<FeeItemTotal>& rows, bool withIds = true) {
        QStringList out;
        for (const FeeItemTotal& r : rows) {
            QStringList cells;
            if (withIds) cells << QString::number(r.chargeId) << QString::number(r.childTypeId);
            cells << r.chargeName << r.chargeUnit << raw(r.count) << raw(r.total);
            out << cells.join(u'|');
        }
        return out;
    }

    test::FeeBook fees;
    int small = 0, big = 0, graduated = 0, noClass = 0, lostClass = 0, gone = 0, stays = 0;
};

// Cuts the stored date to its day, so a receipt counts at whatever time of day it carries, and
// BETWEEN takes in both the first and the last day. The spaces at the ends let it be joined to the
// text around it.
const QString kInPeriod = u" substr(t.TransDate, 1, 10) BETWEEN ? AND ? "_s;

// Long seeded runs of charges, refunds, arrears and collections over two months; then a child changes class
// and a child and a fee item are deleted. Every statistic equals the same sums done in SQL on the file.
TEST_F(Statistics, EqualTheSameSumsDoneInSqlOnTheFile) {
    // The fixed seed repeats the same run, so a failure can be looked at again. pick(n) gives 0 to
    // n - 1, and n must be above 0.
    std::mt19937 random(20261229);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const std::vector<int> children = {small, big, graduated, noClass, lostClass, gone, stays};
    std::vector<Id> owing;
    for (int i = 0; i < 120; ++i) {
        const int child = children[size_t(pick(int(children.size())))];
        std::vector<std::pair<int, qint64>> lines;
        // Either the items of the first fee level or the two of the second together with item 3.
        // Each is taken two times in three, one in five of those as a refund of one unit and the
        // others with a count from 1 to 22.
        const std::vector<int> items = pick(2) ? std::vector<int>{1, 2, 3} : std::vector<int>{4, 5, 3};
        for (int item : items)
            if (pick(3)) lines.emplace_back(item, pick(5) == 0 ? -1 : pick(22) + 1);
        // The draws can leave out all three items; this keeps the receipt from having no lines.
        if (lines.empty()) lines.emplace_back(items[0], 1);
        ReceiptDraft d = fees.draft(child, lines);
        Money sum;
        for (const ReceiptLine& l : d.lines) sum += l.total;
        // Only a receipt with a positive sum gets arrears, in whole yuan and up to half the sum:
        // for 1200 the draw runs from 0 to 600. As 0 can come up, the arrears are tested again
        // before the receipt is listed as owing.
        if (sum > Money() && pick(3) == 0) d.arrears = Money::fromInt(pick(int(sum.wholeRounded()) / 2 + 1));
        const Id id = save(d, day(2026, 11 + pick(2), pick(29) + 1));
        if (d.arrears > Money() && sum > Money()) owing.push_back(id);
    }
    // Guards the test itself: with too few owing receipts the collections below would hardly be
    // tried.
    ASSERT_GE(owing.size(), 5u);
    // Every second owing receipt is half collected, so the file ends up with receipts still owing
    // in full next to partly paid ones.
    for (size_t i = 0; i < owing.size(); i += 2) {
        const Trans* t = fees.app().trans.find(owing[i]);
        Collection c{t->transId, u"某宝宝"_s, Money::fromRaw(t->transArrears.raw() / 2).rounded(2),
                     u"现金"_s,  u"李老师"_s, day(2026, 12, 28)};
        ASSERT_TRUE(saveCollection(fees.app(), c).done);
    }
    fees.expectBooksAddUp();
    // The child's receipts were saved under its earlier class. From here on they must count under
    // class 2, since the queries join the class through the child and not through the receipt.
    inClass(small, 2);
    lose(u"Child"_s, u"ChildId"_s, gone);
    lose(u"ChargeItem"_s, u"chargeId"_s, 5);
    lose(u"ChildType"_s, u"ChildTypeId"_s, 3);
    // Without this the statistics would still see the deleted child, item and class in memory,
    // while the queries on the file would not.
    ASSERT_NO_FATAL_FAILURE(refill());

    // The inner joins decide what counts: a receipt drops out when its child is gone, has no
    // class, or belongs to a class that is gone.
    const QString receipts =
        u" FROM Trans t JOIN Child c ON c.ChildId = t.ChildId JOIN ChildType ct ON ct.ChildTypeId = "
        u"c.ChildTypeId "
        u"WHERE"_s +
        kInPeriod;
    // There is no join to ChildType here, so lines of children without a class, or of a lost one,
    // do count. Lines of a deleted item or a deleted child do not.
    const QString lines =
        u" FROM ChargeList l JOIN Trans t ON t.TransId = l.TransId JOIN Child c ON c.ChildId = t.ChildId "
        u"JOIN ChargeItem i ON i.chargeId = l.ChargeId WHERE"_s +
        kInPeriod;
    // The whole span, each of the two months, a single day, and a period that ends before it
    // starts. In the last one BETWEEN matches nothing, so the statistics must come back empty too.
    for (const ReceiptPeriod& p : {ReceiptPeriod{day(1900, 1, 1), day(2056, 12, 31)},
                                   ReceiptPeriod{day(2026, 11, 1), day(2026, 11, 30)},
                                   ReceiptPeriod{day(2026, 12, 1), day(2026, 12, 29)},
                                   ReceiptPeriod{day(2026, 11, 30), day(2026, 11, 30)},
                                   ReceiptPeriod{day(2026, 12, 2), day(2026, 11, 1)}}) {
        SCOPED_TRACE(p.from.toStored().toStdString() + " to " + p.to.toStored().toStdString());
        const QStringList classes =
            sql(u"SELECT ct.ChildTypeId, ct.ChildTypeName, sum(TransSum), "
                u"sum(TransSum) - sum(TransArrears), sum(TransArrears)"_s +
                    receipts + u"GROUP BY ct.ChildTypeId ORDER BY ct.ChildTypeId"_s,
                p);
        EXPECT_EQ(rowsOf(classTotals(fees.app(), p)), classes);
        EXPECT_EQ(rowsOf(itemTotals(fees.app(), p)),
                  sql(u"SELECT i.chargeId, c.ChildTypeId, i.chargeName, i.chargeUnit, sum(ListCount), "
                      u"sum(ListTotal)"_s +
                          lines + u"GROUP BY i.chargeId, c.ChildTypeId ORDER BY i.chargeId, c.ChildTypeId"_s,
                      p));
        // Leaves out children without a class by the id alone. A child whose class was deleted
        // keeps its id 3 and is therefore listed, unlike in the class totals.
        const QString perChild =
            u"SELECT c.ChildId, c.ChildName, sum(TransSum), sum(TransSum) - "
            u"sum(TransArrears), sum(TransArrears) FROM Trans t JOIN Child c ON c.ChildId = "
            u"t.ChildId WHERE c.ChildTypeId <> 0 AND"_s +
            kInPeriod;
        EXPECT_EQ(rowsOf(childTotals(fees.app(), p)),
                  sql(perChild + u"GROUP BY c.ChildId ORDER BY c.ChildId"_s, p));
        // Class 3 no longer has a row, but a child still carries its id, so asking for it must
        // find that child's items and totals.
        for (int cls : {1, 2, 3}) {
            SCOPED_TRACE("class " + std::to_string(cls));
            EXPECT_EQ(rowsOf(itemTotals(fees.app(), p, cls)),
                      sql(u"SELECT i.chargeId, c.ChildTypeId, i.chargeName, i.chargeUnit, sum(ListCount), "
                          u"sum(ListTotal)"_s +
                              lines + u"AND c.ChildTypeId = ? GROUP BY i.chargeId ORDER BY i.chargeId"_s,
                          p, {qint64(cls)}));
            EXPECT_EQ(rowsOf(childTotals(fees.app(), p, cls)),
                      sql(perChild + u"AND c.ChildTypeId = ? GROUP BY c.ChildId ORDER BY c.ChildId"_s, p,
                          {qint64(cls)}));
        }
        // The deleted child is in this list as well: its receipts are still in the file, yet both
        // sides must give no rows for it.
        for (int child : children) {
            SCOPED_TRACE("child " + std::to_string(child));
            QStringList mine = rowsOf(childItemTotals(fees.app(), p, child), false);
            QStringList theirs =
                sql(u"SELECT rtrim(i.chargeName), rtrim(i.chargeUnit), sum(ListCount), "
                    u"sum(ListTotal)"_s +
                        lines + u"AND t.ChildId = ? GROUP BY 1, 2"_s,
                    p, {qint64(child)});
            // SQLite orders by UTF-8; the screen by GBK, which is pinyin order.
            mine.sort();
            theirs.sort();
            EXPECT_EQ(mine, theirs);
        }
    }
    // The whole period holds something of everything, so none of the comparisons above was of two empties.
    const ReceiptPeriod all{day(1900, 1, 1), day(2056, 12, 31)};
    // Classes 1 and 2 remain. In the next line the five are small, big, graduated, lostClass and
    // stays; noClass has no class and gone has no row.
    EXPECT_EQ(classTotals(fees.app(), all).size(), 2u);
    EXPECT_EQ(childTotals(fees.app(), all).size(), 5u);  // with the one of the class that is gone
}

}  // namespace

namespace {

// A few receipts whose figures are known, seen through the two screens.
class StatisticsScreens : public Statistics {
  protected:
    void SetUp() override {
        Statistics::SetUp();
        fees.app().screens = &fees.book.screens;
        // One month at 1200 and ten days at 15.50 make 1355, of which 300 is left owing.
        // Collecting 100 of it brings that down to 200, so 1155 counts as received.
        const Id lastMonth = save(fees.draft(small, {{1, 1}, {2, 10}}, 300), day(2026, 11, 30));  // 1355
        ASSERT_TRUE(saveCollection(fees.app(), {lastMonth, u"王梓涵"_s, Money::fromInt(100), u"现金"_s,
                                                u"李老师"_s, day(2026, 12, 5)})
                        .done);
        save(fees.draft(big, {{2, 20}}), today);                   // 310
        save(fees.draft(big, {{3, -1}}), today);                   // a refund of 200
        save(fees.draft(noClass, {{1, 1}}), today);                // 1200, in no class
        save(fees.draft(lostClass, {{1, 1}}), today);              // 1200, its class is then deleted
        save(fees.draft(gone, {{1, 1}}), today);                   // its child is then deleted
        save(fees.draft(stays, {{2, 2}, {4, 3}, {5, 1}}), today);  // 31 + 3.60 + 300, the last item deleted
        // All receipts are saved before this point, while their class, child and item still exist.
        // The changes from here on turn them into receipts with a moved child or a missing
        // partner.
        inClass(small, 2);                                         // promoted after its receipt
        lose(u"Child"_s, u"ChildId"_s, gone);
        lose(u"ChargeItem"_s, u"chargeId"_s, 5);
        lose(u"ChildType"_s, u"ChildTypeId"_s, 3);
        ASSERT_NO_FATAL_FAILURE(refill());
    }
    // The window must really be on the screen before a test clicks into it or sends it keys. The
    // caller owns the form, and as a local of the test it is destroyed before the fixture it
    // refers to.
    template <class Form>
    std::unique_ptr<Form> open() {
        auto form = std::make_unique<Form>(fees.app(), &owner);
        EXPECT_TRUE(form->init());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    static void click(XpGrid* grid, int viewRow) {
        // visualRect answers in coordinates of the viewport, so the click has to go there and not
        // to the grid. The row is counted as displayed.
        const QRect r = grid->visualRect(grid->model()->index(viewRow, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Typed as an input method hands text over: key events that carry it.
    static void typeText(QWidget* to, const QString& text) {
        for (QChar ch : text) {
            QTest::sendKeyEvent(QTest::Press, to, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, to, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // Goes by what the grid shows: slotAt turns a displayed row into an index in items(), so rows
    // hidden by a search are left out and the order is that on the screen.
    static QStringList shownItems(const ChargeTotalForm& form) {
        QStringList out;
        for (int r = 0; r < form.detailGrid->shownCount(); ++r) {
            const FeeItemTotal& i = form.items()[size_t(form.detailGrid->slotAt(r))];
            out << i.chargeName + u' ' + i.chargeUnit + u' ' + quantityText(i.count) + u' ' +
                       displayText(i.total);
        }
        return out;
    }
    // Reads the form's result and not its grid, unlike the two helpers beside it.
    static QStringList shownClasses(const FeeTotalsForm& form) {
        QStringList out;
        for (const FeeClassTotal& c : form.classes())
            out << c.childTypeName + u' ' + displayText(c.charged) + u' ' + displayText(c.received) + u' ' +
                       displayText(c.owed);
        return out;
    }
    static QStringList shownChildren(const ChargeTotal2Form& form) {
        QStringList out;
        for (int r = 0; r < form.detailGrid->shownCount(); ++r) {
            const FeeChildTotal& c = form.children()[size_t(form.detailGrid->slotAt(r))];
            out << c.childName + u' ' + displayText(c.charged) + u' ' + displayText(c.received) + u' ' +
                       displayText(c.owed);
        }
        return out;
    }

    const DateTime today = day(2026, 12, 29);
    QWidget owner;
};

TEST_F(StatisticsScreens, ChargedPerClassAndPerItemForAllOneClassOrOneChild) {
    auto form = open<ChargeTotalForm>();
    // Today's receipts: a child without a class or of a class that is gone counts in items only.
    EXPECT_EQ(shownClasses(*form), (QStringList{u"小班 334.60 334.60 0.00"_s, u"大班 110.00 110.00 0.00"_s}));
    EXPECT_EQ(form->classGrid->totalText(1), u"444.60"_s);
    // One row per item and class, by item and then class. The first item comes twice, once for the
    // child without a class and once for the lost class; the deleted item and the deleted child's
    // receipt are missing.
    const QStringList all = {u"保教费 月 1 1200.00"_s, u"保教费 月 1 1200.00"_s,  u"伙食费 天 2 31.00"_s,
                             u"伙食费 天 20 310.00"_s, u"校车费 月 -1 -200.00"_s, u"伙食费 天 3 3.60"_s};
    EXPECT_EQ(shownItems(*form), all);
    // 1 + 1 + 2 + 20 - 1 + 3 = 26: a refund takes its count off as well as its amount.
    EXPECT_EQ(form->detailGrid->totalText(2), u"26"_s);
    EXPECT_EQ(form->detailGrid->totalText(3), u"2544.60"_s);

    click(form->classGrid, 1);  // 大班
    EXPECT_EQ(shownItems(*form), (QStringList{u"伙食费 天 20 310.00"_s, u"校车费 月 -1 -200.00"_s}));
    EXPECT_EQ(form->detailGrid->totalText(3), u"110.00"_s);
    EXPECT_EQ(form->classes().size(), 2u);  // the class grid stays

    // One child: items of one name and unit from two fee levels are one row.
    form->childBox->setFocus();
    QTest::keyClick(form->childBox, Qt::Key_End);
    EXPECT_EQ(form->childBox->currentText(), u"赵思远"_s);
    // Two days at 15.50 and three at 1.20 give five days and 34.60. The 300 of the deleted item is
    // left out here, though the class total includes it.
    EXPECT_EQ(shownItems(*form), (QStringList{u"伙食费 天 5 34.60"_s}));
    EXPECT_EQ(form->detailGrid->totalText(3), u"34.60"_s);
    fees.book.screens.picked = {big};
    QTest::mouseClick(form->selectChild, Qt::LeftButton);
    EXPECT_EQ(fees.book.screens.opened.back().first, u"selectchild"_s);
    EXPECT_EQ(form->childBox->currentText(), u"李思琪"_s);
    EXPECT_EQ(shownItems(*form), (QStringList{u"伙食费 天 20 310.00"_s, u"校车费 月 -1 -200.00"_s}));

    // A refresh shows every class and item again; the child box keeps its choice.
    QTest::mouseClick(form->refButton, Qt::LeftButton);
    EXPECT_EQ(shownItems(*form), all);
    EXPECT_EQ(form->childBox->currentText(), u"李思琪"_s);

    // The search narrows the rows; the totals row keeps the sums of the whole result.
    typeText(form->search, u"伙食"_s);
    // The three rows of the meal item match, from two classes and two fee levels, and the first of
    // them becomes the current row.
    ASSERT_EQ(form->detailGrid->shownCount(), 3);
    EXPECT_EQ(form->detailGrid->currentSlot(), form->detailGrid->slotAt(0));
    // Added to the text already in the box, which then matches no row.
    typeText(form->search, u"无此项"_s);
    EXPECT_EQ(form->detailGrid->shownCount(), 0);
    EXPECT_EQ(form->detailGrid->totalText(3), u"2544.60"_s);
    form->search->selectAll();
    QTest::keyClick(form->search, Qt::Key_Backspace);
    EXPECT_EQ(shownItems(*form), all);

    // Last month: the promoted child's receipt counts under its present class.
    form->reportDate->chooseRange(u"显示上月"_s);
    // The 100 was collected on 5 December but counts as received in November, because a collection
    // lowers the arrears of its receipt and the receipt's date decides the month.
    EXPECT_EQ(shownClasses(*form), (QStringList{u"大班 1355.00 1155.00 200.00"_s}));
    EXPECT_EQ(shownItems(*form), (QStringList{u"保教费 月 1 1200.00"_s, u"伙食费 天 10 155.00"_s}));
}

TEST_F(StatisticsScreens, ChargedReceivedAndOwedPerClassAndPerChild) {
    auto form = open<ChargeTotal2Form>();
    EXPECT_EQ(shownClasses(*form), (QStringList{u"小班 334.60 334.60 0.00"_s, u"大班 110.00 110.00 0.00"_s}));
    // A child of a class that is gone shows here, one without a class does not.
    EXPECT_EQ(shownChildren(*form),
              (QStringList{u"李思琪 110.00 110.00 0.00"_s, u"陈雨桐 1200.00 1200.00 0.00"_s,
                           u"赵思远 334.60 334.60 0.00"_s}));
    // 110 + 1200 + 334.60. This is 1200 more than the class grid adds up to, because the child of
    // the lost class has no row there.
    EXPECT_EQ(form->detailGrid->totalText(1), u"1644.60"_s);
    click(form->classGrid, 0);
    EXPECT_EQ(shownChildren(*form), (QStringList{u"赵思远 334.60 334.60 0.00"_s}));
    EXPECT_EQ(form->detailGrid->totalText(3), u"0.00"_s);
    // Moving with the keys does not change the children shown.
    form->classGrid->setFocus();
    QTest::keyClick(form->classGrid, Qt::Key_Down);
    EXPECT_EQ(form->detailGrid->shownCount(), 1);

    // Collected this month on last month's receipt: received last month, no longer owed; nothing this month.
    form->reportDate->chooseRange(u"显示上月"_s);
    EXPECT_EQ(shownClasses(*form), (QStringList{u"大班 1355.00 1155.00 200.00"_s}));
    EXPECT_EQ(shownChildren(*form), (QStringList{u"王梓涵 1355.00 1155.00 200.00"_s}));
    EXPECT_EQ(form->classGrid->totalText(2), u"1155.00"_s);
    // A date typed by hand counts at the next refresh: the day after the receipt leaves it out.
    auto pickers = form->reportDate->findChildren<QDateEdit*>();
    ASSERT_EQ(pickers.size(), 2);
    // The other end is still 30 November, so the period now runs backwards. The class stays listed
    // until the refresh, which then finds nothing.
    pickers[0]->setDate(QDate(2026, 12, 1));
    EXPECT_EQ(form->classes().size(), 1u);
    QTest::mouseClick(form->refButton, Qt::LeftButton);
    EXPECT_EQ(shownClasses(*form), QStringList());
    EXPECT_EQ(form->classGrid->totalText(1), u"0.00"_s);
    // Both ends on the day of the receipt: a period of one day must include it.
    pickers[0]->setDate(QDate(2026, 11, 30));
    pickers[1]->setDate(QDate(2026, 11, 30));
    QTest::mouseClick(form->refButton, Qt::LeftButton);
    EXPECT_EQ(shownClasses(*form), (QStringList{u"大班 1355.00 1155.00 200.00"_s}));
}

TEST_F(StatisticsScreens, EachExportsItsOwnGridUnderItsOwnName) {
    struct Case {
        // The two forms differ in type, so each case carries a function that opens its own and
        // hands it over as the common base.
        std::function<std::unique_ptr<FeeTotalsForm>()> open;
        QString name;
        QString firstCaption;
        int rows;
    };
    // The first screen exports its grid of items, six rows as no class is chosen, and the second
    // its grid of classes, two rows.
    const std::vector<Case> cases = {
        {[this] { return std::unique_ptr<FeeTotalsForm>(open<ChargeTotalForm>()); }, u"收费汇总报表"_s,
         u"收费项目"_s, 6},
        {[this] { return std::unique_ptr<FeeTotalsForm>(open<ChargeTotal2Form>()); }, u"收费欠费汇总报表"_s,
         u"班级列表"_s, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto form = c.open();
        const QString path = fees.book.folder() + u'/' + c.name + u".xls"_s;
        // The answer of the file dialog and the expected message must be in place before the
        // click, which runs through the whole export. The message has to name the file written.
        fees.book.files.answer(path);
        fees.book.messages.expect(path);
        QTest::mouseClick(form->excel, Qt::LeftButton);
        EXPECT_EQ(fees.book.files.proposed.back(), c.name + u".xls"_s);
        const QJsonArray rows =
            test::xlrdDump(path)[u"sheets"_s].toArray()[0].toObject()[u"rows"_s].toArray();
        // One row of captions comes on top of the data rows. In the dump each cell is an array
        // with its value in second place.
        ASSERT_EQ(rows.size(), c.rows + 1);
        EXPECT_EQ(rows[0].toArray()[0].toArray()[1].toString(), c.firstCaption);
    }
}

}  // namespace
