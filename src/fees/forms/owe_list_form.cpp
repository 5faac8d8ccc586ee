/*
 * Lists receipts with their arrears for a date range and, under them, the collections on the
 * current receipt. ref() replaces rows_ and reloads the main grid, showHistory() does the same
 * with history_, and collectCurrent() opens the screen that takes a further payment. The search,
 * the class tree and both actions find a receipt by using the grid's slot as index into rows_, so
 * rows_ must not change without a reload.
 */
#include "fees/forms/owe_list_form.h"

#include "accounts/controls/controls.h"
#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/quick_search_box.h"
#include "framework/report_bar.h"
#include "framework/report_buttons.h"
#include "framework/report_date.h"

#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

OweListForm::OweListForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"收费欠费流水帐"_s, u"收费欠费流水帐"_s) {}

bool OweListForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new ReportBar(this);
    reportDate = bar->addDateRange([this] { ref(); });
    refButton = bar->refButton();
    auto* searchBox = bar->addSearch(u"可以使用“单号”、“幼儿姓名”、“拼音首字”进行快速查询"_s);
    search = searchBox;

    auto* split = new QSplitter;
    tree = new Tree(app_, split);
    auto* right = new QWidget(split);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    grid = new XpGrid(app_, right);
    grid->setObjectName(u"owelist"_s);
    grid->setAccessibleName(u"收费欠费流水帐"_s);
    grid->autototal = true;
    using C = Column<OweRow>;
    grid->setColumns<OweRow>({
        {u"日期"_s, 86, &OweRow::transDate},
        {u"单号"_s, 120, &OweRow::transCode},
        {u"幼儿姓名"_s, 80, &OweRow::childName},
        {u"所在班级"_s, 80, &OweRow::childTypeName},
        {u"单据总金额"_s, 100, &OweRow::transSum},
        {u"已收款"_s, 100, &OweRow::transreceive, C::Total},
        {u"尚欠款"_s, 100, &OweRow::transArrears},
        {u"经手人"_s, 70, &OweRow::transHandle},
        {u"备注"_s, 200, &OweRow::transMemo},
    });
    // rows_ is still empty here; ref() refills the same member and then reloads the grid.
    grid->setRows(rows_);
    column->addWidget(grid, 3);
    auto* heading = new controls::XpLabel(u"欠款收款历史流水帐"_s);
    heading->setObjectName(u"listTitle"_s);
    column->addWidget(heading);
    history = new XpGrid(app_, right);
    history->setObjectName(u"history"_s);
    history->setAccessibleName(u"欠款收款历史流水帐"_s);
    history->autosort = false;
    using H = Column<OweList>;
    history->setColumns<OweList>({
        {u"操作时间"_s, 150, &OweList::oweDate, H::Stamp},
        {u"收款前欠费"_s, 110, &OweList::price1},
        {u"本次收欠款"_s, 110, &OweList::price2},
        {u"收欠后余额"_s, 110, &OweList::price3},
    });
    history->setRows(history_);
    // A receipt is found when the typed text matches its code, the child's name or the initials;
    // the initials count although no column shows them.
    searchBox->searchIn(grid, [this](int slot, const QuickSearch& q) {
        const OweRow& r = rows_[size_t(slot)];
        return q.matches(r.transCode) || q.matches(r.childName) || q.matches(r.childPinYin);
    });
    column->addWidget(history, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({190, 1000});
    body()->addWidget(split, 1);

    collect = new XpCommand(u"收款(&E)"_s, u"collect"_s, this);
    collect->setObjectName(u"collect"_s);
    std::tie(excel, printer) = addReportButtons(this, grid, u"收费欠费流水帐"_s, {collect});

    connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { showHistory(); });
    connect(grid, &XpGrid::activatedRow, this, [this](int) { showHistory(); });
    connect(collect, &QPushButton::clicked, this, &OweListForm::collectCurrent);
    // The tree gets the class of a row as an id, not as the name that the column shows.
    tree->narrows(grid, [this](int slot) { return Id(rows_[size_t(slot)].childTypeId); });
    connect(searchBox, &QuickSearchBox::searched, grid, &XpGrid::recount);

    // Comes after the building, because ref() uses reportDate and grid; the screen opens already
    // filled.
    ref();
    resize(1200, 660);
    return true;
}

void OweListForm::ref() {
    showWait(app_, u"正在刷新数据..."_s);
    rows_ = arrearsRows(app_, reportDate->from(), reportDate->to());
    // The narrowing that was set on the old rows is dropped before the new ones are loaded.
    grid->setNarrowing({});
    grid->reload();
    grid->recount();
    clearwait(app_);
}

void OweListForm::showHistory() {
    const int slot = grid->currentSlot();
    // With no current row the history is emptied, so that it does not keep the collections of
    // another receipt.
    history_ = slot < 0 ? std::vector<OweList>() : collectionHistory(app_, rows_[size_t(slot)].transId);
    history->reload();
}

void OweListForm::collectCurrent() {
    const int slot = grid->currentSlot();
    if (slot < 0) return;
    const OweRow& r = rows_[size_t(slot)];
    // The order of the arguments matters: OweReturnForm reads the name at position 0 and the
    // receipt's id at 1. It does not take the arrears from position 2 but reads them again from
    // the table.
    app_.screens->open(u"owereturn"_s,
                       {r.childName.trimmed(), qint64(r.transId), r.transArrears.toString(2)});
}

}  // namespace tamsel
