#include "finance/forms/expend_total_form.h"

#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/report_buttons.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ExpendTotalForm::ExpendTotalForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"收支汇总报表"_s, u"幼儿园收支项目汇总报表"_s) {
    setWindowTitle(u"幼儿园收支项目汇总报表"_s);
}

bool ExpendTotalForm::init() {
    if (!ReportForm::init()) return false;
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    reportDate = new ReportDate(app_, this);
    reportDate->setObjectName(u"reportdate"_s);
    top->addWidget(reportDate);
    refButton = new Ref(this);
    top->addWidget(refButton);
    auto* searchLabel = new XpLabel(u"快速查找："_s, this);
    search = new XpTextBox(this);
    search->setObjectName(u"search"_s);
    search->setAccessibleName(u"快速查找"_s);
    search->setMinimumWidth(160);
    searchLabel->setBuddy(search);
    top->addWidget(searchLabel);
    top->addWidget(search, 1);
    body()->addLayout(top);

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

    connect(refButton, &QPushButton::clicked, this, &ExpendTotalForm::ref);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The totals row keeps the sums of the whole result.
        const QuickSearch q(text, app_.settings.exact);
        if (q.empty())
            grid->setNarrowing({});
        else
            grid->setNarrowing([this, q](int slot) { return q.matches(rows_[size_t(slot)].itemName); });
        grid->goFirst();
    });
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

OperateTotalForm::OperateTotalForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"月度财务经营报表"_s, u"幼儿园年度分月经营报表"_s) {
    setWindowTitle(u"幼儿园年度分月经营报表"_s);
}

bool OperateTotalForm::init() {
    if (!ReportForm::init()) return false;
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    const int year = app_.clock->today().year();
    QStringList years;
    for (int y = year - 10; y <= year + 10; ++y) years << QString::number(y);
    auto yearBox = [&](const QString& caption, const QString& name) {
        auto* label = new XpLabel(caption, this);
        auto* box = new XpComboBox(this);
        box->setObjectName(name);
        box->setAccessibleName(caption);
        box->addItems(years);
        box->setCurrentText(QString::number(year));
        label->setBuddy(box);
        top->addWidget(label);
        top->addWidget(box);
        return box;
    };
    startYear = yearBox(u"起始年份"_s, u"startYear"_s);
    endYear = yearBox(u"终止年份"_s, u"endYear"_s);
    refButton = new Ref(this);
    top->addWidget(refButton);
    top->addStretch(1);
    body()->addLayout(top);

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

    connect(refButton, &QPushButton::clicked, this, &OperateTotalForm::ref);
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
