#pragma once

#include "accounts/forms/field_card_form.h"

#include <QVariantList>

namespace tamsel {

class ChoiceBox;

namespace controls {
class DatePicker;
class Exit;
class Save;
class SaveAdd;
class XpComboBox;
class XpTextBox;
}  // namespace controls

// The entry of one income or expense against an account. "保存添加" keeps the form open for the next
// entry; each save moves the account's balance and tells the overview.
class MoneyEditForm : public FieldCardForm {
    Q_OBJECT
  public:
    MoneyEditForm(AppContext& app, QWidget* parent, const QVariantList& args);
    bool init() override;

    bool saveadd() override;

    controls::DatePicker* date;
    ChoiceBox* accountId;
    controls::XpTextBox* money;
    ChoiceBox* capitalTypeId;
    controls::XpComboBox* xpcombobox3;
    controls::XpTextBox* xptextbox2;
    controls::SaveAdd* saveadd1;
    controls::Save* save1;
    controls::Exit* exit1;
};

}  // namespace tamsel
