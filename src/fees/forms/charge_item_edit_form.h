#pragma once

#include "framework/xp_form.h"

namespace tamsel {

class Over;
class Cancel;
class Price;
class XpComboBox;
class XpTextBox;

// The fee-item editor: adds an item (mode 1, the fee level to preset) or edits one (mode 2, its id).
class ChargeItemEditForm : public OperationForm {
    Q_OBJECT
  public:
    ChargeItemEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    bool adding() const { return editedId_ == 0; }
    void save();

    XpComboBox* level;
    XpTextBox* name;
    XpTextBox* unit;
    Price* price;
    XpTextBox* memo;
    XpComboBox* invalid;
    Over* over = nullptr;
    Cancel* cancel = nullptr;

  private:
    Id editedId_ = 0;
    int presetLevel_ = 0;
    QString storedInvalid_;
};

}  // namespace tamsel
