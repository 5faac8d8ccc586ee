#pragma once

#include "framework/xp_form.h"

class QLabel;

namespace tamsel {

class DateBox;
class Save;
class Select;
class XpComboBox;
class XpTextBox;

// The leaving of a child other than by graduating: its status, its leave date and a leaving record with
// its particulars and its first guardian's contact details.
class LeaveForm : public OperationForm {
    Q_OBJECT
  public:
    LeaveForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpComboBox* childBox() const { return child_; }
    Select* picker() const { return picker_; }
    XpTextBox* className() const { return class_; }
    XpComboBox* mode() const { return mode_; }
    XpTextBox* reason() const { return reason_; }
    XpTextBox* memo() const { return memo_; }
    DateBox* date() const { return date_; }
    QLabel* note() const { return note_; }
    Save* save() const { return save_; }
    // The child chosen, 0 for none.
    Id chosenChild() const;
    void pickChild();
    void saveLeaving();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Choice {
        QString name;
        Id childId;
        QString className;
        Money prepayment;
    };
    void childChosen();

    std::vector<Choice> choices_;
    XpComboBox* child_;
    Select* picker_;
    XpTextBox* class_;
    XpComboBox* mode_;
    XpTextBox* reason_;
    XpTextBox* memo_;
    DateBox* date_;
    QLabel* note_;
    Save* save_;
    bool owes_ = false;
};

}  // namespace tamsel
