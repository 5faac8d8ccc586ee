/*
 * Exercises the grid from its model outwards: sorting, narrowing, totals, the saved layout, the
 * column and filter dialogs, and finally the text it really paints. The fixture's four rows lie in
 * a vector, and the grid names a row by its slot, the index in that vector, while sorting and
 * narrowing change only which slots are shown and in what order. Layouts go through a KeyedStore
 * in the book's folder, written as the form closes. The dialogs are modal, so a test sets up its
 * steps with onDialog before it makes the call that opens one.
 */
#include "framework/buttons.h"
#include "framework/grid/centred_check.h"
#include "framework/grid/column_dialog.h"
#include "framework/grid/filter_dialog.h"
#include "framework/grid/xp_grid.h"
#include "support/fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEngine>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// The ids run from 1 in the order of the vector, so a row's slot is its id less 1 and a list of
// ids tells the order shown.
struct Line {
    QString name;
    Money amount;
    DateTime date;
    int id = 0;
};

// The parsed result is dereferenced unchecked, so the text must be a valid amount.
Money yuan(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        store = std::make_unique<KeyedStore>(book.folder() + u"/Layout.ini"_s);
        book.app().layouts = store.get();
        // The rows carry the awkward cases: 12.5 twice, the same date twice, one missing date and
        // one negative amount.
        rows = {{u"王五"_s, yuan("12.5"), DateTime::fromParts(2026, 1, 3), 1},
                {u"张三"_s, yuan("100"), DateTime::fromParts(2025, 5, 1), 2},
                {u"安安"_s, yuan("12.5"), DateTime(), 3},
                {u"白白"_s, yuan("-3"), DateTime::fromParts(2026, 1, 3), 4}};
        grid = makeGrid(u"Xpgrid1"_s);
    }
    // The object name is part of what getid is made from: grids of the same name on this form
    // share one layout section, another name gets another. Of the columns, only 金额 is summed, and
    // 编号 is fixed, so a stored width is not applied to it.
    std::unique_ptr<XpGrid> makeGrid(const QString& name, bool totals = true) {
        auto g = std::make_unique<XpGrid>(book.app(), &form);
        g->setObjectName(name);
        g->autototal = totals;
        g->setColumns(std::vector<Column<Line>>{
            {u"姓名"_s, 80, &Line::name},
            {u"金额"_s, 90, &Line::amount, Column<Line>::Total},
            {u"编号"_s, 50, &Line::id, Column<Line>::Fixed},
            {u"日期"_s, 90, &Line::date},
        });
        g->setRows(rows);
        g->horizontalHeader()->setStretchLastSection(false);  // widths as declared, for the layout tests
        return g;
    }
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        ids.reserve(size_t(grid->shownCount()));
        for (int r = 0; r < grid->shownCount(); ++r) ids.push_back(rows[size_t(grid->slotAt(r))].id);
        return ids;
    }
    // Runs the steps on the dialog that the grid opens, once it is up.
    template <class Dialog>
    void onDialog(std::function<void(Dialog&)> steps) {
        // Fires once the dialog's event loop is running. The steps are copied into the timer
        // because onDialog returns before they run; what they themselves capture by reference must
        // live until the dialog has closed.
        QTimer::singleShot(0, &form, [steps] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
        });
    }
    static void choose(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand for whatever listens to it.
        emit box->activated(i);
    }
    test::Book book;
    std::unique_ptr<KeyedStore> store;
    QWidget form;
    std::vector<Line> rows;
    // Declared last and so destroyed first: the grid leaves its parent form before that form goes.
    // Otherwise the form would delete it and the pointer would delete it again.
    std::unique_ptr<XpGrid> grid;
};

}  // namespace

TEST_F(GridTest, AHeaderCyclesThroughAscendingDescendingAndNatural) {
    grid->headerclick(0);
    EXPECT_EQ(shownIds(), (std::vector<int>{3, 4, 1, 2}));  // 安 白 王 张: pinyin order through GBK
    // Slot 2 is 安安, the row now on top.
    EXPECT_EQ(grid->currentSlot(), 2);
    grid->headerclick(0);
    EXPECT_EQ(shownIds(), (std::vector<int>{2, 1, 4, 3}));
    grid->headerclick(0);
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(grid->sortState(), XpGrid::Sort::Natural);
    grid->headerclick(0);
    EXPECT_EQ(grid->sortState(), XpGrid::Sort::Ascending);
}

