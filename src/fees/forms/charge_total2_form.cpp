/*
 * Fills the two grids of the fee totals form with charged, received and owed sums, per class and
 * per child. The class rows come from the base class; queryDetails() supplies the children.
 */
#include "fees/forms/charge_total2_form.h"

#include "framework/grid/xp_grid.h"

#include <QSplitter>

using namespace Qt::StringLiterals;

namespace tamsel {

ChargeTotal2Form::ChargeTotal2Form(AppContext& app, QWidget* parent, const QVariantList&)
    : FeeTotalsForm(app, parent, u"收费实收欠费报表"_s, u"收费欠费汇总报表"_s) {}

QString ChargeTotal2Form::exportName() const {
    return u"收费欠费汇总报表"_s;
}

void ChargeTotal2Form::declareGrids() {
    using CC = Column<FeeClassTotal>;
    classGrid->setColumns<FeeClassTotal>({
        {u"班级列表"_s, 120, &FeeClassTotal::childTypeName},
        {u"本期收费合计"_s, 110, &FeeClassTotal::charged, CC::Total},
        {u"本期实收合计"_s, 110, &FeeClassTotal::received, CC::Total},
        {u"本期欠费合计"_s, 110, &FeeClassTotal::owed, CC::Total},
    });
    using CK = Column<FeeChildTotal>;
    detailGrid->setObjectName(u"children"_s);
    detailGrid->setColumns<FeeChildTotal>({
        {u"宝宝姓名"_s, 120, &FeeChildTotal::childName},
        {u"本期收费合计"_s, 110, &FeeChildTotal::charged, CK::Total},
        {u"本期实收合计"_s, 110, &FeeChildTotal::received, CK::Total},
        {u"本期欠费合计"_s, 110, &FeeChildTotal::owed, CK::Total},
    });
    // Set once: children_ is the list behind the grid from here on, and queryDetails() replaces
    // its contents and reloads.
    detailGrid->setRows(children_);
}

bool ChargeTotal2Form::init() {
    if (!FeeTotalsForm::init()) return false;
    split_->setSizes({520, 680});
    // The first query comes last, when the base class has finished its own setup.
    ref();
    return true;
}

void ChargeTotal2Form::queryDetails(const ReceiptPeriod& period, std::optional<int> childTypeId) {
    children_ = childTotals(app_, period, childTypeId);
    // A narrowing left from the previous result would hide rows of the new one.
    detailGrid->setNarrowing({});
    detailGrid->reload();
    detailGrid->recount();
}

}  // namespace tamsel
