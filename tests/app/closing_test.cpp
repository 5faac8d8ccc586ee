// Forms that open other forms are separate windows: the office closes them in whatever order it likes, and
// may close the main window while they are still open.
#include "admin/forms/backup_forms.h"
#include "app/main_window.h"
#include "app/screen_table.h"
#include "app/startup.h"
#include "children/forms/child_type_form.h"
#include "fees/books.h"
#include "fees/forms/charge_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/forms/owe_list_form.h"
#include "fees/forms/owe_return_form.h"
#include "finance/forms/expend_form.h"
#include "finance/forms/expend_list_form.h"
#include "finance/rules/expend_records.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/screen_registry.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// A book dated today, as the program's own clock has it, with a receipt that leaves arrears and an expense.
class Closing : public ::testing::Test {
  protected:
    void SetUp() override {
        fees.book.clock.set(DateTime::fromQDateTime(QDateTime::currentDateTime()));
        const int child = fees.addChild(u"王梓涵"_s, 100);
        auto receipt = saveReceipt(fees.app(), fees.draft(child, {{1, 1}}, 50));
        ASSERT_TRUE(receipt.saved);
        ExpendDraft d;
        d.itemId = int(fees.number(u"SELECT min(ItemId) FROM ExpendItem WHERE ItemType='支出'"_s));
        d.amount = Money::fromInt(30);
        d.date = fees.app().clock->today();
        d.mode = u"现金"_s;
        ASSERT_TRUE(saveRecord(fees.app(), d).done);
    }
    template <class Form>
    static QPointer<Form> openOn(QWidget& owner) {
        const QList<Form*> open = owner.findChildren<Form*>(Qt::FindDirectChildrenOnly);
        return open.isEmpty() ? nullptr : open.back();
    }
    // Opens a list by its name and, from its first line, the editor that the button opens.
    template <class List, class Editor>
    static std::pair<QPointer<List>, QPointer<Editor>> listAndEditor(AppContext& app, QWidget& owner,
                                                                     const QString& name,
                                                                     XpCommand* List::*button) {
        app.screens->open(name);
        QPointer<List> list = openOn<List>(owner);
        if (!list) return {};
        list->grid->setCurrentSlot(list->grid->slotAt(0));
        QTest::mouseClick(list->*button, Qt::LeftButton);
        return {list, openOn<Editor>(owner)};
    }
    static void deleted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::FeeBook fees;
};

TEST_F(Closing, AJournalAndTheEditorItOpenedCloseInEitherOrder) {
    QWidget owner;
    ScreenRegistry registry(fees.app(), &owner);
    registerScreens(registry);
    fees.app().screens = &registry;

    // The journal first: the editor still saves, with no journal left to refresh.
    auto [journal, editor] = listAndEditor<ExpendListForm, ExpendForm>(fees.app(), owner, u"expendlist"_s,
                                                                       &ExpendListForm::editButton);
    ASSERT_TRUE(journal && editor);
    ASSERT_TRUE(editor->editMode());
    ASSERT_TRUE(journal->close());
    deleted();
    EXPECT_FALSE(journal);
    editor->money->setText(u"45"_s);
    fees.book.messages.expect(u"数据保存成功！"_s);
    QTest::mouseClick(editor->save1, Qt::LeftButton);
    deleted();
    EXPECT_FALSE(editor) << "a saved record's form closes";
    EXPECT_EQ(fees.number(u"SELECT ListMoney FROM ExpendList"_s), -450000);
    EXPECT_EQ(fees.number(u"SELECT CashFlowMoney FROM CashFlow WHERE CashFlowType=2"_s), -450000);

    // The editor first: the journal still refreshes and closes.
    std::tie(journal, editor) = listAndEditor<ExpendListForm, ExpendForm>(fees.app(), owner, u"expendlist"_s,
                                                                          &ExpendListForm::editButton);
    ASSERT_TRUE(journal && editor);
    editor->money->setText(u"99"_s);
    ASSERT_TRUE(editor->close());
    deleted();
    EXPECT_FALSE(editor);
    QMetaObject::invokeMethod(journal, "ref");
    ASSERT_EQ(journal->rows().size(), 1u);
    EXPECT_EQ(journal->rows()[0].listMoney, Money::fromInt(-45)) << "a closed editor wrote nothing";
    ASSERT_TRUE(journal->close());
    deleted();
    EXPECT_FALSE(journal);
}

