/*
 * Drives the account screens through their own widgets, by clicks, key presses and typed text, and
 * compares what the widgets show with the in-memory account table and the rows in the database.
 * The fixture opens a book, registers the screens on a main window and shows it; a test then opens
 * the overview or the account list and finds further forms as children of that window. Modal
 * editors are worked from a timer started before the press that opens them. A message box that a
 * step should raise is announced to the book beforehand, and teardown checks that the announced
 * ones appeared.
 */
#include "accounts/controls/base_buttons.h"
#include "accounts/controls/cnt_account.h"
#include "accounts/controls/controls.h"
#include "accounts/controls/date_pickers.h"
#include "accounts/controls/tree_box.h"
#include "accounts/controls/tree_view.h"
#include "accounts/controls/xp_grid.h"
#include "accounts/forms/account_edit_form.h"
#include "accounts/forms/account_form.h"
#include "accounts/forms/choice_box.h"
#include "accounts/forms/money_edit_form.h"
#include "accounts/forms/wizard_form.h"
#include "admin/forms/screen.h"
#include "app/screen_table.h"
#include "framework/screen_registry.h"
#include "support/fixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// The parse result is dereferenced unchecked, so pass only literals that Money::parse accepts.
Money money(const char16_t* text) {
    return *Money::parse(QString::fromUtf16(text));
}

// Finds a form by its type among the direct children of the owner, so one nested deeper is not
// seen. Hidden forms are passed over, which keeps a form that was closed but still exists from
// being taken for the open one. Returns null when none is visible.
template <class Form>
Form* openForm(QWidget& owner) {
    for (Form* f : owner.findChildren<Form*>(Qt::FindDirectChildrenOnly))
        if (f->isVisible()) return f;
    return nullptr;
}

// The program's own screens on a main window, as the office works them.
class AccountScreens : public ::testing::Test {
  protected:
    // The book is opened before anything uses its context. The window has to be shown as well: a
    // child of a hidden window reports isVisible() as false, and openForm would then find nothing.
    void SetUp() override {
        book.open();
        app().userId = 0;
        window.setCentralWidget(new QWidget);
        window.resize(1366, 768);
        registerScreens(registry);
        app().screens = &registry;
        window.show();
    }
    void TearDown() override { EXPECT_TRUE(book.messages.allShown()); }
    AppContext& app() { return book.app(); }

    // Opening goes through the registry by name, and openWizard then looks up the overview that is
    // up. It yields null when there is none, so callers assert on the result.
    WizardForm* openOverview() {
        EXPECT_TRUE(registry.open(u"wizard"_s));
        return openWizard(app());
    }
    // Runs the step while the modal editor that the press opens is up.
    void whileEditorOpen(const std::function<void()>& press,
                         const std::function<void(AccountEditForm&)>& work) {
        bool ran = false;
        // The timer is started before press() because press() does not return until the modal
        // editor closes. The zero timeout fires inside the editor's own event loop, when
        // activeModalWidget() already names it.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<AccountEditForm*>(QApplication::activeModalWidget());
            // A fatal assertion leaves only this lambda. The flag then stays false, so the check
            // after press() fails too.
            ASSERT_TRUE(editor);
            ran = true;
            work(*editor);
            // Work that left the editor up would keep press() blocked for good; closing it here
            // ends the modal loop.
            if (editor->isVisible()) editor->close();
        });
        press();
        EXPECT_TRUE(ran);
    }
    // Asks the database rather than app().account, so it shows what was really written. The column
    // holds an integer with ten thousand to the unit: 3000000 reads as 300.00.
    Money stored(const QString& accountId) {
        auto rows = app().conn.query(u"SELECT AccountMoney FROM Account WHERE AccountId=?"_s, {accountId});
        EXPECT_TRUE(rows.ok() && !rows->empty());
        return Money::fromRaw(std::get<qint64>(rows->rows.at(0).at(0)));
    }
    // Sums the signed entries of one account. Money going out counts as negative: 200 in and 50.50
    // out give 149.50. COALESCE turns the NULL sum of an account without entries into 0, which
    // keeps the std::get below valid.
    Money entriesOf(const QString& accountId) {
        auto rows = app().conn.query(
            u"SELECT COALESCE(SUM(CapitalMoney), 0) FROM Capital WHERE AccountId=?"_s, {accountId});
        EXPECT_TRUE(rows.ok());
        return Money::fromRaw(std::get<qint64>(rows->rows.at(0).at(0)));
    }

    // Declaration order matters: the registry is built from the book's context and the window, so
    // it comes last. Destruction runs backwards, so the window and its forms go while the book
    // still exists.
    test::Book book;
    QMainWindow window;
    ScreenRegistry registry{book.app(), &window};
};