TEST_F(GridTest, DescendingIsTheExactReverseEqualKeysIncluded) {
    grid->headerclick(1);
    EXPECT_EQ(shownIds(), (std::vector<int>{4, 1, 3, 2}));  // the two 12.5 keep their natural order
    grid->headerclick(1);
    // A stable descending sort would give 2, 1, 3, 4. The exact reverse also turns the two equal
    // amounts round, so 3 comes before 1.
    EXPECT_EQ(shownIds(), (std::vector<int>{2, 3, 1, 4}));
    grid->headerclick(3);  // another column starts at ascending; a missing date comes first
    // Row 3 has no date, row 2 is of 2025, and rows 1 and 4 share a day and keep their natural
    // order.
    EXPECT_EQ(shownIds(), (std::vector<int>{3, 2, 1, 4}));
}

TEST_F(GridTest, NarrowingsReplaceEachOtherAndTheSortStays) {
    grid->headerclick(0);
    grid->setNarrowing([this](int slot) { return rows[size_t(slot)].amount > Money(); });
    // By name the order is 3, 4, 1, 2. Row 4 has -3 and falls out, the others keep their places.
    EXPECT_EQ(shownIds(), (std::vector<int>{3, 1, 2}));
    grid->setNarrowing([this](int slot) { return rows[size_t(slot)].id == 4; });
    // Row 4 was hidden by the narrowing before. If the two were combined, nothing would be left to
    // show.
    EXPECT_EQ(shownIds(), (std::vector<int>{4}));
    grid->setNarrowing(nullptr);
    EXPECT_EQ(grid->shownCount(), 4);
    grid->setRows(rows);  // new rows: no sort mark afterwards
    EXPECT_EQ(grid->sortState(), XpGrid::Sort::Natural);
}

TEST_F(GridTest, TheTotalsRowSumsTheRowsShown) {
    grid->recount();
    EXPECT_EQ(grid->totalText(0), u"合计"_s);
    // 12.5 + 100 + 12.5 - 3 = 122.
    EXPECT_EQ(grid->totalText(1), u"122.00"_s);
    EXPECT_EQ(grid->totalText(3), QString());
    grid->setNarrowing([this](int slot) { return rows[size_t(slot)].amount == yuan("12.5"); });
    grid->recount();
    // Only the two rows of 12.5 remain. The sum is asked for again by hand, since a narrowing set
    // from code is followed here by a recount each time.
    EXPECT_EQ(grid->totalText(1), u"25.00"_s);

    // When the first column shown is a total column it shows its sum; a column of 2 pixels never says 合计.
    grid->setColumnHidden(0, true);
    grid->recount();
    EXPECT_EQ(grid->totalText(1), u"25.00"_s);
    grid->setColumnHidden(0, false);
    grid->setColumnWidth(0, 2);
    grid->recount();
    EXPECT_EQ(grid->totalText(0), QString());
    EXPECT_EQ(grid->totalText(1), u"25.00"_s);
}

TEST_F(GridTest, TheLayoutIsKeptPerGridFromRunToRun) {
    form.show();
    grid->show();
    grid->setColumnWidth(0, 123);
    grid->setColumnHidden(3, true);
    grid->setColumnWidth(2, 77);
    const QString section = grid->getid();
    form.close();
    store->iniset(section);
    // The keys count columns from 1, so column 0 is stored under 1 and the hidden column 3 under
    // 4.
    EXPECT_EQ(store->iniread(u"1"_s, {}), u"123"_s);
    EXPECT_EQ(store->iniread(u"4"_s, {}), u"HIDE"_s);
    EXPECT_EQ(store->iniread(u"3"_s, {}), u"77"_s);  // written for a fixed column, never applied to it
    // Both entries are spoilt on purpose before the next grid is made: the hide mark is still
    // known in small letters with spaces around it, while a width that is no number gives a width
    // of 0.
    store->iniwrite(u"2"_s, u"  hide "_s);
    store->iniwrite(u"1"_s, u"wide"_s);

    auto again = makeGrid(u"Xpgrid1"_s);
    form.show();
    again->show();
    EXPECT_EQ(again->columnWidth(0), 0);
    EXPECT_TRUE(again->isColumnHidden(1));
    EXPECT_TRUE(again->isColumnHidden(3));
    // The stored 77 is passed over and the declared 50 stands.
    EXPECT_EQ(again->columnWidth(2), 50);
    EXPECT_NE(makeGrid(u"Xpgrid2"_s)->getid(), section);
}