// The whole start on the book's folder; the main window is closed while lists, the editors they opened and a
// list in the middle of an edit are open, and the exit is answered "是".
TEST_F(Closing, TheMainWindowEndsTheProgramOverOpenForms) {
    const QString folder = fees.book.folder();
    ASSERT_TRUE(QDir(folder).mkpath(u"sysbak"_s));
    const qint64 classesBefore = fees.number(u"SELECT count(*) FROM ChildType"_s);
    fees.app().conn.close();  // the program takes the file's lock itself
    const QString cwd = QDir::currentPath();

    std::vector<QString> opened;
    std::vector<QString> messages;
    bool asked = false;
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* exit = qobject_cast<ShutdownForm*>(modal)) {
            asked = true;
            QTest::mouseClick(exit->yes, Qt::LeftButton);
            return;
        }
        // Nothing else may ask anything on the way out; a message would hold the test up.
        const QStringList texts = [modal] {
            QStringList t;
            for (const QLabel* l : modal->findChildren<QLabel*>()) t << l->text();
            return t;
        }();
        messages.push_back(modal->windowTitle() + u": "_s + texts.join(u' '));
        modal->close();
    });
    QTimer stuck;  // goes with the test, so that it cannot fire in a later one
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not end";
        QCoreApplication::exit(1);
    });
    stuck.start(60000);

    const int code = runTamsel(*qApp, folder, [&](AppContext& app, MainWindow& window) {
        answering.start();
        QTimer::singleShot(0, &window, [&] {
            auto [ledger, receipt] = listAndEditor<ChargeListForm, ChargeForm>(app, window, u"chargelist"_s,
                                                                               &ChargeListForm::editButton);
            if (ledger && receipt && receipt->editMode()) opened.push_back(u"ledger and receipt"_s);
            auto [arrears, collection] =
                listAndEditor<OweListForm, OweReturnForm>(app, window, u"owelist"_s, &OweListForm::collect);
            if (arrears && collection) opened.push_back(u"arrears and collection"_s);
            auto [journal, record] = listAndEditor<ExpendListForm, ExpendForm>(app, window, u"expendlist"_s,
                                                                               &ExpendListForm::editButton);
            if (journal && record && record->editMode()) opened.push_back(u"journal and record"_s);
            app.screens->open(u"childtype"_s);
            if (QPointer<ChildTypeForm> classes = openOn<ChildTypeForm>(window)) {
                QTest::mouseClick(classes->edit, Qt::LeftButton);
                QTest::mouseClick(classes->add, Qt::LeftButton);
                opened.push_back(u"classes being edited"_s);
            }
            // One list goes before the editor it opened; the rest stay for the main window to take along.
            if (ledger) ledger->close();
            if (record) record->close();
            window.close();
        });
    });
    QDir::setCurrent(cwd);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(opened, (std::vector<QString>{u"ledger and receipt"_s, u"arrears and collection"_s,
                                            u"journal and record"_s, u"classes being edited"_s}));
    EXPECT_TRUE(asked) << "closing the main window asks first";
    EXPECT_EQ(messages, std::vector<QString>{});
    // The exit's backup was written, and the class being added when the window closed was not.
    EXPECT_EQ(QDir(folder + u"/sysbak"_s).entryList({u"*.zip"_s}, QDir::Files).size(), 1);
    ASSERT_TRUE(fees.app().conn.open(fees.book.databasePath()).ok());
    EXPECT_EQ(fees.number(u"SELECT count(*) FROM ChildType"_s), classesBefore);
}

}  // namespace

namespace {

// A whole start on a folder: every message it shows is noted and closed, since it would hold the start up,
// and a program that does not end fails the test.
class WatchedStart {
  public:
    WatchedStart() {
        answering_.setInterval(20);
        QObject::connect(&answering_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            QStringList t;
            for (const QLabel* l : modal->findChildren<QLabel*>()) t << l->text();
            messages.push_back(modal->windowTitle() + u": "_s + t.join(u' '));
            modal->close();
        });
        answering_.start();
        stuck_.setSingleShot(true);
        QObject::connect(&stuck_, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program did not end";
            QCoreApplication::exit(1);
        });
        stuck_.start(60000);
    }
    std::vector<QString> messages;

  private:
    QTimer answering_, stuck_;
};

