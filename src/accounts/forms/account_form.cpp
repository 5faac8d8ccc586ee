/*
 * Lists the accounts beside a tree of their types and opens, edits or deletes the current one. The
 * constructor builds and connects the controls but reads nothing; init opens the books, fills the
 * account table and only then draws the tree and hands the table to the grid. A click on a type
 * narrows the grid through the field reader given to setFields. Rows are addressed by their slot
 * in app_.account, which is not their position in the view, so onDelete converts between the two.
 * The edit form gets the grid itself and reloads it after a save.
 */
#include "accounts/forms/account_form.h"

#include "accounts/controls/base_buttons.h"
#include "accounts/controls/cnt_account.h"
#include "accounts/controls/db_header.h"
#include "accounts/controls/tree_view.h"
#include "accounts/controls/xp_grid.h"
#include "accounts/forms/account_types.h"
#include "accounts/forms/wizard_form.h"
#include "accounts/forms/workspace_look.h"
#include "accounts/rules/account_books.h"
#include "accounts/rules/account_save.h"
#include "framework/shapes.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

AccountForm* openAccountList(QWidget* host) {
    if (!host) return nullptr;
    // Only visible direct children count, so a list that was closed but not yet destroyed does not
    // stop a new one from opening.
    for (AccountForm* list : host->findChildren<AccountForm*>(Qt::FindDirectChildrenOnly))
        if (list->isVisible()) return list;
    return nullptr;
}

AccountForm::AccountForm(AppContext& app, QWidget* parent, const QVariantList&)
    : controls::XpForm(app, parent) {
    setWindowTitle(u"帐户资料"_s);
    new controls::FormThems(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(10);
    auto* band = new TitleBand(u"account1"_s, u"帐户资料"_s, this);
    band->setSubtitle(u"点左边的类别只看该类别下的帐户；双击帐户可以修改。"_s);
    root->addWidget(band);

    auto* split = new QSplitter(this);
    tree = new controls::TreeView(split);
    tree->setObjectName(u"Tree"_s);
    tree->fieldid = u"AccountTypeId"_s;
    tree->fieldtable = [this] { return accountTypeRows(app_); };
    // The overlay lies over the grid inside a box of their own, out of the splitter's panes.
    auto* gridBox = new QWidget(split);
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid = new controls::XpGrid(app_, gridBox);
    gridLayout->addWidget(grid);
    grid->setObjectName(u"Grid"_s);
    grid->autosort = false;
    grid->autosavesetting = false;
    grid->headerBackground = tintFirstHeader;
    grid->setColumns<Account>({
        {u"帐户"_s, 180, &Account::accountName, Column<Account>::ReadOnly},
        {u"余额"_s, 110, &Account::accountMoney, Column<Account>::ReadOnly, u"99999999.99"_s},
        {u"所有人"_s, 110, &Account::accountHuman, Column<Account>::ReadOnly},
        {u"备注"_s, 160, &Account::accountMemo, Column<Account>::ReadOnly},
    });
    // Answers the two names used on this form: the account's own type id, and for any other name
    // the code of that type. An account whose type is not found gives an empty text, so it shows
    // under the root but under no type.
    grid->setFields([this](int slot, const QString& field) {
        const Account& a = app_.account.atSlot(size_t(slot));
        if (field == u"AccountTypeId"_s) return a.accountTypeId.trimmed();
        const AccountType* t = app_.accountType.find(a.accountTypeId.trimmed());
        return t ? t->accountTypeKey.trimmed() : QString();
    });
    // Both panes already have the splitter as parent; adding them in this order makes the tree
    // index 0 and the grid box index 1, which the stretch factor and sizes below depend on.
    split->addWidget(tree);
    split->addWidget(gridBox);
    dbHeader = new controls::DbHeader(app_, gridBox);
    dbHeader->setObjectName(u"Db_header"_s);
    dbHeader->setThemes(false);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 620});
    root->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    add = new controls::Add(this);
    add->setObjectName(u"Add"_s);
    edit = new controls::Edit(this);
    edit->setObjectName(u"Edit"_s);
    deleteButton = new controls::Delete(this);
    deleteButton->setObjectName(u"Delete"_s);
    exit = new controls::Exit(this);
    exit->setObjectName(u"Exit"_s);
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(deleteButton);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &AccountForm::onAdd);
    connect(edit, &QPushButton::clicked, this, &AccountForm::onEdit);
    connect(deleteButton, &QPushButton::clicked, this, &AccountForm::onDelete);
    // Activating a row goes through the button, so it does nothing while the button is disabled.
    connect(grid, &controls::XpGrid::activatedRow, this, [this] { edit->click(); });
    // A type shows its own accounts and those of its sub-types.
    connect(tree, &controls::TreeView::nodeClick, this, [this](const QString& key) {
        const QString code = key.mid(1);
        if (code.isEmpty()) {
            grid->changefilter({});
        } else {
            grid->changefilter(
                [code](const controls::RowFields& row) { return row(u"AccountTypeKey"_s).startsWith(code); });
        }
    });
    resize(860, 540);
}

