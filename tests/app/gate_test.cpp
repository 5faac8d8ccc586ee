// The screen table seen from outside: the permission gate of every registered screen, opened by its name,
// from the main screen, through the charging-form choice and from the buttons of other screens; and the
// lists that open maximised.
#include "admin/forms/screen.h"
#include "app/screen_table.h"
#include "core/procedures.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/screen_registry.h"
#include "framework/xp_form.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

const QString refusal = u"对不起，你没有此权限！"_s;

// Every screen that a module's entry opens, with its module, whoever opens it.
const std::map<QString, QString>& moduleOfScreen() {
    static const std::map<QString, QString> bindings = {
        {u"child"_s, u"宝宝管理"_s},
        {u"childup"_s, u"宝宝升级"_s},
        {u"childleave"_s, u"宝宝毕业"_s},
        {u"leave"_s, u"宝宝离园"_s},
        {u"parents"_s, u"家长信息"_s},
        {u"teacher"_s, u"教职员工"_s},
        {u"birthday"_s, u"生日提醒"_s},
        {u"sendsms"_s, u"短信助理"_s},
        {u"charge"_s, u"收费登记"_s},
        {u"charge2"_s, u"收费登记"_s},
        {u"chargenew"_s, u"收费登记"_s},
        {u"batchcharge"_s, u"批量收费"_s},
        {u"prepayment"_s, u"预缴款登记"_s},
        {u"expend"_s, u"经营收支"_s},
        {u"chargetotal"_s, u"收费汇总报表"_s},
        {u"chargelist"_s, u"收费流水帐"_s},
        {u"chargetotal_child"_s, u"缴费汇总报表"_s},
        {u"chargetotal2"_s, u"收费实收欠费报表"_s},
        {u"owelist"_s, u"收费欠费流水帐"_s},
        {u"expendlist"_s, u"收支流水帐"_s},
        {u"expendtotal"_s, u"收支汇总报表"_s},
        {u"operatetotal"_s, u"月度财务经营报表"_s},
        {u"cashflow"_s, u"幼儿园现金流总报表"_s},
        {u"leavechild"_s, u"已毕业宝宝信息表"_s},
        {u"leavelist"_s, u"已离园宝宝信息表"_s},
        {u"assesslist"_s, u"员工测评记录表"_s},
        {u"childtype"_s, u"班级设置"_s},
        {u"department"_s, u"部门设置"_s},
        {u"position"_s, u"职务设置"_s},
        {u"chargeitem"_s, u"收费项目设置"_s},
        {u"chargelevel"_s, u"收费标准设置"_s},
        {u"expenditem"_s, u"收支项目设置"_s},
        {u"handle"_s, u"经手人"_s},
        {u"paymode"_s, u"收付款方式"_s},
        {u"setting"_s, u"系统设置"_s},
        {u"backup"_s, u"数据备份与恢复"_s},
        {u"sysuserchangepwd"_s, u"密码修改"_s},
        {u"reportedit"_s, u"打印单据修改"_s},
        {u"reportdesigner"_s, u"打印单据修改"_s},  // opened from the template list, and only there
        {u"sysuser"_s, u"操作员管理"_s},
        {u"cleardata"_s, u"数据清理"_s},
    };
    return bindings;
}

// Registered names that belong to no module: pickers, editors, dialogs and procedures. The charging-form
// choice is gated by the form it opens.
const std::set<QString>& noModule() {
    static const std::set<QString> names = {
        u"ChargeMode"_s,
        u"login"_s,
        u"sysuseredit"_s,
        u"shutdown"_s,
        u"about"_s,
        u"childedit"_s,
        u"selectchild"_s,
        u"teacheredit"_s,
        u"assess"_s,
        u"selectsms"_s,
        u"sms"_s,
        u"owereturn"_s,
        u"selectchargeitem"_s,
        u"chargeitemedit"_s,
        u"expenditemedit"_s,
        u"selectexpend"_s,
        // The accounts workspace belongs to no module.
        u"wizard"_s,
        u"account"_s,
        u"accountedit"_s,
        u"moneyedit"_s,
    };
    return names;
}

