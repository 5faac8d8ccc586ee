#pragma once

#include "framework/xp_form.h"

namespace tamsel {

class XpGrid;
class XpTextBox;
class XpCommand;

// The fee-item picker: the items in use of one fee level; hands back the chosen chargeId, 0 for none.
class SelectChargeItem : public XpForm {
    Q_OBJECT
  public:
    SelectChargeItem(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpTextBox* search;
    XpGrid* grid;
    XpCommand* choose;
    XpCommand* cancel;

    void chooseCurrent();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int level_ = 0;
    std::vector<int> slots_;  // the level's items in use, by their slot in the fee items
};

}  // namespace tamsel
