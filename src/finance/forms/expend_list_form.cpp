/*
 * Lists the income and expense records of a period and lets the user narrow, edit and delete them.
 * Two vectors carry the data: base_ holds the lines last fetched, shown_ the part given to the
 * grid, and grid slots index shown_. ref() and chooseItem() fetch anew through base(), while the
 * type, payment and handler boxes filter base_ through narrow(). The quick search tests the lines
 * of shown_ and changes neither vector.
 */
#include "finance/forms/expend_list_form.h"

#include "core/pay_mode_match.h"
#include "core/quick_search.h"
#include "finance/rules/expend_records.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/quick_search_box.h"
#include "framework/report_bar.h"
#include "framework/report_buttons.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ExpendListForm::ExpendListForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"收支流水帐"_s, u"幼儿园收支流水帐"_s) {}

bool ExpendListForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new ReportBar(this);
    reportDate = bar->addDateRange([this] { ref(); });
    refButton = bar->refButton();
    bar->newRow();
    type = bar->addBox(u"类型"_s, u"type"_s, 90);
    type->addItems({u"收入"_s, u"支出"_s});
    // Only presets the text: the box narrows on activated, which Qt emits for a user's choice and
    // not for a change made in code, so the first list is not narrowed by type.
    type->setCurrentText(u"支出"_s);
    mode = bar->addBox(u"收款方式"_s, u"mode"_s, 90);
    for (const PayMode& p : app_.payMode) mode->addItem(p.payModeName.trimmed());
    // Index -1 leaves the box blank, so no way of payment seems to be in force before one is
    // chosen.
    mode->setCurrentIndex(-1);
    handle = bar->addBox(u"经手人"_s, u"handle"_s, 90);
    for (const Handle& h : app_.handle) handle->addItem(h.handleName.trimmed());
    handle->setCurrentIndex(-1);
    auto* searchBox =
        bar->addSearch(u"可以使用“收支单号”、“收支项目名”、“收支说明”、“发票号码”进行快速查询"_s);
    search = searchBox;

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    auto* side = new QVBoxLayout;
    auto* itemsTitle = new XpLabel(u"收支项目列表"_s, this);
    itemsTitle->setObjectName(u"listTitle"_s);
    items = new XpList(this);
    items->setObjectName(u"items"_s);
    items->setAccessibleName(u"收支项目列表"_s);
    items->setMaximumWidth(200);
    // Several items may share a name and the list selects by name, so each stored name is entered
    // once.
    QStringList names;
    for (const ExpendItem& item : app_.expendItem)
        if (!names.contains(item.itemName)) names << item.itemName;
    for (const QString& name : names) {
        auto* entry = new QListWidgetItem(name.trimmed(), items);
        // The label is trimmed for display, but the entry keeps the name as stored, because that
        // is what chooseItem() passes on to journalLines().
        entry->setData(Qt::UserRole, name);
    }
    itemsTitle->setBuddy(items);
    side->addWidget(itemsTitle);
    side->addWidget(items, 1);
    middle->addLayout(side);

    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    grid->setAccessibleName(u"幼儿园收支流水帐"_s);
    grid->autototal = true;
    using C = Column<JournalLine>;
    grid->setColumns<JournalLine>({
        {u"日期"_s, 86, &JournalLine::listDate},
        {u"收支类型"_s, 64, &JournalLine::itemType},
        {u"收支项目"_s, 130, &JournalLine::itemName},
        {u"金额"_s, 96, &JournalLine::listMoney, C::Total},
        {u"收支说明"_s, 200, &JournalLine::listMemo},
        {u"经手人"_s, 70, &JournalLine::listHandle},
        {u"收付款方式"_s, 80, &JournalLine::listMode},
        {u"发票号码"_s, 100, &JournalLine::listInvoice},
        {u"收支单号"_s, 100, &JournalLine::listCode},
    });
    middle->addWidget(grid, 1);
    // The slot is a position in shown_, so this lookup holds only while the grid shows exactly
    // that vector; base() and narrow() replace both together.
    searchBox->searchIn(grid, [this](int slot, const QuickSearch& q) {
        const JournalLine& l = shown_[size_t(slot)];
        return q.matches(l.listCode) || q.matches(l.itemName) || q.matches(l.listMemo) ||
               q.matches(l.listInvoice);
    });
    body()->addLayout(middle, 1);

    editButton = new Edit(this);
    deleteButton = new DeleteButton(this);
    std::tie(excel, printer) =
        addReportButtons(this, grid, u"幼儿园收支流水帐"_s, {editButton, deleteButton});

    connect(items, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* entry) { chooseItem(entry->data(Qt::UserRole).toString()); });
    connect(type, &QComboBox::activated, this, [this](int) {
        const QString chosen = type->currentText();
        narrow([chosen](const JournalLine& l) { return l.itemType.trimmed() == chosen; });
    });
    connect(mode, &QComboBox::activated, this, [this](int) {
        const QString chosen = mode->currentText();
        const int width = textWidth(&ExpendList::listMode);
        narrow([chosen, width](const JournalLine& l) { return payModeMatches(l.listMode, chosen, width); });
    });
    connect(handle, &QComboBox::activated, this, [this](int) {
        const QString chosen = handle->currentText().trimmed();
        // This is a prefix match: choosing AB keeps ABC as well, and a blank name keeps every
        // line.
        narrow([chosen](const JournalLine& l) { return l.listHandle.trimmed().startsWith(chosen); });
    });
    connect(searchBox, &QuickSearchBox::searched, grid, &XpGrid::recount);
    connect(editButton, &QPushButton::clicked, this, &ExpendListForm::editCurrent);
    connect(grid, &XpGrid::activatedRow, this, [this](int) { editCurrent(); });
    connect(deleteButton, &QPushButton::clicked, this, &ExpendListForm::deleteCurrent);

    // Set before the first ref(), which takes its dates from this control.
    reportDate->combo1()->setCurrentText(u"显示当天"_s);
    ref();
    resize(1220, 640);
    return true;
}

