/*
 * Shows one total per income or expense item for a chosen period. init() builds the period bar,
 * the grid and the search, and ref() computes rows_ from the current dates and hands it to the
 * grid. The search looks lines up in rows_ by slot, so the vector and the grid's rows have to be
 * replaced together, as ref() does.
 */
#include "finance/forms/expend_total_form.h"

#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/quick_search_box.h"
#include "framework/report_bar.h"
#include "framework/report_buttons.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ExpendTotalForm::ExpendTotalForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"收支汇总报表"_s, u"幼儿园收支项目汇总报表"_s) {}

bool ExpendTotalForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new ReportBar(this);
    reportDate = bar->addDateRange([this] { ref(); });
    refButton = bar->refButton();
    auto* searchBox = bar->addSearch(QString());
    search = searchBox;

    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    grid->setAccessibleName(u"收支汇总报表"_s);
    grid->autototal = true;
    using C = Column<ItemTotal>;
    grid->setColumns<ItemTotal>({
        {u"收支项目"_s, 260, &ItemTotal::itemName, C::ReadOnly},
        {u"汇总金额"_s, 140, &ItemTotal::total, C::Total | C::ReadOnly},
    });
    body()->addWidget(grid, 1);
    std::tie(excel, printer) = addReportButtons(this, grid, u"收支汇总报表"_s);
    // The totals row keeps the sums of the whole result.
    searchBox->searchIn(
        grid, [this](int slot, const QuickSearch& q) { return q.matches(rows_[size_t(slot)].itemName); });
    // Runs after the widgets are built, because ref() uses reportDate and grid, which are null
    // until then.
    ref();
    resize(760, 600);
    return true;
}

void ExpendTotalForm::ref() {
    showWait(app_, u"正在刷新数据..."_s);
    rows_ = itemTotals(app_, reportDate->from(), reportDate->to());
    grid->setRows(rows_);
    grid->goFirst();
    grid->recount();
    clearwait(app_);
}

}  // namespace tamsel