// Answers every message No and keeps it, so that a screen's own notices do not stop the walk.
class Recorder : public Messages {
  public:
    bool show(MessageIcon icon, const QString& title, const QString& text, MessageButtons) override {
        shown.push_back({icon, title, text});
        return false;
    }
    int refusals() const {
        return int(
            std::count_if(shown.begin(), shown.end(), [](const auto& m) { return m.text == refusal; }));
    }
    std::vector<test::ScriptedMessages::Shown> shown;
};

class Gate : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildTypeId, ChildStatus) VALUES (1, '甲', 1, '在校')"_s);
        book.sql(
            u"INSERT OR REPLACE INTO Department (DepaId, DepaParentId, DepaName) VALUES (1, 0, '办公室')"_s);
        book.sql(
            u"INSERT INTO Teacher (TeacId, TeacName, DepaId, TeacMtel) VALUES (1, '王', 1, '13800000001')"_s);
        book.sql(
            u"INSERT INTO Parents (ParentsId, ChildId, ParentsName, ParentsTel, ParentsSms) "
            u"VALUES (1, 1, '甲父', '13800000002', 1)"_s);
        for (TableBase* t : app().tables()) ASSERT_TRUE(t->fill().ok());
        // The SMS form binds its gateway library before its gate.
        const QString library = QString::fromUtf8(TAMSEL_SMSGATE);
        ASSERT_TRUE(QFile::copy(library, QDir(book.folder()).filePath(QFileInfo(library).fileName())));
        registerScreens(registry);
        app().screens = &registry;
        app().messages = &messages;
        app().userId = 5;
        // Modal screens that do open are closed at once, so that the walk goes on.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start(0);
    }
    void TearDown() override {
        closeScreens();
        app().screens = &book.screens;
        app().messages = &book.messages;
    }
    AppContext& app() { return book.app(); }
    void grantOnly(const QString& module) {
        book.sql(u"DELETE FROM Permit"_s);
        book.sql(u"INSERT INTO Permit (PermitId, UserId, ModelId) VALUES (900, 5, %1)"_s.arg(
            app().local.findModel(module)->modelId));
    }
    // Every stored row of the settings table, the id counters among them.
    QStringList settingRows() {
        auto rows = app().conn.query(u"SELECT SettingId, SettingValue FROM Setting ORDER BY SettingId"_s);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        if (rows.ok())
            for (const auto& row : rows->rows) out << displayText(row[0]) + u'=' + displayText(row[1]);
        return out;
    }
    static int openScreens() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<XpForm*>(w) && w->isVisible()) ++n;
        return n;
    }
    static void closeScreens() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<XpForm*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens a screen by its name as the current operator; true when the gate let it through.
    bool passes(const QString& name, const QVariantList& args = {}) {
        const int before = messages.refusals();
        registry.open(name, args);
        const bool refused = messages.refusals() > before;
        if (refused) {
            EXPECT_EQ(openScreens(), 0) << name.toStdString() << " left a window behind";
        }
        closeScreens();
        return !refused;
    }
    QPushButton* buttonOf(const QString& screen, const QString& caption) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == screen)
                for (auto* b : w->findChildren<QPushButton*>())
                    if (b->text() == caption) return b;
        return nullptr;
    }

    test::Book book;
    QWidget owner;
    ScreenRegistry registry{book.app(), &owner};
    Recorder messages;
    QTimer closer;
};

TEST_F(Gate, EveryRegisteredScreenHasItsModuleOrIsKnownToHaveNone) {
    for (const QString& name : registry.names())
        EXPECT_TRUE(moduleOfScreen().contains(name) || noModule().contains(name))
            << name.toStdString() << " is registered without a module being named for it here";
}

