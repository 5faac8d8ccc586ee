/*
 * Builds the account overview and keeps it current while it is open. The constructor lays out one
 * band per account group and the journal grid; init then loads the books, registers the form in
 * app_.wizard and fills both. Other screens reach it through openWizard and report changes, which
 * update single tiles, while repos sorts tiles into bands by comparing group names. The
 * registration ends in done or in the destructor, so later reports find no overview. Inside a host
 * window, an event filter keeps the form over the central area.
 */
#include "accounts/forms/wizard_form.h"

#include "accounts/controls/cnt_account.h"
#include "accounts/controls/controls.h"
#include "accounts/controls/db_header.h"
#include "accounts/controls/xp_grid.h"
#include "accounts/forms/workspace_look.h"
#include "accounts/rules/account_books.h"
#include "framework/pictures.h"
#include "framework/shapes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Each group's picture on the left of its band.
QString bandPicture(int band) {
    // The index is not checked, so this array needs a picture for each name in accountGroups(), in
    // the same order; a further group without one would read past the end.
    static const QString pictures[] = {u"19"_s, u"24"_s, u"dskd"_s};
    return pictures[band];
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"sectionTitle"_s);
    return label;
}

}  // namespace

WizardForm* openWizard(AppContext& app) {
    // The cast gives null both when nothing is registered and when the registered object is of
    // another type, so callers test the result before use.
    return qobject_cast<WizardForm*>(app.wizard.data());
}

WizardForm::WizardForm(AppContext& app, QWidget* parent, const QVariantList&)
    : controls::XpForm(app, parent) {
    setWindowTitle(u"导航"_s);
    new controls::FormThems(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);
    auto* band = new TitleBand(u"account1"_s, u"帐户管理"_s, this);
    band->setSubtitle(u"各帐户的当前余额与收支流水；点帐户资料增删帐户，点收支记一笔收入或支出。"_s);
    root->addWidget(band);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(12);

    // The tiles, three bands one under the other, scrolling when they do not fit.
    auto* tilesCard = new XpShape(this);
    auto* tilesColumn = new QVBoxLayout(tilesCard);
    tilesColumn->setContentsMargins(14, 10, 14, 10);
    auto* tilesHead = new QHBoxLayout;
    tilesHead->addWidget(sectionTitle(u"帐户一览"_s, tilesCard));
    tilesHead->addStretch(1);
    command3 = new controls::XpCommand(u"帐户资料"_s, u"account1"_s, tilesCard);
    command3->setObjectName(u"Command3"_s);
    tilesHead->addWidget(command3);
    tilesColumn->addLayout(tilesHead);
    scroll_ = new QScrollArea(tilesCard);
    scroll_->setObjectName(u"Container1"_s);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inner_ = new QWidget;
    inner_->setObjectName(u"inner"_s);
    inner_->setAutoFillBackground(true);
    inner_->setBackgroundRole(QPalette::Base);
    auto* bandsColumn = new QVBoxLayout(inner_);
    bandsColumn->setContentsMargins(0, 20, 8, 10);
    bandsColumn->setSpacing(10);
    const QStringList& groups = accountGroups();
    // Each pass makes one band: picture and caption on the left, a column for tiles on the right.
    // Lines are drawn only between bands, so three groups get Line1 and Line2, while the pictures'
    // widgets count from Image1 to Image3.
    for (int i = 0; i < groups.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame(inner_);
            line->setObjectName(u"Line%1"_s.arg(i));
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(u"color: #D3E0F5;"_s);
            bandsColumn->addWidget(line);
        }
        auto* box = new QWidget(inner_);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        auto* label = new QWidget(box);
        label->setObjectName(u"Image%1"_s.arg(i + 1));
        label->setFixedWidth(104);
        auto* labelColumn = new QVBoxLayout(label);
        labelColumn->setContentsMargins(0, 0, 0, 0);
        labelColumn->setSpacing(4);
        auto* picture = new QLabel(label);
        picture->setPixmap(picturePixmap(bandPicture(i), 40));
        picture->setAlignment(Qt::AlignHCenter);
        labelColumn->addWidget(picture);
        auto* caption = new QLabel(groups[i], label);
        caption->setObjectName(u"sectionTitle"_s);
        caption->setAlignment(Qt::AlignHCenter);
        labelColumn->addWidget(caption);
        labelColumn->addStretch(1);
        row->addWidget(label, 0, Qt::AlignTop);
        auto* tiles = new QVBoxLayout;
        tiles->setSpacing(0);
        // The stretch stays last and pushes the tiles to the top; repos inserts from index 0,
        // which keeps them above it.
        tiles->addStretch(1);
        row->addLayout(tiles, 1);
        bandsColumn->addWidget(box);
        // The group name is the key by which repos matches tiles to this band, so it must equal
        // what accountGroup() returns for an account's type.
        bands_.push_back({groups[i], box, tiles});
    }
    bandsColumn->addStretch(1);
    scroll_->setWidget(inner_);
    tilesColumn->addWidget(scroll_, 1);
    middle->addWidget(tilesCard, 2);

    // The journal of entries.
    auto* journalCard = new XpShape(this);
    auto* journalColumn = new QVBoxLayout(journalCard);
    journalColumn->setContentsMargins(14, 10, 14, 14);
    journalColumn->addWidget(sectionTitle(u"收支流水"_s, journalCard));
    xpgrid1 = new controls::XpGrid(app_, journalCard);
    xpgrid1->setObjectName(u"Xpgrid1"_s);
    xpgrid1->caption = u"收支流水"_s;
    xpgrid1->autosort = false;
    xpgrid1->autosavesetting = false;
    xpgrid1->headerBackground = tintFirstHeader;
    // A zero income or expense becomes an empty Value, so an entry of 50.00 spent shows 50.00
    // under "支出" and leaves "收入" blank instead of showing 0.00.
    xpgrid1->setColumns<EntryLine>({
        {u"日期"_s, 90, &EntryLine::date},
        {u"帐户"_s, 130, &EntryLine::account},
        {u"收支类型"_s, 110, &EntryLine::item},
        {u"收入"_s, 100, ValueKind::Money,
         [](const EntryLine& l) { return l.income.isZero() ? Value() : Value(l.income); }},
        {u"支出"_s, 100, ValueKind::Money,
         [](const EntryLine& l) { return l.expense.isZero() ? Value() : Value(l.expense); }},
        {u"备注"_s, 160, &EntryLine::memo},
    });
    xpgrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The memo takes the width that the other columns leave.
    xpgrid1->horizontalHeader()->setStretchLastSection(true);
    journalColumn->addWidget(xpgrid1, 1);
    dbHeader1 = new controls::DbHeader(app_, journalCard);
    dbHeader1->setObjectName(u"Db_header1"_s);
    dbHeader1->setThemes(false);
    middle->addWidget(journalCard, 3);
    root->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    command1 = new controls::XpCommand(u"帐户资料(&A)"_s, u"account1"_s, this);
    command1->setObjectName(u"Command1"_s);
    command2 = new controls::XpCommand(u"收支(&M)"_s, u"wizoperation"_s, this);
    command2->setObjectName(u"Command2"_s);
    exit = new controls::XpCommand(u"退出(&X)"_s, u"exit"_s, this);
    exit->setObjectName(u"Exit"_s);
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    // Shared by the two buttons that open the account list; without app_.screens a click does
    // nothing.
    const auto openList = [this] {
        if (app_.screens) app_.screens->open(u"account"_s);
    };
    connect(command1, &QPushButton::clicked, this, openList);
    connect(command3, &QPushButton::clicked, this, openList);
    connect(command2, &QPushButton::clicked, this, [this] {
        if (app_.screens) app_.screens->open(u"moneyedit"_s);
    });
    // QDialog::reject calls done(), so this button also ends the registration in app_.wizard.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