TEST_F(GridTest, AStretchedLastColumnKeepsItsOwnWidth) {
    grid->horizontalHeader()->setStretchLastSection(true);
    form.resize(900, 300);
    grid->resize(900, 300);
    form.show();
    QApplication::processEvents();
    // The first three columns take 80 + 90 + 50 = 220 of about 900 pixels, so the last is drawn
    // far wider than its 90.
    ASSERT_GT(grid->columnWidth(3), 300);  // drawn to the view's edge
    const QString section = grid->getid();
    form.close();
    store->iniset(section);
    // What is stored is the column's own width, not the drawn one. Storing the drawn width would
    // carry one window's size over into the next run.
    EXPECT_EQ(store->iniread(u"4"_s, {}), u"90"_s);
    EXPECT_GT(grid->columnWidth(3), 300);  // and still drawn so

    // A width read from the layout is the one kept, run after run.
    store->iniwrite(u"4"_s, u"120"_s);
    // The new grid has the same name and so the same section. A hidden grid writes nothing, which
    // leaves the new one alone to write at the next close.
    grid->hide();
    auto again = makeGrid(u"Xpgrid1"_s);
    again->horizontalHeader()->setStretchLastSection(true);
    again->resize(900, 300);
    form.show();
    again->show();
    QApplication::processEvents();
    ASSERT_GT(again->columnWidth(3), 300);
    form.close();
    store->iniset(section);
    EXPECT_EQ(store->iniread(u"4"_s, {}), u"120"_s);
}

TEST_F(GridTest, AGridNotShownWritesNothing) {
    form.show();
    grid->show();
    grid->setColumnWidth(0, 200);
    grid->hide();  // on a page not in view
    const QString section = grid->getid();
    form.close();
    store->iniset(section);
    // The default comes back, so the key was never written.
    EXPECT_EQ(store->iniread(u"1"_s, u"none"_s), u"none"_s);
}