TEST_F(Gate, AnOperatorWithoutPermissionsIsRefusedEveryModulesScreenAndDrawsNoId) {
    const QStringList counters = settingRows();
    int checked = 0;
    for (const auto& [name, module] : moduleOfScreen()) {
        if (!registry.isRegistered(name)) continue;
        ++checked;
        const int before = messages.refusals();
        EXPECT_FALSE(registry.open(name)) << name.toStdString();
        EXPECT_EQ(messages.refusals(), before + 1) << name.toStdString();
        EXPECT_EQ(openScreens(), 0) << name.toStdString();
        closeScreens();
    }
    EXPECT_GE(checked, 20);
    for (const auto& m : messages.shown) {
        EXPECT_EQ(m.text, refusal);
        EXPECT_EQ(m.title, u"错误"_s);
        EXPECT_EQ(m.icon, MessageIcon::Critical);
    }
    EXPECT_EQ(settingRows(), counters);

    // The same from the main screen: every menu entry, the title entries and the overview lines. An entry
    // whose screen is registered must have been refused.
    Screen screen(app(), &owner);
    screen.init();
    auto target = [&](const QString& module) {
        const QString name = parseCommand(app().local.findModel(module)->modelCmd).name;
        return name == u"ChargeMode"_s ? chargeFormName(app().settings.chargeMode) : name;
    };
    auto click = [&](QWidget* entry, const QString& screenName) {
        const int before = messages.refusals();
        QTest::mouseClick(entry, Qt::LeftButton);
        EXPECT_EQ(openScreens(), 0) << screenName.toStdString();
        if (registry.isRegistered(screenName)) {
            EXPECT_EQ(messages.refusals(), before + 1) << screenName.toStdString();
        }
        closeScreens();
    };
    messages.shown.clear();
    int entries = 0;
    for (auto* entry : screen.findChildren<MainCmdButton*>()) {
        if (entry == screen.childrenLine() || entry == screen.staffLine() || entry == screen.chargesLine())
            continue;
        ++entries;
        click(entry, target(entry->text().mid(2)));
    }
    EXPECT_EQ(entries, 38);
    click(screen.childrenLine(), u"child"_s);
    click(screen.staffLine(), u"teacher"_s);
    click(screen.chargesLine(), u"chargetotal2"_s);
    for (auto* title : screen.findChildren<TitleButton*>())
        if (title->caption() != u"关于"_s) click(title, u"ChargeMode"_s);  // each of them is refused
    for (const auto& m : messages.shown) EXPECT_EQ(m.text, refusal);
    EXPECT_EQ(settingRows(), counters);
}

TEST_F(Gate, OneModulesPermissionOpensThatModulesScreensOnly) {
    std::set<QString> modules;
    for (const auto& [name, module] : moduleOfScreen())
        if (registry.isRegistered(name)) modules.insert(module);
    for (const QString& granted : modules) {
        grantOnly(granted);
        for (const auto& [name, module] : moduleOfScreen()) {
            if (!registry.isRegistered(name)) continue;
            EXPECT_EQ(passes(name), module == granted)
                << name.toStdString() << " with only " << granted.toStdString();
        }
    }
    // Pickers, editors and dialogs open for everyone.
    book.sql(u"DELETE FROM Permit"_s);
    for (const QString& name : noModule()) {
        if (registry.isRegistered(name) && name != u"ChargeMode"_s && name != u"shutdown"_s) {
            EXPECT_TRUE(passes(name))
                << name.toStdString() << ": " << messages.shown.back().text.toStdString();
        }
    }
}

TEST_F(Gate, TheChargingFormChoiceIsGatedByTheFormItOpens) {
    for (const QString& mode : {u"日常收费一"_s, u"日常收费二"_s, u"新生入园"_s}) {
        app().settings.chargeMode = mode;
        if (!registry.isRegistered(chargeFormName(mode))) continue;
        book.sql(u"DELETE FROM Permit"_s);
        const QStringList counters = settingRows();
        EXPECT_FALSE(passes(u"ChargeMode"_s)) << mode.toStdString();
        EXPECT_EQ(settingRows(), counters) << mode.toStdString();
        grantOnly(u"收费登记"_s);
        EXPECT_TRUE(passes(u"ChargeMode"_s)) << mode.toStdString();
    }
}