WizardForm::~WizardForm() {
    // Only the registered form may clear the entry: a second instance that init turned away is
    // destroyed while the first is still open and registered.
    if (app_.wizard == this) app_.wizard = nullptr;
}

bool WizardForm::init() {
    // One overview at a time: a second opening brings the first forward.
    if (WizardForm* open = openWizard(app_); open && open != this) {
        open->show();
        open->raise();
        return false;
    }
    if (auto r = openAccountBooks(app_); !r) {
        dataErr(app_, r.error());
        return false;
    }
    dbHeader1->mergecols(xpgrid1);
    // Registering only after the books have loaded means a failed init leaves no overview for
    // other screens to find.
    app_.wizard = this;
    cover();
    redrawaccount();
    refreshJournal();
    return true;
}

void WizardForm::cover() {
    // Inside the main window, over its main screen; the forms, windows of their own, stay above it.
    QWidget* host = parentWidget();
    // With no parent there is nothing to cover, so the form becomes a frameless maximized window
    // of its own.
    if (!host) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // Plain widget flags turn the dialog into a child drawn inside the host. Its position is then
    // no longer managed by the window system, hence the filter on the host and the first follow().
    setWindowFlags(Qt::Widget);
    host->installEventFilter(this);
    follow();
}

void WizardForm::follow() {
    // As a window the form may have no parent, so this return also guards the parentWidget() calls
    // below.
    if (isWindow()) return;
    const auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // A main window's central widget leaves out menus, tool bars and the status bar; any other
    // host is covered entirely.
    setGeometry(window && window->centralWidget() ? window->centralWidget()->geometry()
                                                  : parentWidget()->rect());
}

