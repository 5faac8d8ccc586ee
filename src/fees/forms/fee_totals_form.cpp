/*
 * Shows the totals of each fee class beside the matching details, both read for the date range on
 * the bar. init() lays out the controls and runs no query itself. ref() fills classes_ and then
 * asks the subclass for the details of every class; classChosen() asks again for one. A grid slot
 * serves as index into classes_, so the vector and classGrid have to be reloaded together.
 */
#include "fees/forms/fee_totals_form.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/report_bar.h"
#include "framework/report_buttons.h"
#include "framework/report_date.h"

#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

FeeTotalsForm::FeeTotalsForm(AppContext& app, QWidget* parent, QString module, const QString& caption)
    : ReportForm(app, parent, std::move(module), caption) {}

bool FeeTotalsForm::init() {
    if (!ReportForm::init()) return false;
    toolBar_ = new ReportBar(this);
    reportDate = toolBar_->addDateRange([this] { ref(); });
    refButton = toolBar_->refButton();
    addToolControls(*toolBar_);

    split_ = new QSplitter;
    // The splitter takes its children in order of construction: classGrid is index 0 and
    // detailGrid index 1, the one that the stretch factor below widens.
    classGrid = new XpGrid(app_, split_);
    classGrid->setObjectName(u"classes"_s);
    classGrid->autototal = true;
    detailGrid = new XpGrid(app_, split_);
    detailGrid->autototal = true;
    declareGrids();
    classGrid->setRows(classes_);
    split_->setStretchFactor(1, 1);
    body()->addWidget(split_, 1);

    std::tie(excel, printer) = addReportButtons(this, exportedGrid(), exportName());

    // A click chooses a class, and so does Enter; moving with the arrows only moves.
    connect(classGrid, &QAbstractItemView::clicked, this, &FeeTotalsForm::classChosen);
    connect(classGrid, &QAbstractItemView::activated, this, &FeeTotalsForm::classChosen);
    resize(1200, 640);
    return true;
}

ReceiptPeriod FeeTotalsForm::period() const {
    return {reportDate->from(), reportDate->to()};
}

void FeeTotalsForm::whileWaiting(const std::function<void()>& step) {
    showWait(app_, u"正在刷新数据..."_s);
    setUpdatesEnabled(false);
    step();
    // Turning updates back on schedules a repaint, so the result of the step appears in one go.
    setUpdatesEnabled(true);
    clearwait(app_);
}

void FeeTotalsForm::ref() {
    whileWaiting([this] {
        // Read once, so that the class totals and the details cover the same dates.
        const ReceiptPeriod p = period();
        classes_ = classTotals(app_, p);
        classGrid->setNarrowing({});
        classGrid->reload();
        classGrid->recount();
        queryDetails(p, std::nullopt);
    });
}

void FeeTotalsForm::classChosen() {
    const int slot = classGrid->currentSlot();
    // Without a current row the slot is negative and must not index classes_.
    if (slot < 0) return;
    queryDetails(period(), classes_[size_t(slot)].childTypeId);
}

}  // namespace tamsel
