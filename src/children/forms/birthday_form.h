#pragma once

#include "framework/xp_form.h"

class QLabel;

namespace tamsel {

class Excel;
class Tree;
class XpGrid;

struct BirthdayChildRow {
    QString className, name, sex;
    DateTime birthday;
    Id childId = 0;
    int childTypeId = 0;
};

struct BirthdayStaffRow {
    QString depaName, name, sex;
    DateTime birthday;
    Id teacId = 0;
};

// This month's birthdays: children not graduated of an existing class, narrowed by class, and staff of an
// existing department whatever their status. Both lists are built once, as the form opens.
class BirthdayForm : public OperationForm {
    Q_OBJECT
  public:
    BirthdayForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpGrid* childGrid() const { return children_; }
    XpGrid* staffGrid() const { return staff_; }
    Tree* tree() const { return tree_; }
    Excel* childExport() const { return childExport_; }
    Excel* staffExport() const { return staffExport_; }
    const std::vector<BirthdayChildRow>& childRows() const { return childRows_; }
    const std::vector<BirthdayStaffRow>& staffRows() const { return staffRows_; }

  private:
    bool build();
    std::vector<BirthdayChildRow> childRows_;
    std::vector<BirthdayStaffRow> staffRows_;
    Tree* tree_;
    XpGrid* children_;
    XpGrid* staff_;
    Excel* childExport_;
    Excel* staffExport_;
};

}  // namespace tamsel
