#include "framework/grid/xp_grid.h"
#include "support/fixture.h"

#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

struct Line {
    QString name;
    Money amount;
    DateTime date;
    int id = 0;
};

Money yuan(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        store = std::make_unique<KeyedStore>(book.folder() + u"/Layout.ini"_s);
        book.app().layouts = store.get();
        rows = {{u"王五"_s, yuan("12.5"), DateTime::fromParts(2026, 1, 3), 1},
                {u"张三"_s, yuan("100"), DateTime::fromParts(2025, 5, 1), 2},
                {u"安安"_s, yuan("12.5"), DateTime(), 3},
                {u"白白"_s, yuan("-3"), DateTime::fromParts(2026, 1, 3), 4}};
        grid = makeGrid(u"Xpgrid1"_s);
    }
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
    test::Book book;
    std::unique_ptr<KeyedStore> store;
    QWidget form;
    std::vector<Line> rows;
    std::unique_ptr<XpGrid> grid;
};

}  // namespace

TEST_F(GridTest, AHeaderCyclesThroughAscendingDescendingAndNatural) {
    grid->headerclick(0);
    EXPECT_EQ(shownIds(), (std::vector<int>{3, 4, 1, 2}));  // 安 白 王 张: pinyin order through GBK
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
    EXPECT_EQ(shownIds(), (std::vector<int>{2, 3, 1, 4}));
    grid->headerclick(3);  // another column starts at ascending; a missing date comes first
    EXPECT_EQ(shownIds(), (std::vector<int>{3, 2, 1, 4}));
}

TEST_F(GridTest, NarrowingsReplaceEachOtherAndTheSortStays) {
    grid->headerclick(0);
    grid->setNarrowing([this](int slot) { return rows[size_t(slot)].amount > Money(); });
    EXPECT_EQ(shownIds(), (std::vector<int>{3, 1, 2}));
    grid->setNarrowing([this](int slot) { return rows[size_t(slot)].id == 4; });
    EXPECT_EQ(shownIds(), (std::vector<int>{4}));
    grid->setNarrowing(nullptr);
    EXPECT_EQ(grid->shownCount(), 4);
    grid->setRows(rows);  // new rows: no sort mark afterwards
    EXPECT_EQ(grid->sortState(), XpGrid::Sort::Natural);
}

TEST_F(GridTest, TheTotalsRowSumsTheRowsShown) {
    grid->recount();
    EXPECT_EQ(grid->totalText(0), u"合计"_s);
    EXPECT_EQ(grid->totalText(1), u"122.00"_s);
    EXPECT_EQ(grid->totalText(3), QString());
    grid->setNarrowing([this](int slot) { return rows[size_t(slot)].amount == yuan("12.5"); });
    grid->recount();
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
    EXPECT_EQ(store->iniread(u"1"_s, {}), u"123"_s);
    EXPECT_EQ(store->iniread(u"4"_s, {}), u"HIDE"_s);
    EXPECT_EQ(store->iniread(u"3"_s, {}), u"77"_s);  // written for a fixed column, never applied to it
    store->iniwrite(u"2"_s, u"  hide "_s);
    store->iniwrite(u"1"_s, u"wide"_s);

    auto again = makeGrid(u"Xpgrid1"_s);
    form.show();
    again->show();
    EXPECT_EQ(again->columnWidth(0), 0);
    EXPECT_TRUE(again->isColumnHidden(1));
    EXPECT_TRUE(again->isColumnHidden(3));
    EXPECT_EQ(again->columnWidth(2), 50);
    EXPECT_NE(makeGrid(u"Xpgrid2"_s)->getid(), section);
}

TEST_F(GridTest, AGridNotShownWritesNothing) {
    form.show();
    grid->show();
    grid->setColumnWidth(0, 200);
    grid->hide();  // on a page not in view
    const QString section = grid->getid();
    form.close();
    store->iniset(section);
    EXPECT_EQ(store->iniread(u"1"_s, u"none"_s), u"none"_s);
}

TEST(GridFilter, TermsCompareAsValues) {
    const auto text = [](Condition c, const char* v) {
        return FilterTerm{0, ValueKind::Text, c, Value(QString::fromUtf8(v))};
    };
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
    const auto row = [](bool a, bool b, bool c) {
        return [=](int column) { return Value((column == 0 ? a : column == 1 ? b : c) ? u"y"_s : u"n"_s); };
    };
    EXPECT_TRUE(f->matches(row(true, false, false)));
    EXPECT_FALSE(f->matches(row(false, true, false)));
    EXPECT_TRUE(f->matches(row(false, true, true)));
    EXPECT_FALSE(joinFilterRows({{false, std::nullopt, {}}, {true, term(1), u"并且"_s}}));
    // An empty row in the middle is left out; a row after a cleared relation does not take part.
    auto g = joinFilterRows({{true, term(0), {}},
                             {true, std::nullopt, u"并且"_s},
                             {true, term(2), u"并且"_s},
                             {true, term(1), QString()}});
    ASSERT_TRUE(g);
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
    EXPECT_GT(grid->height() - rowsArea.bottom(), grid->verticalHeader()->defaultSectionSize() - 2);
}