TEST_F(AccountScreens, TheTitleEntryOpensTheOverviewOverTheMainScreen) {
    auto* screen = new Screen(app(), &window);
    // The main window owns its central widget and deletes the plain one from SetUp when this
    // replaces it.
    window.setCentralWidget(screen);
    screen->dispatch(u"帐户管理"_s);
    WizardForm* wizard = openWizard(app());
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->parentWidget(), &window);
    EXPECT_FALSE(wizard->isWindow());
    // Both widgets are children of the main window, so their geometries share one coordinate
    // system and can be compared directly.
    EXPECT_EQ(wizard->geometry(), screen->geometry());
    // Its journal prints and exports under its own title, not the main window's caption.
    EXPECT_EQ(wizard->xpgrid1->caption, u"收支流水"_s);
    // Each button says what it opens.
    EXPECT_EQ(wizard->command1->accessibleName(), u"帐户资料(A)"_s);
    EXPECT_EQ(wizard->command3->accessibleName(), u"帐户资料"_s);
    EXPECT_EQ(wizard->command2->accessibleName(), u"收支(M)"_s);
    // A second opening brings the same overview forward.
    screen->dispatch(u"帐户管理"_s);
    // findChildren searches at any depth here, so a second copy nested elsewhere would be counted
    // as well.
    EXPECT_EQ(window.findChildren<WizardForm*>().size(), 1);
    wizard->exit->click();
    // Lets pending events run, so that the closing is complete before the overview is looked up
    // again.
    QApplication::processEvents();
    EXPECT_FALSE(openWizard(app()));
}

