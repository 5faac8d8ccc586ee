/*
 * Checks the export of a grid to an .xls sheet, the wait notice and the confirm caption of the
 * open dialog. An export test gives a grid its columns and rows, queues the picker's answer and
 * the expected message in the Book, calls toExcel and reads the written file back through the xlrd
 * helpers. Answer and message are queued first because both are used up while toExcel runs. The
 * notice tests share one main window and send it clicks and keys, since the place of the notice
 * depends on where the operator last worked.
 */
#include "../platform/xls/xls_fixture.h"
#include "framework/grid/xp_grid.h"
#include "framework/qt_services.h"
#include "framework/to_excel.h"
#include "framework/xp_form.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

struct Line {
    QString name;
    QString key;
    Money amount;
    DateTime date;
};

}  // namespace

TEST(ToExcel, WritesTheColumnsAndRowsTheGridShowsInItsOrder) {
    test::Book book;
    book.open();
    std::vector<Line> rows = {
        {u"王梓涵"_s, u"110101201901011234"_s, *Money::parse(u"1725.5"_s), DateTime::fromParts(2026, 12, 1)},
        {u"李欣怡"_s, u"=1+1"_s, *Money::parse(u"12"_s), DateTime::fromParts(2026, 12, 2)},
        {u"张浩然"_s, u"x"_s, *Money::parse(u"300"_s), DateTime::fromParts(2026, 12, 3)}};
    QWidget form;
    XpGrid grid(book.app(), &form);
    grid.setColumns(std::vector<Column<Line>>{{u"姓名"_s, 80, &Line::name},
                                              {u"身份证"_s, 150, &Line::key},
                                              {u"金额"_s, 90, &Line::amount},
                                              {u"日期"_s, 90, &Line::date}});
    // A slot is the index of a row in this vector, whatever the grid sorts or hides, so the
    // narrowing below can look the row up directly.
    grid.setRows(rows);
    grid.setColumnHidden(3, true);
    grid.setNarrowing([&](int slot) { return rows[size_t(slot)].name != u"张浩然"_s; });
    // The first click sorts by amount ascending, the second turns it round. With 张浩然 (300)
    // narrowed out, 1725.5 comes before 12, the same as the order typed in, so the sheet's rows 1
    // and 2 are 王梓涵 and 李欣怡.
    grid.headerclick(2);
    grid.headerclick(2);  // descending by amount

    const QString path = book.folder() + u"/幼儿资料.xls"_s;
    book.files.answer(path);
    book.messages.expect(u"当前内容已保存为Excel格式文件，文件存放位置及文件名为 \n"_s + path);
    toExcel(book.app(), grid, u"幼儿资料"_s);
    EXPECT_EQ(book.files.proposed.at(0), u"幼儿资料.xls"_s);

    const QJsonObject dump = test::xlrdDump(path);
    EXPECT_EQ(dump[u"biff"_s].toInt(), 50);
    const QJsonArray sheetRows = dump[u"sheets"_s].toArray()[0].toObject()[u"rows"_s].toArray();
    // One heading row and the two rows that pass the narrowing.
    ASSERT_EQ(sheetRows.size(), 3);
    // Each dumped cell is a pair: xlrd's cell type at 0 (1 is text, 2 is a number) and the value
    // at 1.
    const auto cell = [&](int r, int c) { return sheetRows[r].toArray()[c].toArray(); };
    EXPECT_EQ(cell(0, 0)[1].toString(), u"姓名"_s);
    EXPECT_EQ(sheetRows[0].toArray().size(), 3);  // the hidden column is left out
    EXPECT_EQ(cell(1, 0)[1].toString(), u"王梓涵"_s);
    EXPECT_EQ(cell(1, 1)[0].toInt(), 1);  // an ID number stays text
    EXPECT_EQ(cell(1, 1)[1].toString(), u"110101201901011234"_s);
    EXPECT_EQ(cell(1, 2)[0].toInt(), 2);
    EXPECT_DOUBLE_EQ(cell(1, 2)[1].toDouble(), 1725.5);
    // A text that looks like a formula comes back letter for letter; written as a formula it would
    // read back as its result.
    EXPECT_EQ(cell(2, 1)[1].toString(), u"=1+1"_s);
}