// A program folder carried to another place: its exits back up into its own sysbak, never into the one of
// the folder it was copied from, and its start clears what a backup killed half-way left beside the book.
TEST_F(Closing, ACopiedProgramFolderKeepsItsBackupsToItself) {
    const QString original = fees.book.folder();
    ASSERT_TRUE(QDir(original).mkpath(u"sysbak"_s));
    fees.book.sql(u"UPDATE Setting SET SettingValue='否' WHERE SettingId='ShutDownType'"_s);
    fees.book.sql(u"UPDATE Setting SET SettingValue='.T.' WHERE SettingId='AutoBackup'"_s);
    fees.app().conn.close();
    QTemporaryDir copyDir;
    const QString copy = copyDir.path();
    for (const QString& name : {u"Data.sdb"_s, u"Model"_s, u"ReportList"_s})
        ASSERT_TRUE(QFile::copy(QDir(original).filePath(name), QDir(copy).filePath(name)));
    ASSERT_TRUE(QDir(copy).mkpath(u"sysbak"_s));
    const QStringList leftovers = {copy + u"/Data.sdb.work-Kq81Zx/pages.sdb"_s,
                                   copy + u"/Data.sdb.restore"_s};
    for (const QString& path : leftovers) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(QFile::copy(QDir(original).filePath(u"Data.sdb"_s), path));
    }

    WatchedStart start;
    const QString cwd = QDir::currentPath();
    bool cleared = false;
    const int code = runTamsel(*qApp, copy, [&](AppContext&, MainWindow& window) {
        cleared = std::none_of(leftovers.begin(), leftovers.end(),
                               [](const QString& p) { return QFileInfo::exists(p); }) &&
                  !QFileInfo::exists(copy + u"/Data.sdb.work-Kq81Zx"_s);
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    });
    QDir::setCurrent(cwd);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(start.messages, std::vector<QString>{});
    EXPECT_TRUE(cleared) << "the start clears the working files";
    EXPECT_EQ(QDir(copy + u"/sysbak"_s).entryList({u"*.zip"_s}, QDir::Files).size(), 1);
    EXPECT_EQ(QDir(original + u"/sysbak"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

// A book that has the cash journal but not the leaving records: the start tells the missing table and
// reaches the main window, and the book stays without it.
TEST(Start, ABookWithTheJournalButWithoutLeavingRecordsReachesTheMainWindow) {
    test::Book book;
    {
        Connection older;
        ASSERT_TRUE(older.open(book.databasePath()).ok());
        for (const QString& sql :
             {u"DROP TABLE Leave"_s,
              u"INSERT OR REPLACE INTO Setting (SettingId, SettingValue) VALUES ('ShutDownType', '否')"_s,
              u"INSERT OR REPLACE INTO Setting (SettingId, SettingValue) VALUES ('AutoBackup', '.F.')"_s})
            ASSERT_TRUE(older.execute(sql).ok()) << sql.toStdString();
    }
    WatchedStart start;
    const QString cwd = QDir::currentPath();
    bool shown = false;
    const int code = runTamsel(*qApp, book.folder(), [&](AppContext&, MainWindow& window) {
        shown = window.isVisible();
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    });
    QDir::setCurrent(cwd);

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown);
    ASSERT_EQ(start.messages.size(), 1u);
    EXPECT_TRUE(start.messages[0].startsWith(u"发生错误:"_s)) << start.messages[0].toStdString();
    EXPECT_TRUE(start.messages[0].endsWith(u" 读取数据发生错误！错误信息为：\nno such table: Leave"_s))
        << start.messages[0].toStdString();
    Connection after;
    ASSERT_TRUE(after.open(book.databasePath()).ok());
    auto leave = after.query(u"SELECT 1 FROM sqlite_master WHERE name = 'Leave'"_s);
    ASSERT_TRUE(leave.ok());
    EXPECT_TRUE(leave->empty());
}

}  // namespace