bool AccountForm::init() {
    // One list at a time: it reads the accounts again as it opens, which a second one would pull away
    // from under the first one's grid.
    if (AccountForm* other = openAccountList(parentWidget()); other && other != this) {
        other->raise();
        other->activateWindow();
        return false;
    }
    showWait(app_);
    // Takes the wait notice away on each way out from here, including the error returns.
    const auto done = qScopeGuard([this] { clearwait(app_); });
    if (auto r = openAccountBooks(app_); !r) {
        dataErr(app_, r.error());
        return false;
    }
    if (auto r = app_.account.fill(); !r) {
        dataErr(app_, r.error());
        return false;
    }
    tree->redraw();
    // redraw expands only the root, so the deeper levels are opened here, after the nodes exist.
    tree->tree()->expandAll();
    grid->setTable(app_.account);
    grid->goFirst();
    dbHeader->mergecols(grid);
    return true;
}

void AccountForm::showEvent(QShowEvent* event) {
    // The timer fires once control is back in the event loop. dbHeader is its context object, so
    // the call is dropped if the header is destroyed first.
    controls::XpForm::showEvent(event);
    // Once the last column has taken the width left to it.
    QTimer::singleShot(0, dbHeader, &controls::DbHeader::redraw);
}

QString AccountForm::currentAccountId() const {
    const int slot = grid->currentSlot();
    // A negative slot means no current row, and a slot may belong to a record that is no longer
    // alive; both give an empty id, which onEdit and onDelete take as nothing to do.
    if (slot < 0 || !app_.account.aliveAt(size_t(slot))) return {};
    return app_.account.atSlot(size_t(slot)).accountId;
}

void AccountForm::onAdd() {
    // The arguments go by position: the grid first, then the id. Leaving out the id makes the edit
    // form add.
    if (app_.screens) app_.screens->open(u"accountedit"_s, {QVariant::fromValue<QObject*>(grid)});
}

void AccountForm::onEdit() {
    const QString id = currentAccountId();
    if (id.isEmpty()) return;
    grid->setFocus();
    if (app_.screens) app_.screens->open(u"accountedit"_s, {QVariant::fromValue<QObject*>(grid), id});
}

void AccountForm::onDelete() {
    const QString id = currentAccountId();
    if (id.isEmpty()) return;
    // The view position is taken before the deletion, while the row can still be found in the
    // view.
    const int row = grid->viewRowOf(grid->currentSlot());
    const AccountOutcome out = deleteAccount(app_, id);
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        return;
    }
    if (out.failed) {
        // The grid is reloaded before the error shows, so it matches the table again while the
        // message is up.
        grid->reload();
        dataErr(app_, *out.failed);
        return;
    }
    if (WizardForm* wizard = openWizard(app_)) wizard->ondeleteaccount(id);
    grid->reload();
    // Selects the row above the deleted one: deleting row 3 of rows 0 to 4 leaves four, and
    // clamping 2 to 0..3 gives row 2. Deleting row 0 gives -1, clamped to 0. An empty view is
    // skipped because the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (grid->shownCount() > 0)
        grid->setCurrentSlot(grid->slotAt(std::clamp(row - 1, 0, grid->shownCount() - 1)));
    grid->setFocus();
}

}  // namespace tamsel
