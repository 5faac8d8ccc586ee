/*
 * Exercises the main screen's entries, title buttons, overview lines and heading, with clicks or
 * by handing a caption to dispatch. A caption is looked up among the book's local modules, whose
 * command names the screen to open and may carry an argument. The book records each opening, and
 * the tests compare the recorded names in order. The permission test switches from user 0 to
 * another user, and the last test checks the layout at two window sizes.
 */
#include "admin/forms/screen.h"
#include "framework/labels.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace tamsel;
using namespace Qt::StringLiterals;

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        screen = std::make_unique<Screen>(book.app(), nullptr);
        screen->init();
    }
    // The names in the order of opening, without their arguments.
    std::vector<QString> openedNames() const {
        std::vector<QString> names;
        for (const auto& [name, args] : book.screens.opened) names.push_back(name);
        return names;
    }
    // Matches the whole caption, marker included, and gives nullptr when there is no such entry.
    MainCmdButton* entry(const QString& caption) {
        for (auto* e : screen->findChildren<MainCmdButton*>())
            if (e->text() == caption) return e;
        return nullptr;
    }
    // Declared before the screen so that it is destroyed after it; the screen is built on the
    // book's context.
    test::Book book;
    std::unique_ptr<Screen> screen;
};

TEST_F(ScreenTest, AnEntryRunsTheCommandOfItsModule) {
    ASSERT_NE(entry(u"· 宝宝管理"_s), nullptr);
    QTest::mouseClick(entry(u"· 宝宝管理"_s), Qt::LeftButton);
    QTest::mouseClick(entry(u"◎ 收费流水帐"_s), Qt::LeftButton);
    QTest::mouseClick(entry(u"· 收费登记"_s), Qt::LeftButton);
    // The charging entry is recorded as ChargeMode itself; turning that name into a particular
    // form is left to the screen registry.
    EXPECT_EQ(openedNames(), (std::vector<QString>{u"child"_s, u"chargelist"_s, u"ChargeMode"_s}));
}

TEST_F(ScreenTest, EveryEntryHasAModuleAndEveryModuleAnEntry) {
    const auto entries = screen->findChildren<MainCmdButton*>();
    int menu = 0;
    for (auto* e : entries) {
        // The three overview lines are buttons of the same class but no menu entries, so they are
        // left out of the count.
        if (e == screen->childrenLine() || e == screen->staffLine() || e == screen->chargesLine()) continue;
        ++menu;
        // mid(2) drops the marker and the space after it: "· 宝宝管理" is looked up as "宝宝管理".
        EXPECT_NE(book.app().local.findModel(e->text().mid(2)), nullptr) << e->text().toStdString();
        // What a reader, and the desktop tests, find the entry by.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name), e->text());
    }
    // Adding or removing a menu entry means changing this number too.
    EXPECT_EQ(menu, 38);
}

TEST_F(ScreenTest, TheTitleEntriesAndOverviewLinesOpenTheirScreens) {
    // The about button is left out here and has its own test below.
    for (auto* button : screen->findChildren<TitleButton*>())
        if (button->caption() != u"关于"_s) QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(screen->childrenLine(), Qt::LeftButton);
    QTest::mouseClick(screen->staffLine(), Qt::LeftButton);
    QTest::mouseClick(screen->chargesLine(), Qt::LeftButton);
    // The first three names come from the title buttons in the order findChildren returns them,
    // which follows their creation, so rearranging the buttons can change this list.
    EXPECT_EQ(openedNames(), (std::vector<QString>{u"childedit"_s, u"ChargeMode"_s, u"wizard"_s, u"child"_s,
                                                   u"teacher"_s, u"chargetotal2"_s}));
    EXPECT_EQ(book.screens.opened[0].second, (QVariantList{1}));
}

TEST_F(ScreenTest, AboutOpensTheAboutBoxAndAnUnknownCaptionNothing) {
    for (auto* button : screen->findChildren<TitleButton*>())
        if (button->caption() == u"关于"_s) QTest::mouseClick(button, Qt::LeftButton);
    screen->dispatch(u"· 没有的模块"_s);
    screen->dispatch(u"宝宝管理"_s);  // the name without a marker is found directly
    EXPECT_EQ(openedNames(), (std::vector<QString>{u"about"_s, u"child"_s}));
}

