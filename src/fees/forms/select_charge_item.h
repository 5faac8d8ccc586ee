#pragma once

#include "framework/picker_form.h"

namespace tamsel {

// The fee-item picker: the items in use of one fee level; hands back the chosen chargeId, 0 for none.
class SelectChargeItem : public PickerForm {
    Q_OBJECT
  public:
    SelectChargeItem(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

  private:
    int level_ = 0;
};

}  // namespace tamsel
