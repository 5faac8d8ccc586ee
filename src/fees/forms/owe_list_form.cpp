#include "fees/forms/owe_list_form.h"

#include "accounts/controls/controls.h"
#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/print/print_dialog.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "framework/to_excel.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

OweListForm::OweListForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"收费欠费流水帐"_s, u"收费欠费流水帐"_s) {
    setWindowTitle(u"收费欠费流水帐"_s);
}

bool OweListForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new QHBoxLayout;
    reportDate = new ReportDate(app_, this);
    bar->addWidget(reportDate);
    refButton = new Ref;
    refButton->setObjectName(u"Ref"_s);
    bar->addWidget(refButton);
    bar->addStretch(1);
    auto* searchLabel = new XpLabel(u"快速查找："_s);
    search = new XpTextBox;
    search->setObjectName(u"search"_s);
    search->setAccessibleName(u"快速查找："_s);
    search->setToolTip(u"可以使用“单号”、“幼儿姓名”、“拼音首字”进行快速查询"_s);
    search->setMinimumWidth(200);
    searchLabel->setBuddy(search);
    bar->addWidget(searchLabel);
    bar->addWidget(search);
    body()->addLayout(bar);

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
    column->addWidget(history, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({190, 1000});
    body()->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    collect = new XpCommand(u"收款(&E)"_s, u"collect"_s);
    collect->setObjectName(u"collect"_s);
    buttons->addWidget(collect);
    buttons->addStretch(1);
    excel = new Excel;
    printer = new Printer;
    auto* exit = new Exit;
    buttons->addWidget(excel);
    buttons->addWidget(printer);
    buttons->addWidget(exit);
    body()->addLayout(buttons);

    connect(refButton, &QPushButton::clicked, this, &OweListForm::ref);
    connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { showHistory(); });
    connect(grid, &XpGrid::activatedRow, this, [this](int) { showHistory(); });
    connect(collect, &QPushButton::clicked, this, &OweListForm::collectCurrent);
    connect(excel, &QPushButton::clicked, this, [this] { toExcel(app_, *grid, u"收费欠费流水帐"_s); });
    connect(printer, &QPushButton::clicked, this, [this] { openPrint(app_, *grid, u"收费欠费流水帐"_s); });
    connect(tree, &Tree::clicked, this, [this](const QString& key) {
        if (key == u"_0"_s) {
            grid->setNarrowing({});
        } else {
            const QString chain = app_.seleNodeKey;
            grid->setNarrowing(
                [this, chain](int slot) { return inChain(chain, rows_[size_t(slot)].childTypeId); });
        }
        grid->recount();
    });
    connect(search, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QuickSearch q(text, app_.settings.exact);
        if (q.empty()) {
            grid->setNarrowing({});
        } else {
            grid->setNarrowing([this, q](int slot) {
                const OweRow& r = rows_[size_t(slot)];
                return q.matches(r.transCode) || q.matches(r.childName) || q.matches(r.childPinYin);
            });
        }
        grid->goFirst();
        grid->recount();
    });

    ref();
    resize(1200, 660);
    return true;
}

void OweListForm::ref() {
    showWait(app_, u"正在刷新数据..."_s);
    rows_ = arrearsRows(app_, reportDate->from(), reportDate->to());
    grid->setNarrowing({});
    grid->reload();
    grid->recount();
    clearwait(app_);
}

void OweListForm::showHistory() {
    const int slot = grid->currentSlot();
    history_ = slot < 0 ? std::vector<OweList>() : collectionHistory(app_, rows_[size_t(slot)].transId);
    history->reload();
}

void OweListForm::collectCurrent() {
    const int slot = grid->currentSlot();
    if (slot < 0) return;
    const OweRow& r = rows_[size_t(slot)];
    app_.screens->open(u"owereturn"_s,
                       {r.childName.trimmed(), qint64(r.transId), r.transArrears.toString(2)});
}

}  // namespace tamsel