bool WizardForm::eventFilter(QObject* watched, QEvent* event) {
    // A layout request matters as well as a resize, since a tool bar that appears or goes can move
    // the central area while the host keeps its size. The event is only observed and still goes to
    // the base form.
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        follow();
    return controls::XpForm::eventFilter(watched, event);
}

void WizardForm::showEvent(QShowEvent* event) {
    // The base form centres itself as a window would; the overview stays where it covers the main screen.
    controls::XpForm::showEvent(event);
    follow();
    // Once the memo has taken the width left to it.
    QTimer::singleShot(0, dbHeader1, &controls::DbHeader::redraw);
}

void WizardForm::done(int result) {
    // Gone from the screen, it hears no more, even before it is deleted.
    if (app_.wizard == this) app_.wizard = nullptr;
    controls::XpForm::done(result);
}

void WizardForm::redrawaccount() {
    // Passing false puts off the layout, so twenty accounts cause one repos() instead of twenty.
    // Existing tiles are neither removed nor refreshed here.
    for (const Account& a : app_.account) onaddaccount(a.accountId.trimmed(), false);
    repos();
}

controls::CntAccount* WizardForm::tile(const QString& accountId) const {
    // The comparison is exact and accountid is stored trimmed, so callers should pass a trimmed
    // id; null means no tile.
    for (controls::CntAccount* t : tiles_)
        if (t->accountid == accountId) return t;
    return nullptr;
}

std::vector<controls::CntAccount*> WizardForm::tilesOf(const QString& group) const {
    std::vector<controls::CntAccount*> found;
    for (controls::CntAccount* t : tiles_)
        if (t->accounttype == group) found.push_back(t);
    return found;
}

void WizardForm::onaddaccount(const QString& accountId, bool layOut) {
    const Account* a = app_.account.find(accountId);
    // Nothing is added when the account is unknown or tile() already finds one for it.
    if (!a || tile(a->accountId)) return;
    auto* t = new controls::CntAccount(inner_);
    t->setObjectName(a->accountId);
    t->setAccountname(a->accountName);
    t->setAccountmoney(a->accountMoney);
    t->accountid = a->accountId.trimmed();
    // The tile is filed under its top-level type: a type with key 00010002 takes the name of the
    // type with key 0001. An unknown type gives an empty group, which matches no band, so the tile
    // stays hidden.
    t->accounttype = accountGroup(app_, a->accountTypeId);
    t->hide();  // until a band places it
    connect(t, &controls::CntAccount::accountClick, this, &WizardForm::onaccountclick);
    tiles_.push_back(t);
    if (layOut) repos();
}

void WizardForm::onrefreshaccount(const QString& accountId) {
    const Account* a = app_.account.find(accountId);
    controls::CntAccount* t = tile(accountId);
    if (!a || !t) return;
    t->setAccountname(a->accountName);
    t->setAccountmoney(a->accountMoney);
    const QString group = accountGroup(app_, a->accountTypeId);
    // A new balance or name changes the tile in place; the bands are laid out again only when the
    // account has moved to another group.
    if (group != t->accounttype) {
        t->accounttype = group;
        repos();
    }
}

void WizardForm::ondeleteaccount(const QString& accountId) {
    controls::CntAccount* t = tile(accountId);
    if (!t) return;
    // The pointer must leave tiles_ before the tile is deleted, because repos() walks that list
    // right afterwards.
    tiles_.erase(std::find(tiles_.begin(), tiles_.end(), t));
    delete t;
    repos();
}

void WizardForm::onaccountclick(const QString& accountId) {
    if (app_.messages) app_.messages->show(MessageIcon::None, windowTitle(), accountId);
}

void WizardForm::repos() {
    // The screen stays still until every tile stands in its place.
    setUpdatesEnabled(false);
    // The guard turns updates on again however the function is left; otherwise the form would stay
    // frozen.
    const auto resume = qScopeGuard([this] { setUpdatesEnabled(true); });
    for (controls::CntAccount* t : tiles_) {
        // A tile does not record which band holds it, and its group may have changed already, so
        // it is taken out of all of them; removing a widget that a layout lacks does nothing.
        for (const Band& b : bands_) b.tiles->removeWidget(t);
        t->hide();
    }
    for (const Band& b : bands_) {
        int at = 0;
        for (controls::CntAccount* t : tiles_) {
            if (t->accounttype != b.group) continue;
            // The position counts only this band's tiles. With A and C in the first group and B in
            // the second, added as A, B, C, the first band gets A at 0 and C at 1, the second B at
            // 0.
            b.tiles->insertWidget(at++, t);
            t->show();
        }
    }
    inner_->adjustSize();
}

void WizardForm::refreshJournal() {
    // The lines are kept in a member so that journal() returns the same ones that were given to
    // the grid.
    journal_ = entryLines(app_);
    xpgrid1->setRows(journal_);
    xpgrid1->goFirst();
}

}  // namespace tamsel