TEST_F(Gate, AScreenOpenedFromAnotherIsGatedByItsOwnModule) {
    struct Way {
        QString from, module, button;
    };
    const Way ways[] = {
        {u"child"_s, u"宝宝管理"_s, u"收费记录"_s},
        {u"teacher"_s, u"教职员工"_s, u"短信精灵"_s},
        {u"parents"_s, u"家长信息"_s, u"短信精灵"_s},
    };
    for (const Way& way : ways) {
        grantOnly(way.module);
        ASSERT_TRUE(registry.open(way.from)) << way.from.toStdString();
        QPushButton* button = buttonOf(way.from, way.button);
        ASSERT_NE(button, nullptr) << way.from.toStdString();
        const int before = messages.refusals();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(messages.refusals(), before + 1) << way.from.toStdString();
        EXPECT_EQ(openScreens(), 1) << way.from.toStdString();  // only the screen it was opened from
        closeScreens();
    }
}

TEST_F(Gate, TheWholeSchoolsListsOpenMaximised) {
    app().userId = 0;
    const std::pair<QString, bool> cases[] = {{u"parents"_s, true},    {u"teacher"_s, true},
                                              {u"leavechild"_s, true}, {u"leavelist"_s, true},
                                              {u"child"_s, false},     {u"department"_s, false}};
    for (const auto& [name, maximised] : cases) {
        ASSERT_TRUE(registry.open(name)) << name.toStdString();
        QWidget* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) form = w;
        ASSERT_NE(form, nullptr) << name.toStdString();
        EXPECT_EQ(form->isMaximized(), maximised) << name.toStdString();
        closeScreens();
    }
}

// The title-bar buttons of every screen as the office knows them, each set with Qt::CustomizeWindowHint so
// that no window manager adds the ones left out. Screens not named here keep both.
TEST_F(Gate, EveryScreenShowsTheTitleBarButtonsItIsMeantToHave) {
    app().userId = 0;
    const std::map<QString, TitleButtons> buttons = {
        {u"login"_s, TitleButtons::CloseOnly},
        {u"sysuserchangepwd"_s, TitleButtons::CloseOnly},
        {u"setting"_s, TitleButtons::CloseOnly},
        {u"childedit"_s, TitleButtons::CloseOnly},
        {u"teacheredit"_s, TitleButtons::CloseOnly},
        {u"selectchild"_s, TitleButtons::CloseOnly},
        {u"selectchargeitem"_s, TitleButtons::CloseOnly},
        {u"chargeitemedit"_s, TitleButtons::CloseOnly},
        {u"expenditemedit"_s, TitleButtons::CloseOnly},
        {u"selectexpend"_s, TitleButtons::CloseOnly},
        {u"accountedit"_s, TitleButtons::CloseOnly},
        {u"moneyedit"_s, TitleButtons::CloseOnly},
        {u"assess"_s, TitleButtons::Minimise},
        {u"sendsms"_s, TitleButtons::Minimise},
        {u"expend"_s, TitleButtons::Minimise},
    };
    // What each window's flags give, caught as it shows: modal ones by the timer before it closes them.
    std::map<QString, Qt::WindowFlags> seen;
    closer.stop();
    QTimer catcher;
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen[modal->objectName()] = modal->windowFlags();
            modal->close();
        }
    });
    catcher.start(0);
    // The charging-form choice opens one of the charging forms, the exit form ends the run, the overview
    // is no window of its own and the designer opens only on a template.
    const std::set<QString> skipped = {u"ChargeMode"_s, u"shutdown"_s, u"wizard"_s, u"reportdesigner"_s};
    for (const QString& name : registry.names()) {
        if (skipped.contains(name)) continue;
        registry.open(name);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) seen[name] = w->windowFlags();
        // The column and filter dialogs of the first grid of a list.
        if (name == u"department"_s)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) {
                    auto* grid = w->findChild<XpGrid*>();
                    ASSERT_NE(grid, nullptr);
                    grid->openColumnDialog();
                    grid->openFilterDialog();
                }
        closeScreens();
    }
    auto flagsOf = [&](const QString& name) {
        for (const auto& [seenName, flags] : seen)
            if (seenName == name) return flags;
        ADD_FAILURE() << name.toStdString() << " was not seen";
        return Qt::WindowFlags();
    };
    for (const QString& name : registry.names()) {
        if (skipped.contains(name)) continue;
        const Qt::WindowFlags flags = flagsOf(name);
        const auto it = buttons.find(name);
        const TitleButtons expected = it == buttons.end() ? TitleButtons::MinimiseMaximise : it->second;
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << name.toStdString();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << name.toStdString();
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), expected != TitleButtons::CloseOnly)
            << name.toStdString();
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), expected == TitleButtons::MinimiseMaximise)
            << name.toStdString();
    }
    for (const QString& dialog : {u"xpgridset"_s, u"xpgridfilter"_s}) {
        const Qt::WindowFlags flags = flagsOf(dialog);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << dialog.toStdString();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << dialog.toStdString();
    }
}