TEST(ToExcel, AFigureReadsInTheSheetAsOnTheScreen) {
    struct Sale {
        QString item;
        Money count;
        Money price;
        int id = 0;
    };
    test::Book book;
    book.open();
    std::vector<Sale> rows = {{u"园服"_s, *Money::parse(u"1"_s), *Money::parse(u"85"_s), 1},
                              {u"餐费"_s, *Money::parse(u"21"_s), *Money::parse(u"12.5"_s), 2},
                              {u"牛奶"_s, *Money::parse(u"0.125"_s), *Money::parse(u"3"_s), 3}};
    QWidget form;
    XpGrid grid(book.app(), &form);
    using C = Column<Sale>;
    // Both count and price are Money, so only the Quantity flag tells the export that a count is
    // no amount and gets no forced decimals.
    grid.setColumns(std::vector<C>{{u"项目"_s, 80, &Sale::item},
                                   {u"数量"_s, 60, &Sale::count, C::Quantity},
                                   {u"单价"_s, 80, &Sale::price},
                                   {u"编号"_s, 50, &Sale::id}});
    grid.setRows(rows);
    const QString path = book.folder() + u"/收费明细.xls"_s;
    book.files.answer(path);
    book.messages.expect(u"当前内容已保存为Excel格式文件"_s);
    toExcel(book.app(), grid, u"收费明细"_s);

    // Quantities and numbers as they are (1, 21, 0.125), amounts with two places.
    const QJsonArray formats = test::xlrdFormats(path);
    ASSERT_EQ(formats.size(), 4);
    for (int r = 1; r <= 3; ++r) {
        const QJsonArray row = formats[r].toArray();
        EXPECT_EQ(row[1].toString(), u"General"_s) << r;
        EXPECT_EQ(row[2].toString(), u"0.00"_s) << r;
        EXPECT_EQ(row[3].toString(), u"General"_s) << r;
    }
    const QJsonArray sheetRows =
        test::xlrdDump(path)[u"sheets"_s].toArray()[0].toObject()[u"rows"_s].toArray();
    // The format alone must differ, not the stored value: 0.125 would read back as 0.13 if the
    // export had rounded it to two places.
    EXPECT_DOUBLE_EQ(sheetRows[2].toArray()[1].toArray()[1].toDouble(), 21);
    EXPECT_DOUBLE_EQ(sheetRows[3].toArray()[1].toArray()[1].toDouble(), 0.125);
}

TEST(ToExcel, AFileThatCannotBeReplacedIsReportedAndLeftAlone) {
    test::Book book;
    book.open();
    std::vector<Line> rows = {{u"王梓涵"_s}};
    QWidget form;
    XpGrid grid(book.app(), &form);
    grid.setColumns(std::vector<Column<Line>>{{u"姓名"_s, 80, &Line::name}});
    grid.setRows(rows);
    // A folder bearing the chosen file name stands in for a file that cannot be overwritten. The
    // subfolder inside it shows afterwards whether anything was removed to make room.
    const QString folderInTheWay = book.folder() + u"/名单.xls"_s;
    ASSERT_TRUE(QDir().mkpath(folderInTheWay + u"/keep"_s));
    book.files.answer(folderInTheWay);
    book.messages.expect(u"无法覆盖指定文件，请关闭相关程序再试！"_s);
    toExcel(book.app(), grid, u"名单"_s);
    EXPECT_TRUE(QDir(folderInTheWay + u"/keep"_s).exists());
    // Cancelling the picker writes nothing and says nothing.
    book.files.answer(QString());
    toExcel(book.app(), grid, u"名单"_s);
}

// Puts a notice on a shown main window and hands it to the app context, which holds only a pointer
// to it. The book is not opened, as these tests touch no data.
class WaitNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(800, 600);
        window.show();
        book.app().wait = &wait;
    }
    test::Book book;
    WorkWatch watch;
    QMainWindow window;
    // Declared after the window, so it is destroyed first and takes itself off its parent. The
    // other way round, the window would delete a child that is also a member here.
    WaitNoticeLabel wait{&window};
};