// Follows one account from 1000.00 through an entry of 200 in and one of 50.50 out to 1149.50, and
// checks the tile, the journal and the database along the way. A second account with no entries
// serves as the control: its balance stays at 500 and it can be deleted.
TEST_F(AccountScreens, ABalanceIsItsOpeningBalanceAndItsEntriesAfterARunThroughTheScreens) {
    WizardForm* wizard = openOverview();
    ASSERT_TRUE(wizard);
    wizard->command1->click();
    AccountForm* list = openForm<AccountForm>(window);
    ASSERT_TRUE(list);

    whileEditorOpen([&] { list->add->click(); },
                    [&](AccountEditForm& editor) {
                        // Refusals put the focus on the field to mend.
                        editor.accountName->setText(u"现金柜"_s);
                        book.messages.expect(u"请选择所属类别！"_s);
                        editor.saveaddButton->click();
                        // focusWidget() gives the focus child within the editor, so the check does
                        // not depend on the window being active on the desktop.
                        EXPECT_EQ(editor.focusWidget(), editor.accountTypeId->textBox());
                        editor.accountTypeId->setValue(u"4"_s);
                        editor.accountName->clear();
                        book.messages.expect(u"请输帐户名称！"_s);
                        editor.saveaddButton->click();
                        EXPECT_EQ(editor.focusWidget(), editor.accountName);
                        editor.accountName->setText(u"现金柜"_s);
                        // A thousand written in characters instead of digits must be refused as
                        // not a number.
                        editor.accountMoney->setText(u"一千"_s);
                        book.messages.expect(u"当前余额应是数字"_s);
                        editor.saveaddButton->click();
                        EXPECT_EQ(editor.focusWidget(), editor.accountMoney);

                        editor.accountHuman->setCurrentText(u"王老师"_s);
                        editor.accountMoney->setText(u"1000.00"_s);
                        editor.saveaddButton->click();
                        // "保存添加" stays for the next account, of the same type, at no balance of its own.
                        EXPECT_TRUE(editor.isVisible());
                        EXPECT_TRUE(editor.adding());
                        EXPECT_TRUE(editor.accountName->text().isEmpty());
                        EXPECT_EQ(editor.accountMoney->text(), u"0.00"_s);
                        EXPECT_TRUE(editor.accountMoney->isEnabled());
                        EXPECT_EQ(editor.accountTypeId->value(), u"4"_s);
                        // The name typed for the first account is now offered as the first choice
                        // for the next one.
                        EXPECT_EQ(editor.accountHuman->findText(u"王老师"_s), 0);
                        editor.accountName->setText(u"工商银行"_s);
                        editor.accountMoney->setText(u"500"_s);
                        editor.saveButton->click();
                        EXPECT_FALSE(editor.isVisible());
                    });
    // Exactly two: the three refused attempts must have added nothing.
    ASSERT_EQ(app().account.count(), 2);
    EXPECT_EQ(list->grid->shownCount(), 2);
    QString cash, bank;
    // The ids are made on saving, so they are looked up by name. The conditional picks which
    // string to assign; whatever is not the cash box lands in bank, which works because only two
    // accounts exist.
    for (const Account& a : app().account) (a.accountName == u"现金柜"_s ? cash : bank) = a.accountId;

    // The tiles show their balances from the start, in the group of their top-level type.
    const auto tiles = wizard->tilesOf(u"财务管理"_s);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->accountname(), u"现金柜"_s);
    EXPECT_EQ(tiles[0]->accountmoney(), u"1000.00"_s);
    EXPECT_EQ(tiles[1]->accountmoney(), u"500.00"_s);
    EXPECT_TRUE(tiles[0]->isVisibleTo(wizard));
    // Under the pointer a tile, named by its account's id, shows a white card with a blue border.
    EXPECT_EQ(tiles[0]->objectName(), cash);
    // Column 0 at half height lies on the tile's left edge. It is sampled before the hover as the
    // reference for the check after leaving.
    const QColor atRest = tiles[0]->grab().toImage().pixelColor(0, tiles[0]->height() / 2);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event is sent straight to the tile, so the real pointer need not move. The border is
    // then read at the left edge and the card two pixels below the top, inside the border.
    QApplication::sendEvent(tiles[0], &enter);
    const QImage hovered = tiles[0]->grab().toImage();
    EXPECT_EQ(hovered.pixelColor(0, hovered.height() / 2), QColor(0x24, 0x58, 0xB3));
    EXPECT_EQ(hovered.pixelColor(hovered.width() / 2, 2), QColor(Qt::white));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tiles[0], &leave);
    EXPECT_EQ(tiles[0]->grab().toImage().pixelColor(0, tiles[0]->height() / 2), atRest);

    wizard->command2->click();
    MoneyEditForm* entry = openForm<MoneyEditForm>(window);
    ASSERT_TRUE(entry);
    // The expected date is a constant, so the form's default must not come from the machine's
    // clock.
    EXPECT_EQ(entry->date->value(), QDate(2026, 12, 29));
    EXPECT_EQ(entry->money->text(), u"0.00"_s);
    ASSERT_TRUE(entry->accountId->setValue(cash));
    // Indented in the list, not in the closed box.
    EXPECT_EQ(entry->accountId->shownText(), u"现金柜"_s);
    // Entries of type 2 raise the balance and those of type 4, used further down, lower it.
    ASSERT_TRUE(entry->capitalTypeId->setValue(u"2"_s));
    entry->xpcombobox3->setCurrentText(u"李会计"_s);
    entry->money->setFocus();
    QTest::keyClick(entry->money, Qt::Key_Return);
    // Return in the amount box moves on to the type box instead of saving.
    EXPECT_EQ(entry->focusWidget(), entry->capitalTypeId);
    // The amount is still the initial 0.00, which is not enough to save.
    book.messages.expect(u"金额必须大于0！"_s);
    entry->saveadd1->click();
    EXPECT_EQ(entry->focusWidget(), entry->money);
    entry->money->setText(u"200"_s);
    entry->xptextbox2->setText(u"家长捐赠"_s);
    entry->saveadd1->click();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->money->text(), u"0.00"_s);
    EXPECT_EQ(entry->accountId->value(), cash);
    // The tile and the journal follow the saved entry at once, without the overview being
    // reopened: 1000 + 200 = 1200.
    EXPECT_EQ(wizard->tile(cash)->accountmoney(), u"1200.00"_s);
    EXPECT_EQ(wizard->xpgrid1->shownCount(), 1);

    // A heading is no account.
    entry->accountId->setCurrentIndex(0);
    // With a valid amount in place, the refusal can only concern the account.
    entry->money->setText(u"10"_s);
    book.messages.expect(u"请选择收支帐户！"_s);
    entry->saveadd1->click();
    EXPECT_EQ(entry->focusWidget(), entry->accountId);
    ASSERT_TRUE(entry->accountId->setValue(cash));
    entry->money->setText(u"50.50"_s);
    ASSERT_TRUE(entry->capitalTypeId->setValue(u"4"_s));
    entry->save1->click();
    EXPECT_FALSE(entry->isVisible());

    EXPECT_EQ(wizard->tile(cash)->accountmoney(), u"1149.50"_s);
    EXPECT_EQ(wizard->xpgrid1->shownCount(), 2);
    // The later entry stands in row 0. Column 4 shows its amount as 50.50 without a sign, though
    // it lowers the balance.
    EXPECT_EQ(wizard->xpgrid1->valueAt(0, 4), Value(money(u"50.50")));
    EXPECT_EQ(stored(cash), money(u"1149.50"));
    // The rule the screens must keep: the stored balance equals the opening balance plus the sum
    // of the entries, here 1000 + 149.50.
    EXPECT_EQ(stored(cash), money(u"1000") + entriesOf(cash));
    EXPECT_EQ(stored(bank), money(u"500"));

    // An account with entries stays, tile and all; one without goes from the list and the overview.
    list->grid->setCurrentSlot(app().account.slotOfKey(cash));
    book.messages.expect(u"此收支项目已经使用，不能删除！"_s);
    list->deleteButton->click();
    EXPECT_TRUE(wizard->tile(cash));
    list->grid->setCurrentSlot(app().account.slotOfKey(bank));
    list->deleteButton->click();
    EXPECT_FALSE(wizard->tile(bank));
    EXPECT_EQ(list->grid->shownCount(), 1);
    // With the current row deleted, the selection falls to the remaining account.
    EXPECT_EQ(list->currentAccountId(), cash);
}