// Two buttons of one window that claim one access key: Alt with it presses neither, it only moves the focus.
// And a button that a key presses shows that key underlined in its caption.
QStringList sharedAccessKeys(QWidget* window) {
    std::map<QKeySequence, QStringList> claims;
    QStringList out;
    for (auto* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        const QKeySequence key = QKeySequence::mnemonic(b->text());
        if (!key.isEmpty()) claims[key] << b->text();
        if (!b->shortcut().isEmpty() && b->shortcut() != key)
            out << window->objectName() + u": "_s + b->text() + u" answers "_s + b->shortcut().toString() +
                       u" and shows no key"_s;
    }
    for (const auto& [key, captions] : claims)
        if (captions.size() > 1)
            out << window->objectName() + u": "_s + key.toString() + u" "_s + captions.join(u", "_s);
    return out;
}

TEST_F(Gate, NoTwoButtonsOfAWindowShareAnAccessKeyAndEveryKeyShows) {
    app().userId = 0;
    QStringList shared;
    closer.stop();
    QTimer catcher;
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shared << sharedAccessKeys(modal);
            modal->close();
        }
    });
    catcher.start(0);
    const std::set<QString> skipped = {u"ChargeMode"_s, u"shutdown"_s, u"wizard"_s, u"reportdesigner"_s};
    int windows = 0;
    for (const QString& name : registry.names()) {
        if (skipped.contains(name)) continue;
        registry.open(name);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) {
                ++windows;
                shared << sharedAccessKeys(w);
            }
        closeScreens();
    }
    EXPECT_GE(windows, 30);
    EXPECT_EQ(shared, QStringList());
}

// A modal screen is a window of the one it blocks (a transient of it under X), so that a window manager keeps
// it above that window and minimises them together; a window of type Qt::Window never is, whatever its
// parent.
TEST_F(Gate, EveryModalScreenIsAWindowOfTheWindowItBlocks) {
    app().userId = 0;
    closer.stop();
    ASSERT_TRUE(registry.open(u"child"_s));
    QWidget* roster = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"child"_s && w->isVisible()) roster = w;
    ASSERT_NE(roster, nullptr);
    std::map<QString, QString> owners;
    QTimer catcher;
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const QWindow* blocked =
                modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
            owners[modal->objectName()] = modal->windowType() != Qt::Dialog   ? u"a window of its own"_s
                                          : !blocked                          ? u"nobody"_s
                                          : blocked == roster->windowHandle() ? u"the roster"_s
                                                                              : u"another window"_s;
            modal->close();
        }
    });
    catcher.start(0);
    int modals = 0;
    for (const QString& name : registry.names()) {
        if (!registry.isModal(name)) continue;
        ++modals;
        roster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(roster));
        registry.open(name);
        EXPECT_EQ(owners[name], u"the roster"_s) << name.toStdString();
    }
    EXPECT_GE(modals, 12);
    // A picker likewise.
    roster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(roster));
    owners.clear();
    registry.pick(u"selectchild"_s);
    EXPECT_EQ(owners[u"selectchild"_s], u"the roster"_s);
}

}  // namespace