TEST(GridFilter, TermsCompareAsValues) {
    const auto text = [](Condition c, const char* v) {
        return FilterTerm{0, ValueKind::Text, c, Value(QString::fromUtf8(v))};
    };
    // Text is compared without regard to case or outer spaces, and an empty text equals a missing
    // value. Contains takes %, _ and quotes as plain characters. A missing amount does not count
    // as 0, so it fails even at most 0. A Date term looks at the day alone, so 15:00 on 3 January
    // equals that day, while a DateTime term sees it as later than midnight.
    const struct {
        FilterTerm term;
        Value cell;
        bool keeps;
    } cases[] = {
        {text(Condition::Equal, "ab"), Value(u" AB "_s), true},
        {text(Condition::Equal, ""), Value(u"  "_s), true},
        {text(Condition::Equal, ""), Value(), true},
        {text(Condition::NotEqual, ""), Value(u"x"_s), true},
        {text(Condition::NotEqual, "ab"), Value(u"abc"_s), true},  // the exact opposite of equal
        {text(Condition::NotEqual, "ab"), Value(u"AB"_s), false},
        {text(Condition::Contains, "'%_"), Value(u"x'%_y"_s), true},
        {text(Condition::Contains, "%"), Value(u"abc"_s), false},
        {text(Condition::IsEmpty, ""), Value(), true},
        {text(Condition::NotEmpty, ""), Value(), false},
        {{0, ValueKind::Money, Condition::Equal, yuan("12.5")}, Value(yuan("12.50")), true},
        {{0, ValueKind::Money, Condition::Greater, yuan("12.5")}, Value(yuan("12.5001")), true},
        {{0, ValueKind::Money, Condition::LessEqual, yuan("0")}, Value(), false},
        {{0, ValueKind::Date, Condition::Equal, DateTime::fromParts(2026, 1, 3)},
         Value(DateTime::fromParts(2026, 1, 3, 15, 0)),
         true},
        {{0, ValueKind::DateTime, Condition::Greater, DateTime::fromParts(2026, 1, 3)},
         Value(DateTime::fromParts(2026, 1, 3, 15, 0)),
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(termMatches(c.term, c.cell), c.keeps) << conditionCaption(c.term.condition).toStdString();
}

TEST(GridFilter, AndBindsBeforeOrAndAJoinedStartIsRefused) {
    const auto term = [](int column) {
        return FilterTerm{column, ValueKind::Text, Condition::Equal, Value(u"y"_s)};
    };
    // A 或者 B 并且 C
    auto f = joinFilterRows({{true, term(0), {}}, {true, term(1), u"或者"_s}, {true, term(2), u"并且"_s}});
    ASSERT_TRUE(f);
    // Stands in for one grid row: it answers y or n for columns 0, 1 and 2, which are A, B and C.
    const auto row = [](bool a, bool b, bool c) {
        return [=](int column) { return Value((column == 0 ? a : column == 1 ? b : c) ? u"y"_s : u"n"_s); };
    };
    // A alone is enough, which tells A or (B and C) from (A or B) and C; the latter would refuse
    // this row. B alone in the next line is not.
    EXPECT_TRUE(f->matches(row(true, false, false)));
    EXPECT_FALSE(f->matches(row(false, true, false)));
    EXPECT_TRUE(f->matches(row(false, true, true)));
    // A first row without a term cannot be joined to the next, so no filter comes back. That
    // differs from no rows at all, which give an empty filter.
    EXPECT_FALSE(joinFilterRows({{false, std::nullopt, {}}, {true, term(1), u"并且"_s}}));
    // An empty row in the middle is left out; a row after a cleared relation does not take part.
    auto g = joinFilterRows({{true, term(0), {}},
                             {true, std::nullopt, u"并且"_s},
                             {true, term(2), u"并且"_s},
                             {true, term(1), QString()}});
    ASSERT_TRUE(g);
    // B is n here and the row still passes, because the term on column 1 has no relation before
    // it. What is left is A and C.
    EXPECT_TRUE(g->matches(row(true, false, true)));
    EXPECT_TRUE(joinFilterRows({})->empty());
}

TEST_F(GridTest, TheHeaderStandsAboveTheRowsAndTheTotalsRowBelowThem) {
    form.resize(500, 300);
    grid->resize(500, 300);
    form.show();
    QApplication::processEvents();
    const QRect rowsArea = grid->viewport()->geometry();
    EXPECT_GE(rowsArea.top(), grid->horizontalHeader()->height());
    // Below the rows there must be space for about one more row, the totals row. The 2 pixels are
    // slack.
    EXPECT_GT(grid->height() - rowsArea.bottom(), grid->verticalHeader()->defaultSectionSize() - 2);
}

TEST_F(GridTest, NoLineLiesHalfHiddenUnderTheTotalsRow) {
    // Forty copies of the first row, enough to run past every height tried.
    rows.resize(40, rows.front());
    grid->setRows(rows);
    grid->recount();
    form.show();
    const int row = grid->rowHeight(0);
    // A height that is the base, half a row more, and one pixel short of a whole row more. With
    // rows of 20 pixels that is 300, 310 and 319. The rows' area must come out as a whole number
    // of rows at each.
    for (int height : {300, 300 + row / 2, 300 + row - 1}) {
        grid->resize(500, height);
        QApplication::processEvents();
        const QRect rowsArea = grid->viewport()->geometry();
        EXPECT_EQ(rowsArea.height() % row, 0) << height;
        // The row under the lowest pixel line of the area is the one that could be cut off.
        const QModelIndex last = grid->indexAt(QPoint(1, rowsArea.height() - 1));
        ASSERT_TRUE(last.isValid()) << height;
        EXPECT_LE(grid->visualRect(last).bottom(), rowsArea.height() - 1) << height;
    }
    // With room to spare the totals row keeps to the bottom edge.
    rows.resize(2);
    grid->setRows(rows);
    QApplication::processEvents();
    // QRect's bottom is the last line inside the rectangle. Both sides are counted that way, so
    // the difference is exactly the height of the strip.
    EXPECT_EQ(grid->contentsRect().bottom() - grid->viewport()->geometry().bottom(), grid->totalsRowHeight());
}

TEST_F(GridTest, TheColumnDialogListsEveryColumnAndTicksByItsBoxInTheMiddleOfTheCell) {
    form.show();
    grid->setColumnHidden(3, true);
    // The dialog's list is a grid too, with one row for each column of the outer grid: its name in
    // column 0, its tick box in column 1.
    const auto ticked = [](XpGrid* list, int row) {
        return list->model()->index(row, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    onDialog<XpGridSet>([&](XpGridSet& d) {
        XpGrid* list = d.list();
        ASSERT_EQ(list->shownCount(), 4);  // the hidden and the fixed column too
        EXPECT_EQ(list->valueAt(2, 0), Value(u"编号"_s));
        EXPECT_FALSE(ticked(list, 3));
        // Builds the option for the cell from the list itself, so that boxRect gives the place of
        // the box in the viewport, and the click below can hit it.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.rect = list->visualRect(list->model()->index(0, 1));
        const QRect box = CentredCheck::boxRect(option);
        // Halving an odd width can put the centre one pixel off.
        EXPECT_LE(std::abs(box.center().x() - option.rect.center().x()), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
        EXPECT_FALSE(ticked(list, 0));
        // A click beside the box only chooses the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 1)).topLeft() + QPoint(3, 3));
        EXPECT_TRUE(ticked(list, 1));
        list->setCurrentIndex(list->model()->index(3, 1));
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_TRUE(ticked(list, 3));
        d.findChild<Over*>()->click();
    });
    grid->openColumnDialog();
    // Column 0 was unticked by the mouse and column 3 ticked by Space; both take effect with the
    // Over button.
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_FALSE(grid->isColumnHidden(3));

    onDialog<XpGridSet>([](XpGridSet& d) {
        // Every tick is cleared and then cancelled. If any of it reached the grid, column 1 would
        // be hidden below.
        for (int r = 0; r < d.list()->shownCount(); ++r)
            d.list()->model()->setData(d.list()->model()->index(r, 1), Qt::Unchecked, Qt::CheckStateRole);
        d.findChild<Cancel*>()->click();
    });
    grid->openColumnDialog();
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_FALSE(grid->isColumnHidden(1));
}

TEST_F(GridTest, TheColumnDialogsListSortsByItsHeadersAndStillSetsTheColumnsItShows) {
    form.show();
    onDialog<XpGridSet>([](XpGridSet& d) {
        XpGrid* list = d.list();
        const auto names = [list] {
            QStringList out;
            for (int r = 0; r < list->shownCount(); ++r) out << displayText(list->valueAt(r, 0));
            return out;
        };
        const QHeaderView* header = list->horizontalHeader();
        const QPoint onName(header->sectionViewportPosition(0) + 10, header->height() / 2);
        // By GBK bytes, as the office's lists sort: 编 < 金 < 日 < 姓.
        QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, onName);
        EXPECT_EQ(names(), (QStringList{u"编号"_s, u"金额"_s, u"日期"_s, u"姓名"_s}));
        // The box of the row shown first clears the column it names.
        list->model()->setData(list->model()->index(0, 1), Qt::Unchecked, Qt::CheckStateRole);
        QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, onName);
        EXPECT_EQ(names(), (QStringList{u"姓名"_s, u"日期"_s, u"金额"_s, u"编号"_s}));
        QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, onName);
        EXPECT_EQ(names(), (QStringList{u"姓名"_s, u"金额"_s, u"编号"_s, u"日期"_s}));
        d.findChild<Over*>()->click();
    });
    grid->openColumnDialog();
    EXPECT_TRUE(grid->isColumnHidden(2));
    for (int c : {0, 1, 3}) EXPECT_FALSE(grid->isColumnHidden(c)) << c;
}

TEST_F(GridTest, TheFilterDialogReplacesTheNarrowingAndRefusesAJoinedStart) {
    form.show();
    grid->setNarrowing([this](int slot) { return rows[size_t(slot)].id != 1; });
    const auto done = [](XpGridFilter& d) { d.findChild<Over*>()->click(); };
    onDialog<XpGridFilter>([&](XpGridFilter& d) {
        const auto& lines = d.lines();
        // A line opens only once the line above it has a relation chosen.
        EXPECT_FALSE(lines[1].column->isEnabled());
        choose(lines[0].column, u"金额"_s);
        // An amount offers six conditions and a text five, and the second line's choice must leave
        // the first line's list alone.
        ASSERT_EQ(lines[0].condition->count(), 6);
        EXPECT_EQ(lines[0].value->text(), u"0"_s);
        choose(lines[0].condition, u"等于"_s);
        lines[0].value->setText(u"12.5"_s);
        choose(lines[0].relation, u"或者"_s);
        EXPECT_TRUE(lines[1].column->isEnabled());
        choose(lines[1].column, u"姓名"_s);
        EXPECT_EQ(lines[1].condition->count(), 5);
        EXPECT_EQ(lines[0].condition->count(), 6);
        choose(lines[1].condition, u"不为空"_s);
        // A condition that looks only at emptiness takes no value, so the field is locked until
        // another is chosen.
        EXPECT_TRUE(lines[1].value->isReadOnly());
        choose(lines[1].condition, u"包含"_s);
        // The leading space must not count, or 张三 would not be found.
        lines[1].value->setText(u" 张"_s);
        done(d);
    });
    grid->openFilterDialog();
    // 12.50 or a name with 张: the narrowing that hid 王五 is replaced.
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 3}));
    // 12.5 + 100 + 12.5 = 125. No recount is called here: the dialog brings the total up to date
    // itself.
    EXPECT_EQ(grid->totalText(1), u"125.00"_s);

    onDialog<XpGridFilter>([&](XpGridFilter& d) {
        // The first line gets a relation but no column, which is the joined start that is refused.
        // The message is queued before the dialog opens, and the rows shown stay those of the
        // former filter.
        choose(d.lines()[0].relation, u"并且"_s);
        choose(d.lines()[1].column, u"姓名"_s);
        choose(d.lines()[1].condition, u"为空"_s);
        done(d);
    });
    book.messages.expect(u"设置筛选条件时出错"_s);
    grid->openFilterDialog();
    ASSERT_TRUE(book.messages.allShown());
    EXPECT_EQ(book.messages.shown.back().title, u"提示"_s);
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 3}));

    onDialog<XpGridFilter>([](XpGridFilter& d) { d.findChild<Cancel*>()->click(); });
    grid->openFilterDialog();  // discarded
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 3}));
    // The dialog does not start from the filter in force, so accepting it untouched lifts that
    // filter.
    onDialog<XpGridFilter>(done);
    grid->openFilterDialog();  // nothing chosen: every row
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 3, 4}));
}

