#pragma once

#include "fees/forms/fee_totals_form.h"

namespace tamsel {

// What was charged, received and is still owed, per class and per child.
class ChargeTotal2Form : public FeeTotalsForm {
    Q_OBJECT
  public:
    ChargeTotal2Form(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    const std::vector<FeeChildTotal>& children() const { return children_; }

  protected:
    void declareGrids() override;
    void queryDetails(const ReceiptPeriod& period, std::optional<int> childTypeId) override;
    XpGrid* exportedGrid() const override { return classGrid; }
    QString exportName() const override;

  private:
    std::vector<FeeChildTotal> children_;
};

}  // namespace tamsel
