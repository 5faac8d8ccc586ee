/*
 * Shows income, expense and net by month for a range of years. init() offers the years in two
 * boxes, both preset to the current one, and ref() turns their texts back into numbers, gets rows_
 * from monthlyTotals() and loads the grid. init() calls ref() only after the boxes and the grid
 * exist, since it reads the former and fills the latter.
 */
#include "finance/forms/operate_total_form.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/report_bar.h"
#include "framework/report_buttons.h"
#include "framework/text_boxes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

OperateTotalForm::OperateTotalForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"月度财务经营报表"_s, u"幼儿园年度分月经营报表"_s) {}

bool OperateTotalForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new ReportBar(this);
    const int year = app_.clock->today().year();
    QStringList years;
    // Ten years either way of the current one: in 2024 the boxes run from 2014 to 2034, 21
    // entries.
    for (int y = year - 10; y <= year + 10; ++y) years << QString::number(y);
    // Called only within init(), so capturing its locals by reference holds.
    const auto yearBox = [&](const QString& caption, const QString& name) {
        XpComboBox* box = bar->addBox(caption, name);
        box->addItems(years);
        box->setCurrentText(QString::number(year));
        return box;
    };
    startYear = yearBox(u"起始年份"_s, u"startYear"_s);
    endYear = yearBox(u"终止年份"_s, u"endYear"_s);
    refButton = bar->addRefresh([this] { ref(); });

    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    grid->setAccessibleName(u"年度分月经营报表"_s);
    grid->autototal = true;
    using C = Column<MonthTotal>;
    grid->setColumns<MonthTotal>({
        {u"月份"_s, 120, &MonthTotal::month, C::ReadOnly},
        {u"总收入"_s, 130, &MonthTotal::income, C::Total | C::ReadOnly},
        {u"总支出"_s, 130, &MonthTotal::expense, C::Total | C::ReadOnly},
        {u"净结余"_s, 130, &MonthTotal::net, C::Total | C::ReadOnly},
    });
    body()->addWidget(grid, 1);
    std::tie(excel, printer) = addReportButtons(this, grid, u"年度分月经营报表"_s);
    ref();
    resize(760, 600);
    return true;
}

void OperateTotalForm::ref() {
    showWait(app_, u"正在刷新数据..."_s);
    rows_ = monthlyTotals(app_, startYear->currentText().toInt(), endYear->currentText().toInt());
    grid->setRows(rows_);
    grid->goFirst();
    grid->recount();
    clearwait(app_);
}

}  // namespace tamsel