namespace {

// Reads back what a widget paints: every text with the box it takes, in the widget's coordinates.
class TextReader : public QPaintDevice {
  public:
    struct Text {
        QString text;
        QRectF box;
    };
    explicit TextReader(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<Text>& texts() const { return engine_.texts; }

  protected:
    // A paint device must tell its size and resolution before a painter can lay out text on it.
    // Plain 96 dpi and a ratio of 1 keep one unit equal to one pixel.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt asks for this one as the ratio multiplied by its scale, so a ratio of 1 is
                // the scale itself.
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override {
            // The painter reports only what has changed. The last transform therefore stays in
            // force for every text drawn until the next one.
            if (changed.state() & QPaintEngine::DirtyTransform) transform = changed.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            // The point given is the start of the baseline, so the box begins one ascent higher.
            // With y 20, ascent 11 and descent 3 it runs from 9 to 23. The transform then moves it
            // from the painter's coordinates to the widget's.
            const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            texts.push_back({item.text(), transform.mapRect(box)});
        }
        Type type() const override { return QPaintEngine::User; }
        QTransform transform;
        std::vector<Text> texts;
    };
    QSize size_;
    // Mutable because paintEngine is const in Qt and yet has to hand out an engine that can be
    // drawn with.
    mutable Engine engine_;
};

struct Figures {
    QString name;
    Money amount;
    Money count;
};

}  // namespace

