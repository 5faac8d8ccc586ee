/*
 * Tests the accounts grid: its caption, totals, filtering, sorting, column dialog, export, menu
 * and totals row. The fixture opens a test book, gives it a layout store in the book's folder and
 * fills a grid with three holdings. The grid has two views of a row: the declared columns supply
 * what is shown, summed and exported, while the setFields callback supplies the named fields that
 * filter conditions ask for.
 */
#include "accounts/controls/xp_grid.h"
#include "menu_probe.h"
#include "platform/keyed_store.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

struct Holding {
    QString name;
    Money balance;
    int id = 0;
};

class AccountsGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        store = std::make_unique<KeyedStore>(book.folder() + u"/Layout.ini"_s);
        book.app().layouts = store.get();
        rows = {{u"现金"_s, *Money::parse(u"100"_s), 1},
                {u"工商银行"_s, *Money::parse(u"250.5"_s), 2},
                {u"备用金"_s, *Money::parse(u"-20"_s), 3}};
        // The title has to be there before make(), because the grid takes its caption from the
        // form.
        form.setWindowTitle(u"账户列表"_s);
        grid = make();
        form.show();
    }
    std::unique_ptr<controls::XpGrid> make() {
        auto g = std::make_unique<controls::XpGrid>(book.app(), &form);
        g->setObjectName(u"grid"_s);
        g->autototal = true;
        g->setColumns(std::vector<Column<Holding>>{
            {u"名称"_s, 100, &Holding::name},
            {u"余额"_s, 90, &Holding::balance, Column<Holding>::Total},
            {u"编号"_s, 50, &Holding::id, Column<Holding>::Fixed | Column<Holding>::Unlisted},
        });
        g->setRows(rows);
        // The callback reads the fixture's own rows by slot, counted from 0, so the fixture must
        // outlive the grid. An unknown field name gives empty text.
        g->setFields([this](int slot, const QString& field) {
            const Holding& a = rows[size_t(slot)];
            return field == u"name"_s ? a.name : field == u"id"_s ? QString::number(a.id) : QString();
        });
        g->resize(400, 200);
        g->horizontalHeader()->setStretchLastSection(false);
        return g;
    }
    test::Book book;
    std::unique_ptr<KeyedStore> store;
    QWidget form;
    std::vector<Holding> rows;
    // Declared last so that it is destroyed first, ahead of the form that is its parent and the
    // rows and store it works with.
    std::unique_ptr<controls::XpGrid> grid;
};

}  // namespace

TEST_F(AccountsGrid, AGridOnAFormInsideTheMainWindowTakesItsFormsCaption) {
    QWidget main;
    main.setWindowTitle(u"Tamsel幼儿园财务经营管理软件 V2.67"_s);
    auto* inner = new QDialog(&main);
    // As a plain widget the dialog is no window of its own, so the grid's top-level window is
    // main, whose title must not be taken.
    inner->setWindowFlags(Qt::Widget);
    inner->setWindowTitle(u"导航"_s);
    auto* box = new QWidget(inner);
    controls::XpGrid g(book.app(), box);
    main.show();
    inner->show();
    EXPECT_EQ(g.caption, u"导航"_s);
}

TEST_F(AccountsGrid, TakesItsTitleFromTheFormAndFiltersByCondition) {
    EXPECT_EQ(grid->caption, u"账户列表"_s);
    grid->recount();
    EXPECT_EQ(grid->totalText(1), u"330.50"_s);
    // Starts at a value that is no slot, so the 1 below must come from the signal: slot 0 is
    // filtered out and slot 1 becomes current.
    int seen = -2;
    QObject::connect(grid.get(), &tamsel::XpGrid::currentSlotChanged, [&](int slot) { seen = slot; });
    grid->changefilter([](const controls::RowFields& row) { return row(u"id"_s) != u"1"_s; });
    EXPECT_EQ(grid->shownCount(), 2);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(grid->totalText(1), u"330.50"_s);  // until the host recounts
    grid->changefilter({});
    EXPECT_EQ(grid->shownCount(), 3);
}