TEST_F(ScreenTest, EnrolmentAndAccountsAskForTheirPermissionAtTheEntry) {
    // User 5 has no Permit row for these modules yet, so both calls are refused; one message is
    // announced for each.
    book.app().userId = 5;
    book.messages.expect(u"对不起，你没有此权限！"_s).expect(u"对不起，你没有此权限！"_s);
    screen->dispatch(u"入园登记"_s);
    screen->dispatch(u"帐户管理"_s);
    EXPECT_TRUE(book.screens.opened.empty());
    EXPECT_EQ(book.messages.shown[0].title, u"错误"_s);
    EXPECT_EQ(book.messages.shown[0].icon, MessageIcon::Critical);

    // The id is looked up by name, so the test does not depend on how the modules are numbered.
    const int enrol = book.app().local.findModel(u"入园登记"_s)->modelId;
    // The row is added while the screen exists and the next call already obeys it, so the
    // permission must not be remembered from an earlier refusal.
    book.sql(u"INSERT INTO Permit (PermitId, ModelId, UserId) VALUES (1, %1, 5)"_s.arg(enrol));
    screen->dispatch(u"入园登记"_s);
    EXPECT_EQ(openedNames(), (std::vector<QString>{u"childedit"_s}));
    // Other modules are gated by their screens, not here.
    screen->dispatch(u"· 部门设置"_s);
    EXPECT_EQ(openedNames().back(), u"department"_s);
}

TEST_F(ScreenTest, ARowNamedWithItsMarkerIsFoundToo) {
    // Replaces the module list with a tab-separated file of one heading line and one row. Its
    // command holds a screen name and an argument, "child 7", which must arrive as the screen
    // child with the number 7.
    QFile model(book.folder() + u"/Model"_s);
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.write(
        "ModelId\tModelName\tModelCmd\n1\t\xC2\xB7 \xE5\xAE\x9D\xE5\xAE\x9D\xE7\xAE\xA1\xE7\x90\x86\tchild "
        "7\n");
    model.close();
    // Reads the list again after the file is closed and its bytes are written. The screen is not
    // rebuilt, so dispatch has to look modules up at the time of the call.
    ASSERT_TRUE(book.app().local.open(book.folder()).ok());
    screen->dispatch(u"· 宝宝管理"_s);
    ASSERT_EQ(openedNames(), (std::vector<QString>{u"child"_s}));
    EXPECT_EQ(book.screens.opened[0].second, (QVariantList{7}));
}

TEST_F(ScreenTest, TheHeadingRecountsTheOverview) {
    EXPECT_EQ(screen->childrenLine()->text(), u"全园总在读宝宝：0名，其中本月过生日宝宝0名。"_s);
    // Written straight to the table, which does not update the line; the click on the heading
    // does.
    ASSERT_TRUE(book.app().child.append(Child{.childId = 1, .childStatus = u"在校"_s}).ok());
    for (auto* heading : screen->findChildren<MainButton*>())
        if (heading->text() == u"幼儿园概况信息一览"_s) QTest::mouseClick(heading, Qt::LeftButton);
    EXPECT_EQ(screen->childrenLine()->text(), u"全园总在读宝宝：1名，其中本月过生日宝宝0名。"_s);
}

TEST_F(ScreenTest, EveryEntryShowsWholeFromTheSmallestWindowToTheFullScreen) {
    for (const QSize size : {QSize(750, 500), QSize(1366, 768)}) {
        screen->setFixedSize(size);  // as the main window holds it, whatever the screen would like
        screen->show();
        // Lets the pending resize and layout events run, as the geometry read below would
        // otherwise be out of date.
        QApplication::processEvents();
        // Holds the distinct top edges of the cards, so its size is the number of rows they stand
        // in.
        std::set<int> rows;
        for (auto* e : screen->findChildren<MainCmdButton*>()) {
            const QWidget* card = e->parentWidget();
            EXPECT_GE(e->height(), e->sizeHint().height()) << e->text().toStdString();
            EXPECT_GE(e->width(), e->sizeHint().width()) << e->text().toStdString();
            EXPECT_TRUE(card->rect().contains(e->geometry())) << e->text().toStdString();
            // Tops are taken in the screen's coordinates to be comparable between cards. The
            // overview lines are not part of the five groups and could add a row of their own.
            if (e != screen->childrenLine() && e != screen->staffLine() && e != screen->chargesLine())
                rows.insert(card->mapTo(screen.get(), QPoint()).y());
        }
        // The five groups stand side by side when there is room, and wrap when there is not.
        EXPECT_EQ(rows.size(), size.width() < 1000 ? 2u : 1u) << size.width();
    }
}