// Covers changing an account's type, narrowing the list by type, and the list working without an
// overview. The rows go in by SQL before the overview opens, so that it builds tiles for them.
TEST_F(AccountScreens, AChangedAccountMovesItsTileAndKeepsItsBalance) {
    book.sql(u"INSERT INTO AccountType VALUES ('6', '0009', '其它')"_s);
    book.sql(u"INSERT INTO Account VALUES ('_A', '', '', 3000000, '保险柜', '', '4')"_s);
    book.sql(u"INSERT INTO Account VALUES ('_B', '', '', 0, '杂项', '', '6')"_s);
    WizardForm* wizard = openOverview();
    ASSERT_TRUE(wizard);
    // A tile outside the three groups stays hidden.
    EXPECT_FALSE(wizard->tile(u"_B"_s)->isVisibleTo(wizard));
    EXPECT_EQ(wizard->tile(u"_A"_s)->accountmoney(), u"300.00"_s);
    book.messages.expect(u"_A"_s);
    // Emitting a signal is a plain call, and directly connected slots finish before it returns, so
    // the message can be checked on the next line. The overview answers with the account's id and
    // no icon.
    emit wizard->tile(u"_A"_s)->accountClick(u"_A"_s);
    EXPECT_EQ(book.messages.shown.back().icon, MessageIcon::None);

    ASSERT_TRUE(registry.open(u"account"_s));
    AccountForm* list = openForm<AccountForm>(window);
    // A type narrows the list to its accounts and those of its sub-types.
    list->tree->clickNode(u"_0002"_s);
    EXPECT_EQ(list->grid->shownCount(), 1);
    // A node's key is an underscore followed by the type's code, so this is the type inserted
    // above. The bare underscore further down is the root and brings back both accounts.
    list->tree->clickNode(u"_0009"_s);
    EXPECT_EQ(list->grid->shownCount(), 1);
    EXPECT_EQ(list->currentAccountId(), u"_B"_s);
    list->tree->clickNode(u"_"_s);
    EXPECT_EQ(list->grid->shownCount(), 2);

    // The grid is told a slot of the account table, not a row on screen, so the choice holds
    // whatever the order shown.
    list->grid->setCurrentSlot(app().account.slotOfKey(u"_A"_s));
    whileEditorOpen([&] { list->edit->click(); },
                    [&](AccountEditForm& editor) {
                        EXPECT_FALSE(editor.adding());
                        EXPECT_EQ(editor.accountName->text(), u"保险柜"_s);
                        EXPECT_EQ(editor.accountMoney->text(), u"300.00"_s);
                        EXPECT_FALSE(editor.accountMoney->isEnabled());
                        EXPECT_EQ(editor.accountTypeId->value(), u"4"_s);
                        // Type 4 belongs to the finance group and type 1 to another, so saving has
                        // to move the tile between them.
                        editor.accountTypeId->setValue(u"1"_s);
                        editor.accountMoney->setText(u"9"_s);  // never written on a change
                        editor.saveButton->click();
                    });
    EXPECT_EQ(stored(u"_A"_s), money(u"300"));
    ASSERT_EQ(wizard->tilesOf(u"园务管理"_s).size(), 1u);
    EXPECT_TRUE(wizard->tilesOf(u"财务管理"_s).empty());

    // An editor for an account that is not there does not open.
    book.messages.expect(u"数据错误"_s);
    // The editor is opened with the calling grid and an account id. An unknown id raises the
    // message and makes open() return false, so no modal loop starts.
    EXPECT_FALSE(registry.open(u"accountedit"_s, {QVariant::fromValue<QObject*>(list->grid), u"_Z"_s}));

    // Without an overview, what the screens tell is dropped.
    wizard->exit->click();
    QApplication::processEvents();
    list->grid->setCurrentSlot(app().account.slotOfKey(u"_B"_s));
    list->deleteButton->click();
    EXPECT_FALSE(app().account.contains(u"_B"_s));
}