TEST_F(AccountsGrid, SortingATableKeepsItsUnsavedChanges) {
    auto& table = book.app().department;
    ASSERT_TRUE(table.append({1, 0, u"乙部"_s}).ok());
    ASSERT_TRUE(table.append({2, 0, u"甲部"_s}).ok());
    // The change is not saved, so sorting has to work on the table as it stands in memory and must
    // not reload it.
    ASSERT_TRUE(table.modify(1, [](Department& d) { d.depaName = u"丙部"_s; }));
    controls::XpGrid departments(book.app(), &form);
    departments.setColumns(std::vector<Column<Department>>{{u"部门"_s, 100, &Department::depaName}});
    departments.setTable(table);
    departments.headerclick(0);
    EXPECT_EQ(departments.valueAt(0, 0), Value(u"丙部"_s));  // sorted on the changed name
    departments.headerclick(0);
    EXPECT_TRUE(table.hasChanges());
    EXPECT_EQ(table.find(1)->depaName, u"丙部"_s);
    EXPECT_EQ(departments.valueAt(1, 0), Value(u"丙部"_s));
}

TEST_F(AccountsGrid, TheColumnDialogLeavesOutUnlistedColumnsAndHidesAtOnce) {
    // Queued before openSettings(), which blocks until the dialog closes. The lambda runs inside
    // that wait, and its click on ok ends it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* list = dialog->findChild<tamsel::XpGrid*>(u"list"_s);
        // Three columns are declared and one is Unlisted, which leaves name in row 0 and balance
        // in row 1.
        ASSERT_EQ(list->shownCount(), 2);
        EXPECT_EQ(list->valueAt(1, 0), Value(u"余额"_s));
        list->model()->setData(list->model()->index(1, 1), Qt::Unchecked, Qt::CheckStateRole);
        dialog->findChild<QPushButton*>(u"ok"_s)->click();
    });
    grid->openSettings();
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_FALSE(grid->isColumnHidden(2));
    grid->setColumnHidden(1, false);
    EXPECT_EQ(grid->columnWidth(1), 90);  // a hidden column keeps its width
}

TEST_F(AccountsGrid, ExportsDeclaredColumnsOfTheShownRowsInTheirOrder) {
    // Only the screen order changes. The exported file still has name, balance, id, as declared.
    grid->horizontalHeader()->moveSection(1, 0);  // the user put the balance first
    grid->changefilter([](const controls::RowFields& row) { return row(u"id"_s) != u"2"_s; });
    grid->headerclick(1);
    grid->headerclick(1);  // descending by balance
    const QString path = book.folder() + u"/账户.xls"_s;
    // The answer to the file prompt and the expected message must be in place before excel() runs,
    // as both are used during the call.
    book.files.answer(path);
    book.messages.expect(u"当前内容已保存为Excel格式文件"_s);
    bool ran = false;
    QObject::connect(grid.get(), &controls::XpGrid::excelRan, [&] { ran = true; });
    grid->excel();
    EXPECT_TRUE(ran);
    EXPECT_EQ(book.files.proposed.back(), u"账户列表.xls"_s);
    QProcess python;
    // A separate library reads the file back, so this needs Python with xlrd installed. It returns
    // numbers as floats, hence id 1 prints as 1.0.
    python.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import xlrd,sys;s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0);"
                  "print('|'.join(','.join(str(v) for v in s.row_values(r)) for r in range(s.nrows)))"_s,
                  path});
    ASSERT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              u"名称,余额,编号|现金,100.0,1.0|备用金,-20.0,3.0"_s);
}

TEST_F(AccountsGrid, TheMenuOffersExportAndSettings) {
    const auto menu = rightClickMenu(grid->viewport(), QPoint(10, 10));
    EXPECT_TRUE(menu.contains(u"导出(&E)"_s));
    EXPECT_TRUE(menu.contains(u"设置(&S)"_s));
}

TEST_F(AccountsGrid, TheTotalsRowIsSixPixelsLowerThanARow) {
    // Rows are never lower than the font needs, so the totals row follows the height they have.
    EXPECT_EQ(grid->totalsRowHeight(), grid->verticalHeader()->defaultSectionSize() - 6);
    grid->verticalHeader()->setDefaultSectionSize(30);
    EXPECT_EQ(grid->totalsRowHeight(), 24);
    // The rows' area ends where the totals row begins, so the last row can be scrolled clear of it.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bar off, nothing but the totals row lies between the viewport and the frame,
    // so the gap is its height: 30 - 6 = 24.
    grid->resize(400, 201);
    QApplication::processEvents();
    EXPECT_EQ(grid->contentsRect().bottom() - grid->viewport()->geometry().bottom(), 24);
}
