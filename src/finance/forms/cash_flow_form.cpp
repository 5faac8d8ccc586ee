/*
 * Shows the cash journal of a chosen period in a read-only grid with a total of the amounts.
 * init() builds the bar, the grid and the buttons; afterwards ref() reads the period, chooseMode()
 * reads it for one payment mode, and both hand their rows to show(). The quick search filters the
 * rows already loaded by their memo text, without reading again.
 */
#include "finance/forms/cash_flow_form.h"

#include "core/quick_search.h"
#include "finance/rules/expend_reports.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/quick_search_box.h"
#include "framework/report_bar.h"
#include "framework/report_buttons.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

CashFlowForm::CashFlowForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"幼儿园现金流总报表"_s, u"幼儿园经营现金流报表"_s) {}

bool CashFlowForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new ReportBar(this);
    reportDate = bar->addDateRange([this] { ref(); });
    refButton = bar->refButton();
    mode = bar->addBox(u"收付款方式"_s, u"mode"_s);
    for (const PayMode& p : app_.payMode) mode->addItem(p.payModeName.trimmed());
    // Filling an empty combo box selects its first entry; -1 undoes that, so the form opens with
    // no payment mode chosen.
    mode->setCurrentIndex(-1);
    auto* searchBox = bar->addSearch(u"可以输入“说明”栏中任意文字进行快速查询，一般输入宝宝姓名"_s);
    search = searchBox;

    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    grid->setAccessibleName(u"现金流报表"_s);
    grid->autototal = true;
    using C = Column<CashFlow>;
    grid->setColumns<CashFlow>({
        {u"业务日期"_s, 86, &CashFlow::cashFlowDate, C::ReadOnly},
        {u"金额"_s, 100, &CashFlow::cashFlowMoney, C::Total | C::ReadOnly},
        {u"说明"_s, 300, &CashFlow::cashFlowMemo, C::ReadOnly},
        {u"经手人"_s, 80, &CashFlow::cashFlowHandle, C::ReadOnly},
        {u"收付款方式"_s, 90, &CashFlow::cashFlowMode, C::ReadOnly},
        {u"操作时间"_s, 150, &CashFlow::cashFlowTime, C::Stamp | C::ReadOnly},
    });
    body()->addWidget(grid, 1);
    // A slot is an index into rows_, so rows_ and the grid must hold the same rows in the same
    // order.
    searchBox->searchIn(
        grid, [this](int slot, const QuickSearch& q) { return q.matches(rows_[size_t(slot)].cashFlowMemo); });

    std::tie(excel, printer) = addReportButtons(this, grid, u"现金流报表"_s);

    connect(mode, &QComboBox::activated, this, [this](int) { chooseMode(mode->currentText()); });
    connect(searchBox, &QuickSearchBox::searched, grid, &XpGrid::recount);

    // Comes after the grid is set up, because ref(), handed to the date range above, ends by
    // filling it.
    reportDate->chooseRange(u"显示当月"_s);
    resize(1000, 640);
    return true;
}

void CashFlowForm::show(std::vector<CashFlow> rows) {
    // Replaced before the grid gets its rows, since the search looks up memos here by slot.
    rows_ = std::move(rows);
    grid->setRows(rows_);
    grid->goFirst();
    grid->recount();
}

void CashFlowForm::ref() {
    showWait(app_, u"正在刷新数据..."_s);
    show(cashFlowRows(app_, reportDate->from(), reportDate->to()));
    clearwait(app_);
}

void CashFlowForm::chooseMode(const QString& name) {
    // Keeps the box in step when the slot is called from code. This does not emit activated, so it
    // cannot call back into chooseMode.
    mode->setCurrentText(name);
    const QString chosen = name.trimmed();
    show(cashFlowRows(app_, reportDate->from(), reportDate->to(), &chosen));
}

}  // namespace tamsel
