#pragma once

#include "fees/forms/fee_totals_form.h"

namespace tamsel {

class QuickSearchBox;
class Select;
class XpComboBox;

// What was charged per class, and per fee item for all classes, one class or one child.
class ChargeTotalForm : public FeeTotalsForm {
    Q_OBJECT
  public:
    ChargeTotalForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpComboBox* childBox = nullptr;
    Select* selectChild = nullptr;
    QuickSearchBox* search = nullptr;

    const std::vector<FeeItemTotal>& items() const { return items_; }
    // The items of one child's receipts.
    void chooseChild(int childId);

  protected:
    void addToolControls(ReportBar& bar) override;
    void declareGrids() override;
    void queryDetails(const ReceiptPeriod& period, std::optional<int> childTypeId) override;
    XpGrid* exportedGrid() const override { return detailGrid; }
    QString exportName() const override;

  private:
    void showItems(std::vector<FeeItemTotal> rows);
    std::vector<FeeItemTotal> items_;
};

}  // namespace tamsel