TEST_F(WaitNoticeTest, ShowsTheDefaultTextAndGoesAtAKey) {
    showWait(book.app());
    EXPECT_EQ(wait.text(), u"系统正在汇总数据，请稍候..."_s);
    // A second showWait without a clearwait between them replaces the text of the notice already
    // up.
    showWait(book.app(), u"正在刷新数据..."_s);
    EXPECT_EQ(wait.text(), u"正在刷新数据..."_s);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_FALSE(wait.isShown());
    showWait(book.app(), u"正在备份数据……"_s);
    clearwait(book.app());
    EXPECT_FALSE(wait.isShown());
}

TEST_F(WaitNoticeTest, StandsOverTheWindowTheOperatorWorksIn) {
    // A modeless form of its own, over the main window's centre, whose button is clicked.
    QWidget form(&window, Qt::Window);
    form.resize(400, 300);
    QPushButton send(u"发送"_s, &form);
    form.show();
    QTest::mouseClick(&send, Qt::LeftButton);
    // Then a question asked over it and answered: the notice still goes to the form.
    QWidget question(&form, Qt::Dialog);
    QPushButton yes(u"是(&Y)"_s, &question);
    // The question is hidden, not destroyed, so it stays the window last clicked while no longer
    // showing. The notice has to pass over it to the form.
    QObject::connect(&yes, &QPushButton::clicked, &question, &QWidget::hide);
    question.show();
    QTest::mouseClick(&yes, Qt::LeftButton);
    ASSERT_FALSE(question.isVisible());
    showWait(book.app(), u"13800000001;"_s);
    auto* label = form.findChild<QLabel*>(u"waitNotice"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    // A child's geometry is given in its parent's coordinates, which is why it can be compared
    // with the form's own rect.
    EXPECT_TRUE(form.rect().contains(label->geometry()));
    // The form is itself a child of the main window, so a search through all descendants would
    // find the notice inside the form. Only direct children tell the two places apart.
    EXPECT_EQ(window.findChild<QLabel*>(u"waitNotice"_s, Qt::FindDirectChildrenOnly), nullptr);
    clearwait(book.app());
    EXPECT_EQ(form.findChild<QLabel*>(u"waitNotice"_s), nullptr);
    // Once the windows worked in have closed it stands over the main window.
    form.hide();
    showWait(book.app());
    EXPECT_NE(window.findChild<QLabel*>(u"waitNotice"_s, Qt::FindDirectChildrenOnly), nullptr);
}

// The window of the work is the one last clicked or typed in that still shows, whichever the window manager
// made active since.
TEST_F(WaitNoticeTest, TheWindowWorkedInIsTheOneLastClickedOrTypedInThatShows) {
    QWidget form(&window, Qt::Window);
    QPushButton exportButton(u"导出"_s, &form);
    form.show();
    // Being shown is not enough: until a click or a key arrives, no window counts as worked in.
    EXPECT_EQ(lastWorkedIn(), nullptr);
    QTest::mouseClick(&exportButton, Qt::LeftButton);
    EXPECT_EQ(lastWorkedIn(), &form);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(lastWorkedIn(), &window);
    // The input goes to the button, yet the answer is the top-level window around it.
    QTest::keyClick(&exportButton, Qt::Key_Space);
    EXPECT_EQ(lastWorkedIn(), &form);
    form.hide();
    // Hiding the form brings back the window used before it, so more than the latest one is
    // remembered.
    EXPECT_EQ(lastWorkedIn(), &window);
}

TEST(FilePickers, TheOpenDialogBearsTheConfirmCaptionItIsGiven) {
    QtFilePicker files;
    for (const QString& confirm : {u"选择"_s, QString()}) {
        QString seen;
        // openFile blocks until the dialog closes. The timer is set beforehand and fires in the
        // dialog's own event loop, where it reads the button and then rejects, which makes
        // openFile return an empty string.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    seen = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->text();
                    EXPECT_EQ(dialog->windowTitle(), u"选择宝宝照片，照片大小请控制在200K以内"_s);
                    dialog->reject();
                }
        });
        EXPECT_EQ(files.openFile(u"选择宝宝照片，照片大小请控制在200K以内"_s,
                                 u"jpg图片文件 (*.jpg *.gif *.png)"_s, confirm),
                  QString());
        // Without a caption the button keeps its standard text, whose wording is left open here.
        // An empty one would mean that the timer had read nothing.
        if (confirm.isEmpty())
            EXPECT_FALSE(seen.isEmpty());
        else
            EXPECT_EQ(seen, confirm);
    }
}
