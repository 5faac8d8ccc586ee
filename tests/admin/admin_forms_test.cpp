/*
 * Works the administration dialogs as a user would, typing, clicking and pressing keys on shown
 * forms, then checks the dialog's result, the settings and user held in AppContext and the rows in
 * the database. Apart from the login, a form's init() tells whether to go on, and show() follows a
 * true result. An expected message is registered before the action that raises it.
 */
#include "admin/forms/backup_forms.h"
#include "admin/forms/login_form.h"
#include "admin/forms/operator_forms.h"
#include "admin/forms/setting_form.h"
#include "admin/forms/small_forms.h"
#include "admin/rules/operators.h"
#include "core/settings_store.h"
#include "framework/grid/xp_grid.h"
#include "platform/secrets.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Each test starts on an opened book with nobody logged in, which userId -1 stands for; 0 is the
// administrator and saved operators count from 1.
class AdminForms : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = -1;
    }
    // For queries whose first cell is an integer. A failed query marks the test as failed and
    // gives -1, which no row count equals.
    int count(const QString& sql) {
        auto r = book.app().conn.query(sql);
        EXPECT_TRUE(r.ok());
        return r.ok() ? int(std::get<qint64>(r->rows[0][0])) : -1;
    }
    test::Book book;
};

TEST_F(AdminForms, LoginTakesTheRightPasswordOnlyAndTheOperatorGetsOnlyTheirModules) {
    AppContext& app = book.app();
    // The administrator's hash lies in app.store, while operators are rows of their own; the
    // leading 0 below asks for a new one, which gets id 1.
    ASSERT_TRUE(app.store.writeValue(u"admin"_s, hashPassword(u"root"_s)).ok());
    // 张 may use 系统设置 (module 33) and nothing else.
    ASSERT_TRUE(saveOperator(app, {0, u"张"_s, {}, u"a1"_s, u"a1"_s, true, {33}}).ok());

    struct Case {
        QString name, password;
        QString refusal;  // empty when the login succeeds
        int userId;
    };
    // The second case tries 张's password on the administrator, and the fourth shows that upper or
    // lower case in that name does not matter.
    const Case cases[] = {
        {u"张"_s, u"b2"_s, u"密码错误！"_s, -1},
        {u"admin"_s, u"a1"_s, u"密码错误！"_s, -1},
        {u""_s, u"root"_s, u"请输入操作员！"_s, -1},
        {u"Admin"_s, u"root"_s, {}, 0},
        {u"张"_s, u"a1"_s, {}, 1},
    };
    for (const Case& c : cases) {
        app.userId = -1;
        LoginForm form(app);
        form.show();
        form.name->setText(c.name);
        QTest::keyClick(form.name, Qt::Key_Return);
        form.password->setText(c.password);
        // Registered after Return in the name box, so the refusal is expected from the Return in
        // the password box.
        if (!c.refusal.isEmpty()) book.messages.expect(c.refusal);
        QTest::keyClick(form.password, Qt::Key_Return);
        EXPECT_TRUE(book.messages.allShown()) << c.name.toStdString();
        EXPECT_EQ(app.userId, c.userId) << c.name.toStdString();
        EXPECT_EQ(form.result(), c.refusal.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
    }

    // Logged in as 张: the settings open, the template list is refused, and nothing is drawn for it.
    SettingForm settings(app, nullptr);
    EXPECT_TRUE(settings.init());
    // Taken before the refused form is built, to show that neither its constructor nor init() adds
    // rows.
    const int before = count(u"SELECT count(*) FROM Setting"_s);
    book.messages.expect(u"对不起，你没有此权限！"_s);
    ReportEditForm templates(app, nullptr);
    EXPECT_FALSE(templates.init());
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_EQ(count(u"SELECT count(*) FROM Setting"_s), before);
}

TEST_F(AdminForms, TheOperatorEditorTicksModulesInItsGridAndKeepsThePassword) {
    AppContext& app = book.app();
    app.userId = 0;
    ASSERT_TRUE(saveOperator(app, {0, u"张"_s, {}, u"a1"_s, u"a1"_s, true, {33}}).ok());
    const QString stored = app.sysUser.find(1)->userPwd;

    SysUserEditForm form(app, nullptr, {1});
    ASSERT_TRUE(form.init());
    form.show();
    QAbstractItemModel* grid = form.modules->model();
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), u"功能模块"_s);
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), u"权限"_s);
    ASSERT_EQ(grid->rowCount(), int(app.local.model().size()));
    // Finds a module's row by the text in column 0; -1 means absent, and the ASSERT_GE checks
    // below stop the test before it is used as a row.
    auto rowOf = [&](const QString& module) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->index(r, 0).data().toString() == module) return r;
        return -1;
    };
    const int settings = rowOf(u"系统设置"_s);
    const int backup = rowOf(u"数据备份与恢复"_s);
    ASSERT_GE(settings, 0);
    ASSERT_GE(backup, 0);
    EXPECT_EQ(grid->index(settings, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(grid->flags(grid->index(settings, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->flags(grid->index(backup, 1)) & Qt::ItemIsUserCheckable);
    // With the password box disabled, saving carries no new password, and the stored hash must
    // come through unchanged.
    EXPECT_FALSE(form.password->isEnabled());

    ASSERT_TRUE(grid->setData(grid->index(settings, 1), int(Qt::Unchecked), Qt::CheckStateRole));
    ASSERT_TRUE(grid->setData(grid->index(backup, 1), int(Qt::Checked), Qt::CheckStateRole));
    QTest::mouseClick(form.over, Qt::LeftButton);
    // One row in total and one for module 34 together prove that 33 was taken away as well as 34
    // added.
    EXPECT_EQ(count(u"SELECT count(*) FROM Permit WHERE UserId=1"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM Permit WHERE UserId=1 AND ModelId=34"_s), 1);
    EXPECT_EQ(app.sysUser.find(1)->userPwd, stored);
}

TEST_F(AdminForms, SettingsFormWritesTheTableAndTheRunsSettings) {
    AppContext& app = book.app();
    app.userId = 0;
    SettingForm form(app, nullptr);
    ASSERT_TRUE(form.init());
    form.show();
    form.unitName->clear();
    form.unitName->setText(u"小天使幼儿园"_s);
    // With automatic backup off, checkSettings asks for no backup folder.
    form.autoBackup->setChecked(false);
    form.backupTimes->setValue(5);
    QTest::mouseClick(form.over, Qt::LeftButton);
    EXPECT_EQ(form.QDialog::result(), QDialog::Accepted);
    EXPECT_EQ(app.settings.unitName, u"小天使幼儿园"_s);
    EXPECT_EQ(app.settings.backupTimes, 5);
    EXPECT_EQ(
        count(u"SELECT count(*) FROM Setting WHERE SettingId='UnitName' AND SettingValue='小天使幼儿园'"_s),
        1);

    // A refused write keeps the form open and the run's settings as they were.
    book.sql(
        u"CREATE TRIGGER no_name BEFORE UPDATE ON Setting WHEN NEW.SettingId='UnitName' "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // The first save left a UnitName row, so this one is an update and meets the trigger, whose
    // text comes back as the message.
    SettingForm again(app, nullptr);
    ASSERT_TRUE(again.init());
    again.show();
    again.unitName->clear();
    again.autoBackup->setChecked(false);
    again.unitName->setText(u"别的名字"_s);
    book.messages.expect(u"refused"_s);
    QTest::mouseClick(again.over, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(app.settings.unitName, u"小天使幼儿园"_s);
}

TEST_F(AdminForms, ExitFormAsksAndLeavesWithABackupInTheBackupFolder) {
    AppContext& app = book.app();
    app.userId = 0;
    const QString folder = book.folder() + u"/sysbak"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    app.settings.autoBackup = true;
    app.settings.backupTimes = 3;
    app.settings.backupDir = folder;
    // 是 makes the exit ask first; 否, further down, skips the question.
    app.settings.shutDownType = u"是"_s;

    {
        ShutdownForm form(app, nullptr);
        ASSERT_TRUE(form.init());
        form.show();
        QTest::mouseClick(form.no, Qt::LeftButton);
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
    ShutdownForm form(app, nullptr);
    ASSERT_TRUE(form.init());
    form.show();
    QTest::mouseClick(form.yes, Qt::LeftButton);
    EXPECT_EQ(form.QDialog::result(), QDialog::Accepted);
    // The archive is named by the moment it is made, as fourteen digits, so the exact match relies
    // on a fixed clock.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"20261229093000.zip"_s});

    // Told not to ask, it leaves at once, and a failed backup is told before the end.
    app.settings.shutDownType = u"否"_s;
    app.settings.backupDir = folder + u"/gone"_s;
    book.messages.expect(u"默认备份路径不存在"_s);
    ShutdownForm silent(app, nullptr);
    // False here means there is no dialog to show, not that access was refused.
    EXPECT_FALSE(silent.init());
    EXPECT_TRUE(book.messages.allShown());
}

}  // namespace
