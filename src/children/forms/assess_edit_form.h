#pragma once

#include "framework/xp_form.h"

class QLabel;
class QPlainTextEdit;

namespace tamsel {

class DateBox;
class XpCommand;
class XpComboBox;
class XpTextBox;

// One assessment record of a staff member: added (mode 1, the staff id) or edited (mode 2, the record id).
class AssessEditForm : public OperationForm {
    Q_OBJECT
  public:
    AssessEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    bool adding() const { return adding_; }
    QLabel* staffName() const { return staffName_; }
    XpComboBox* type() const { return type_; }
    XpTextBox* item() const { return item_; }
    DateBox* date() const { return date_; }
    QPlainTextEdit* detail() const { return detail_; }
    XpCommand* over;
    XpCommand* cancel;

    void save();

  private:
    bool adding_ = true;
    Id assessId_ = 0;
    int teacId_ = 0;
    QLabel* staffName_;
    XpComboBox* type_;
    XpTextBox* item_;
    DateBox* date_;
    QPlainTextEdit* detail_;
};

}  // namespace tamsel