TEST_F(GridTest, AFigureTooWideForItsCellShowsTheMarkNeverFewerDigitsNorNothing) {
    std::vector<Figures> lines = {{u"王五"_s, yuan("17540.50"), yuan("1")},
                                  {u"张三"_s, yuan("12.5"), yuan("21")},
                                  {u"安安"_s, yuan("3"), yuan("23")}};
    XpGrid g(book.app(), &form);
    g.autosavesetting = false;
    g.autototal = true;
    using C = Column<Figures>;
    g.setColumns(std::vector<C>{{u"姓名"_s, 80, &Figures::name},
                                {u"金额"_s, 90, &Figures::amount, C::Total},
                                {u"数量"_s, 60, &Figures::count, C::Quantity | C::Total},
                                {u"备注"_s, 60, &Figures::name}});
    g.setRows(lines);
    g.recount();
    form.resize(400, 200);
    g.resize(400, 200);
    form.show();
    struct Case {
        int amount, count;  // pixels
    };
    // Pairs of widths for the two figure columns, from roomy down to less than a single mark.
    for (const Case& c : std::vector<Case>{{90, 60}, {45, 14}, {30, 9}, {12, 5}}) {
        g.setColumnWidth(1, c.amount);
        g.setColumnWidth(2, c.count);
        QApplication::processEvents();
        // With TAMSEL_SHOTS naming a folder, a picture of each width is saved there to look at.
        // The checks do not depend on it.
        if (!qEnvironmentVariableIsEmpty("TAMSEL_SHOTS"))
            g.grab().save(QDir(qEnvironmentVariable("TAMSEL_SHOTS"))
                              .filePath(u"narrowed-%1-%2.png"_s.arg(c.amount).arg(c.count)));
        // A new reader for each pair, so no text from an earlier width is left among the results.
        TextReader reader(g.size());
        g.render(&reader);
        // Rows and columns are placed relative to the viewport, the texts read relative to the
        // whole grid. These offsets bring them together.
        const int viewportLeft = g.viewport()->x(), viewportTop = g.viewport()->y();
        // Each cell of the two figure columns, its rows' and the totals row's, and the text it must show.
        struct Cell {
            QRectF box;
            QString text;
        };
        std::vector<Cell> cells;
        for (int column : {1, 2}) {
            const double left = viewportLeft + g.columnViewportPosition(column);
            const double width = g.columnWidth(column);
            for (int r = 0; r < g.shownCount(); ++r) {
                const QRect row = g.visualRect(g.model()->index(r, column));
                // The full text that the value should have, however narrow the cell, to be
                // compared with what was painted.
                cells.push_back({QRectF(left, viewportTop + row.top(), width, row.height()),
                                 cellText(g.gridColumn(column).kind, g.valueAt(r, column))});
            }
            // The totals row fills the bottom of the contents. The 1 is added because bottom is
            // the last line inside: with contents from 0 to 199 and a strip of 20, it starts at
            // 180.
            const int stripTop = g.contentsRect().bottom() + 1 - g.totalsRowHeight();
            cells.push_back({QRectF(left, stripTop, width, g.totalsRowHeight()), g.totalText(column)});
        }
        for (const Cell& cell : cells) {
            ASSERT_FALSE(cell.text.isEmpty());
            std::vector<TextReader::Text> shown;
            for (const TextReader::Text& t : reader.texts())
                // Figures stand against their cell's right edge.
                if (cell.box.contains(QPointF(t.box.right() - 0.5, t.box.center().y()))) shown.push_back(t);
            const std::string what = cell.text.toStdString() + " at " + std::to_string(c.amount) + "/" +
                                     std::to_string(c.count) + " px";
            // Exactly one text belongs to a cell. None means that the figure vanished, two that
            // something was painted over it.
            ASSERT_EQ(shown.size(), 1u) << what << ": the cell shows nothing";
            const QString text = shown[0].text;
            // A mark is a text ending in an ellipsis or made of # alone. A figure cut short
            // without one, such as 1754 for 17540.50, is neither the full text nor marked, and
            // fails.
            const bool marked = text.endsWith(u'…') || (!text.isEmpty() && text.count(u'#') == text.size());
            EXPECT_TRUE(text == cell.text || marked) << what << " shows \"" << text.toStdString() << '"';
            // What is shown is shown whole, nothing of it beyond the cell's edges; only a cell narrower than
            // one mark shows what it can of that one.
            if (text == u"#"_s) continue;
            // The half pixel either way allows for text widths that are not whole pixels.
            EXPECT_GE(shown[0].box.left(), cell.box.left() - 0.5)
                << what << " shows \"" << text.toStdString() << '"';
            EXPECT_LE(shown[0].box.right(), cell.box.right() + 0.5)
                << what << " shows \"" << text.toStdString() << '"';
        }
    }
}