// The pixels of a box that stand well apart from its commonest colour, its background: the text painted.
int inkOf(QWidget* box) {
    // Counts text pixels without knowing the theme's colours. The box must have a size, since an
    // image without pixels has no commonest colour, and the background must cover more pixels than
    // the text.
    const QImage image = box->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    const QColor back(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The differences of the three channels are added up. On white, a pixel of (200, 200,
            // 200) differs by 165 and counts, while a faint one of (220, 220, 220) differs by 105
            // and does not.
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                    std::abs(c.blue() - back.blue()) >
                150)
                ++ink;
        }
    return ink;
}

TEST_F(AccountScreens, TheListAndTheEditorShowABalanceAsItStandsAfterAnEntry) {
    book.sql(u"INSERT INTO Account VALUES ('_A', '', '', 31002500, '保险柜', '', '4')"_s);
    WizardForm* wizard = openOverview();
    ASSERT_TRUE(wizard);
    wizard->command1->click();
    AccountForm* list = openForm<AccountForm>(window);
    ASSERT_TRUE(list);
    // The slot is turned into a view row once and used again after the entry; with a single
    // account the row cannot shift.
    const int row = list->grid->viewRowOf(app().account.slotOfKey(u"_A"_s));
    const QModelIndex balance = list->grid->model()->index(row, 1);
    EXPECT_EQ(balance.data().toString(), u"3100.25"_s);

    // The list, left open, is told of the entry as the tile is, and shows it without a click.
    QSignalSpy reset(list->grid->model(), &QAbstractItemModel::modelReset);
    // The list may refresh by a model reset or by dataChanged, so both are watched and either will
    // do.
    QSignalSpy changed(list->grid->model(), &QAbstractItemModel::dataChanged);
    wizard->command2->click();
    MoneyEditForm* entry = openForm<MoneyEditForm>(window);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->accountId->setValue(u"_A"_s));
    ASSERT_TRUE(entry->capitalTypeId->setValue(u"2"_s));
    entry->money->setText(u"100"_s);
    entry->save1->click();
    EXPECT_EQ(wizard->tile(u"_A"_s)->accountmoney(), u"3200.25"_s);
    // Reading the model alone could pass on live data while the view on screen stays stale; a
    // signal shows that the view was told to repaint.
    EXPECT_GT(reset.count() + changed.count(), 0);
    // A new index is taken because a model reset invalidates the one fetched earlier.
    EXPECT_EQ(list->grid->model()->index(row, 1).data().toString(), u"3200.25"_s);

    // The editor's balance box, disabled on a change, shows the balance it holds.
    list->grid->setCurrentSlot(app().account.slotOfKey(u"_A"_s));
    whileEditorOpen([&] { list->edit->click(); },
                    [&](AccountEditForm& editor) {
                        ASSERT_FALSE(editor.accountMoney->isEnabled());
                        EXPECT_EQ(editor.accountMoney->text(), u"3200.25"_s);
                        // The same box is measured with and without its text, so frame and
                        // background count alike in both. The margin of 30 pixels keeps stray
                        // differences from passing as text.
                        const int withText = inkOf(editor.accountMoney);
                        const QString held = editor.accountMoney->text();
                        editor.accountMoney->clear();
                        const int empty = inkOf(editor.accountMoney);
                        editor.accountMoney->setText(held);
                        EXPECT_GT(withText, empty + 30) << "the text is painted in the box's background";
                    });
}

