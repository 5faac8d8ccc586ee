#pragma once

#include "framework/xp_form.h"

namespace tamsel {

class Cancel;
class Over;
class XpComboBox;
class XpTextBox;

// The editor of one income or expense item: mode 2 edits the item whose id follows, anything else adds.
class ExpendItemEditForm : public XpForm {
    Q_OBJECT
  public:
    ExpendItemEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpComboBox* type = nullptr;
    XpTextBox* name = nullptr;
    XpTextBox* memo = nullptr;
    Over* over = nullptr;
    Cancel* cancel = nullptr;

    void saveItem();

  private:
    Id itemId_ = 0;
};

}  // namespace tamsel
