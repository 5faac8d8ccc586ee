#pragma once

#include "framework/edit_form.h"

namespace tamsel {

class DepartmentList;
class XpCommand;
class XpTextBox;

// One row of the staff list: a staff member with the name of the department.
struct StaffRow {
    QString code, name, sex, key;
    DateTime birthday;
    QString ethnic, hometown, educ;
    DateTime joindate;
    QString depaName, post, tel, qq, address, title, polit, status, memo, pinYin;
    Id teacId = 0;
    int depaId = 0;
};

// The staff list: every staff member of an existing department, narrowed by department or quick search,
// with the editor, deletion, assessments, SMS to the whole list and export.
class StaffForm : public EditForm {
    Q_OBJECT
  public:
    StaffForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    void refresh();
    const std::vector<StaffRow>& rows() const { return rows_; }
    DepartmentList* departments() const { return departments_; }
    XpTextBox* search() const { return search_; }
    XpCommand* assessButton() const { return assess_; }
    XpCommand* smsButton() const { return sms_; }

  protected:
    void onAdd() override;
    void onEdit() override;
    void onDelete() override;

  private:
    std::vector<StaffRow> rows_;
    DepartmentList* departments_;
    XpTextBox* search_;
    XpCommand* assess_;
    XpCommand* sms_;
};

}  // namespace tamsel