TEST_F(AccountScreens, AFailedSaveOrDeleteLeavesTheListAndTheTilesAsTheyWere) {
    // Inserted before the triggers exist; afterwards this row would be refused too.
    book.sql(u"INSERT INTO Account VALUES ('_A', '', '', 0, '保险柜', '', '4')"_s);
    WizardForm* wizard = openOverview();
    ASSERT_TRUE(registry.open(u"account"_s));
    AccountForm* list = openForm<AccountForm>(window);
    // Makes one trigger for inserts and one for deletes. RAISE(ABORT) fails the statement and
    // undoes its changes, so the screens meet a genuine database error carrying this text.
    for (const char16_t* op : {u"INSERT", u"DELETE"})
        book.sql(u"CREATE TRIGGER break_"_s + QString::fromUtf16(op) + u" BEFORE "_s +
                 QString::fromUtf16(op) + u" ON Account BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s);

    whileEditorOpen([&] { list->add->click(); },
                    [&](AccountEditForm& editor) {
                        editor.accountName->setText(u"工商银行"_s);
                        editor.accountTypeId->setValue(u"5"_s);
                        book.messages.expect(u"磁盘已满"_s);
                        editor.saveButton->click();
                        // Nothing half-made, and what was typed stays for another try.
                        EXPECT_TRUE(editor.isVisible());
                        EXPECT_EQ(editor.accountName->text(), u"工商银行"_s);
                        EXPECT_EQ(list->grid->shownCount(), 1);
                        // The in-memory table must not run ahead of the database: a failed insert
                        // leaves it at one account.
                        EXPECT_EQ(app().account.count(), 1);
                    });
    EXPECT_EQ(wizard->tilesOf(u"财务管理"_s).size(), 1u);

    book.messages.expect(u"磁盘已满"_s);
    // The list holds a single account, so the button acts on it without a selection being made
    // first.
    list->deleteButton->click();
    EXPECT_TRUE(app().account.contains(u"_A"_s));
    EXPECT_TRUE(wizard->tile(u"_A"_s));
    EXPECT_EQ(list->grid->shownCount(), 1);
}

TEST_F(AccountScreens, AnEmptyListEditsAndDeletesNothing) {
    ASSERT_TRUE(registry.open(u"account"_s));
    AccountForm* list = openForm<AccountForm>(window);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->grid->shownCount(), 0);
    list->edit->click();
    list->deleteButton->click();
    // With no current account both buttons do nothing at all: no message and no editor.
    EXPECT_TRUE(book.messages.shown.empty());
    EXPECT_FALSE(QApplication::activeModalWidget());
    // One list at a time.
    EXPECT_FALSE(registry.open(u"account"_s));
}

}  // namespace
