#pragma once

#include "framework/picker_form.h"

namespace tamsel {

// The item picker: hands back the chosen ItemId, 0 for none. Given a type ("收入" or "支出"), it lists and
// searches only the items of that type.
class SelectExpendForm : public PickerForm {
    Q_OBJECT
  public:
    SelectExpendForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

  private:
    QString type_;
};

}  // namespace tamsel
