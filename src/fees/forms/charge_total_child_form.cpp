#include "fees/forms/charge_total_child_form.h"

#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/print/print_dialog.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "framework/to_excel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

using C = Column<ChildFeeRow>;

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
    : ReportForm(app, parent, u"缴费汇总报表"_s, u"缴费汇总报表（按缴费宝宝）"_s) {
    setWindowTitle(u"缴费汇总报表（按缴费宝宝）"_s);
}

bool ChargeTotalChildForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new QHBoxLayout;
    bar->setSpacing(6);
    const auto labelled = [&](const QString& caption, QWidget* control) {
        auto* label = new XpLabel(caption, this);
        label->setBuddy(control);
        control->setAccessibleName(caption);
        bar->addWidget(label);
        bar->addWidget(control);
    };
    childTypeId = new XpComboBox(this);
    childTypeId->setObjectName(u"ChildTypeid"_s);
    childTypeId->setMinimumWidth(110);
    for (const ChildType& c : app_.childType)
        childTypeId->addItem(c.childTypeName.trimmed(), qint64(c.childTypeId));
    childTypeId->setCurrentIndex(-1);
    labelled(u"选择班级"_s, childTypeId);
    chargeLevelId = new XpComboBox(this);
    chargeLevelId->setObjectName(u"ChargeLevelId"_s);
    chargeLevelId->setMinimumWidth(110);
    for (const ChargeLevel& l : app_.chargeLevel)
        chargeLevelId->addItem(l.chargeLevelName.trimmed(), qint64(l.chargeLevelId));
    chargeLevelId->setCurrentIndex(-1);
    labelled(u"收费标准"_s, chargeLevelId);
    bar->addSpacing(8);
    reportDate = new ReportDate(app_, this);
    reportDate->setObjectName(u"reportdate"_s);
    bar->addWidget(reportDate);
    refButton = new Ref(this);
    bar->addWidget(refButton);
    bar->addStretch(1);
    body()->addLayout(bar);

    auto* searchRow = new QHBoxLayout;
    cFilter = new XpTextBox(this);
    cFilter->setObjectName(u"cFilter"_s);
    cFilter->setMinimumWidth(200);
    auto* searchLabel = new XpLabel(u"输入宝宝姓名快速查找："_s, this);
    searchLabel->setBuddy(cFilter);
    cFilter->setAccessibleName(u"输入宝宝姓名快速查找："_s);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(cFilter);
    searchRow->addStretch(1);
    body()->addLayout(searchRow);

    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    grid->autototal = true;
    // The item columns change with the fee level, so no layout is kept from run to run.
    grid->autosavesetting = false;
    grid->setColumns(columnsFor({}));
    body()->addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    excel = new Excel(this);
    printer = new Printer(this);
    auto* exit = new Exit(this);
    buttons->addWidget(excel);
    buttons->addWidget(printer);
    buttons->addWidget(exit);
    body()->addLayout(buttons);

    connect(refButton, &QPushButton::clicked, this, &ChargeTotalChildForm::ref);
    connect(cFilter, &QLineEdit::textChanged, this, &ChargeTotalChildForm::search);
    // Before the first refresh there is no table to export.
    connect(excel, &QPushButton::clicked, this, [this] {
        if (filled_) toExcel(app_, *grid, u"收费汇总报表"_s);
    });
    connect(printer, &QPushButton::clicked, this, [this] { openPrint(app_, *grid, u"收费汇总报表"_s); });
    resize(1240, 640);
    return true;
}

void ChargeTotalChildForm::ref() {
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
    grid->setColumns(columnsFor(table_.captions));
    grid->setRows(table_.rows);
    grid->goFirst();
    grid->recount();
    filled_ = true;
    clearwait(app_);
}

void ChargeTotalChildForm::search(const QString& text) {
    if (!filled_) return;
    const QuickSearch q(text, app_.settings.exact);
    if (q.empty())
        grid->setNarrowing({});
    else
        grid->setNarrowing([this, q](int slot) { return q.matches(table_.rows[size_t(slot)].childName); });
    grid->goFirst();
}

}  // namespace tamsel
