/*
 * Reports what each child of one class paid under one fee level, with a column per fee item. The
 * columns depend on the data, so ref() reads the table first, then rebuilds the columns from its
 * captions and hands over its rows. Nothing is read on opening, because class and level must be
 * chosen first.
 */
#include "fees/forms/charge_total_child_form.h"

#include "core/quick_search.h"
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

namespace {

using C = Column<ChildFeeRow>;

// Two fixed columns come first, then one per caption: three captions give five columns, the last
// of which reads items[2]. Each row therefore needs at least as many items as there are captions.
// The index is captured by value, as the getters outlive the loop.
std::vector<C> columnsFor(const QStringList& captions) {
    std::vector<C> columns{
        {u"幼儿姓名"_s, 90, &ChildFeeRow::childName},
        {u"缴费金额"_s, 100, &ChildFeeRow::total, C::Total},
    };
    for (int i = 0; i < captions.size(); ++i)
        columns.emplace_back(
            captions[i], 90, ValueKind::Money,
            [i](const ChildFeeRow& r) -> Value { return r.items[size_t(i)]; }, C::Total);
    return columns;
}

}  // namespace

ChargeTotalChildForm::ChargeTotalChildForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"缴费汇总报表"_s, u"缴费汇总报表（按缴费宝宝）"_s) {}

bool ChargeTotalChildForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new ReportBar(this);
    childTypeId = bar->addBox(u"选择班级"_s, u"ChildTypeid"_s, 110);
    for (const ChildType& c : app_.childType)
        childTypeId->addItem(c.childTypeName.trimmed(), qint64(c.childTypeId));
    // No class is preselected, which is the state ref() tests for with an index below 0.
    childTypeId->setCurrentIndex(-1);
    chargeLevelId = bar->addBox(u"收费标准"_s, u"ChargeLevelId"_s, 110);
    for (const ChargeLevel& l : app_.chargeLevel)
        chargeLevelId->addItem(l.chargeLevelName.trimmed(), qint64(l.chargeLevelId));
    chargeLevelId->setCurrentIndex(-1);
    reportDate = bar->addDateRange([this] { ref(); });
    refButton = bar->refButton();
    bar->newRow();
    auto* search = bar->addSearch(QString(), u"输入宝宝姓名快速查找："_s);
    search->setObjectName(u"cFilter"_s);
    cFilter = search;

    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    grid->autototal = true;
    // The item columns change with the fee level, so no layout is kept from run to run.
    grid->autosavesetting = false;
    // Until the first refresh the grid has the two fixed columns.
    grid->setColumns(columnsFor({}));
    body()->addWidget(grid, 1);
    // The totals row keeps the totals of the last refresh.
    search->searchIn(grid, [this](int slot, const QuickSearch& q) {
        // Looks the name up in table_ at the time of the search, so it follows each refresh
        // without being set again.
        return q.matches(table_.rows[size_t(slot)].childName);
    });

    std::tie(excel, printer) = addReportButtons(this, grid, u"收费汇总报表"_s);
    // Before the first refresh there is no table to export.
    excel->setEnabled(false);
    resize(1240, 640);
    return true;
}

void ChargeTotalChildForm::ref() {
    // Both choices are checked before table_ is touched, so a refused refresh keeps the previous
    // report on screen.
    if (childTypeId->currentIndex() < 0) {
        app_.messages->error(u"错误"_s, u"请选择需要汇总的班级！"_s);
        childTypeId->setFocus();
        return;
    }
    if (chargeLevelId->currentIndex() < 0) {
        app_.messages->error(u"错误"_s, u"请选择收费标准！"_s);
        chargeLevelId->setFocus();
        return;
    }
    showWait(app_, u"正在刷新数据..."_s);
    table_ = childFeeTable(app_, childTypeId->currentData().toInt(), chargeLevelId->currentData().toInt(),
                           reportDate->from().date(), reportDate->to().date());
    // Columns and rows must come from the same table, since the getters pick a row's items by
    // caption position.
    grid->setColumns(columnsFor(table_.captions));
    grid->setRows(table_.rows);
    grid->goFirst();
    grid->recount();
    excel->setEnabled(true);
    clearwait(app_);
}

}  // namespace tamsel