// Makes the given lines the new starting point for narrow() and shows them all. The boxes are not
// consulted, so an earlier narrowing ends here.
void ExpendListForm::base(std::vector<JournalLine> lines) {
    base_ = std::move(lines);
    shown_ = base_;
    grid->setRows(shown_);
    grid->goFirst();
    grid->recount();
}

// Filters base_ and not shown_, so a new choice replaces the previous one instead of adding to it:
// choosing a type and then a handler shows that handler's lines of either type.
void ExpendListForm::narrow(const std::function<bool(const JournalLine&)>& keep) {
    std::vector<JournalLine> kept;
    for (const JournalLine& l : base_)
        if (keep(l)) kept.push_back(l);
    shown_ = std::move(kept);
    grid->setRows(shown_);
    grid->goFirst();
    grid->recount();
}

// Painting is held off while the lines are fetched and swapped in. A return added between these
// steps would have to turn updates on again and clear the wait notice.
void ExpendListForm::ref() {
    showWait(app_, u"正在刷新数据..."_s);
    setUpdatesEnabled(false);
    base(journalLines(app_, reportDate->from(), reportDate->to()));
    setUpdatesEnabled(true);
    clearwait(app_);
}

// Fetches the period again for one item name and makes the result the new base_. The boxes then
// narrow within that item until ref() brings the others back.
void ExpendListForm::chooseItem(const QString& name) {
    base(journalLines(app_, reportDate->from(), reportDate->to(), &name));
}

// Gives 0 when no row is current. The slot is tested before the cast, since a negative one would
// turn into a huge index.
Id ExpendListForm::currentId() const {
    const int slot = grid->currentSlot();
    return slot >= 0 ? shown_[size_t(slot)].listId : 0;
}

void ExpendListForm::editCurrent() {
    if (const Id id = currentId())
        app_.screens->open(u"expend"_s, {qint64(id), QVariant::fromValue<QObject*>(this)});
}

void ExpendListForm::deleteCurrent() {
    const Id id = currentId();
    if (id == 0) return;
    if (!app_.messages->ask(u"提示"_s, u"您确定要删除这条业务处理记录吗？"_s)) return;
    const Outcome out = deleteRecord(app_, id);
    if (out.failed) {
        dataErr(app_, *out.failed);
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
        return;
    }
    // Unlike a failure, a refusal does not return: a record that was already gone still leads to
    // the reread and ref() below, which bring the list up to date.
    if (out.refused) app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
    if (auto read = app_.expendList.fill(); !read) dataErr(app_, read.error());
    ref();
}

}  // namespace tamsel
