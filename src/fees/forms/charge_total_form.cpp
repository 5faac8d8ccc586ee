/*
 * Shows charges per class in one grid and per fee item in the other. The item grid has two
 * sources, the base class's query for a class or for all, and the choice of one child; both end in
 * showItems(), which replaces items_ and resets the grid.
 */
#include "fees/forms/charge_total_form.h"

#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/quick_search_box.h"
#include "framework/report_bar.h"
#include "framework/text_boxes.h"

#include <QSplitter>

using namespace Qt::StringLiterals;

namespace tamsel {

ChargeTotalForm::ChargeTotalForm(AppContext& app, QWidget* parent, const QVariantList&)
    : FeeTotalsForm(app, parent, u"收费汇总报表"_s, u"幼儿园收费汇总报表"_s) {}

QString ChargeTotalForm::exportName() const {
    return u"收费汇总报表"_s;
}

void ChargeTotalForm::declareGrids() {
    using CC = Column<FeeClassTotal>;
    classGrid->setColumns<FeeClassTotal>({
        {u"班级列表"_s, 120, &FeeClassTotal::childTypeName},
        {u"本期收费合计"_s, 110, &FeeClassTotal::charged, CC::Total},
    });
    using CI = Column<FeeItemTotal>;
    detailGrid->setObjectName(u"items"_s);
    detailGrid->setColumns<FeeItemTotal>({
        {u"收费项目"_s, 200, &FeeItemTotal::chargeName},
        {u"单位"_s, 70, &FeeItemTotal::chargeUnit},
        {u"总数量"_s, 90, &FeeItemTotal::count, CI::Quantity | CI::Total},
        {u"总金额"_s, 120, &FeeItemTotal::total, CI::Total},
    });
    // The grid keeps working on items_, so showItems() changes the contents and reloads without
    // setting the rows again.
    detailGrid->setRows(items_);
}

void ChargeTotalForm::addToolControls(ReportBar& bar) {
    childBox = bar.addBox(u"缴费幼儿"_s, u"child"_s, 110);
    for (const Child& c : app_.child) childBox->addItem(c.childName.trimmed(), qint64(c.childId));
    // Adding entries selects the first one, so the choice is cleared to start without a child.
    childBox->setCurrentIndex(-1);
    selectChild = new Select(this);
    selectChild->setObjectName(u"select"_s);
    selectChild->setAccessibleName(u"选择缴费幼儿"_s);
    bar.add(selectChild);
    search = bar.addSearch(u"可以使用“收费项目”进行快速查询"_s);
}

bool ChargeTotalForm::init() {
    if (!FeeTotalsForm::init()) return false;
    split_->setSizes({300, 900});
    // The search narrows what the grid holds; the totals row keeps the sums of the whole result.
    search->searchIn(detailGrid, [this](int slot, const QuickSearch& q) {
        return q.matches(items_[size_t(slot)].chargeName);
    });

    connect(childBox, &QComboBox::activated, this,
            [this](int) { chooseChild(childBox->currentData().toInt()); });
    connect(selectChild, &QPushButton::clicked, this, [this] {
        const int picked = app_.screens->pick(u"selectchild"_s).toInt();
        // 0 means that no child was picked, and the present list stays.
        if (picked == 0) return;
        // Setting the index from code does not emit activated, so chooseChild() has to be called
        // here as well.
        childBox->setCurrentIndex(childBox->findData(qint64(picked)));
        chooseChild(picked);
    });
    ref();
    return true;
}

void ChargeTotalForm::queryDetails(const ReceiptPeriod& period, std::optional<int> childTypeId) {
    showItems(itemTotals(app_, period, childTypeId));
}

void ChargeTotalForm::chooseChild(int childId) {
    // An entry without data converts to 0, which is no child.
    if (childId == 0) return;
    // Uses the period set on the form and replaces the item grid alone; the class totals stay as
    // they are.
    whileWaiting([this, childId] { showItems(childItemTotals(app_, period(), childId)); });
}

void ChargeTotalForm::showItems(std::vector<FeeItemTotal> rows) {
    items_ = std::move(rows);
    // Dropping the narrowing first makes the recount cover the whole new result.
    detailGrid->setNarrowing({});
    detailGrid->reload();
    detailGrid->recount();
}

}  // namespace tamsel
