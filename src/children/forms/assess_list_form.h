/*
 * Declares the assessment list screen, whose rows, controls and buttons can be read from outside
 * while selection and deletion stay private.
 */
#pragma once

#include "children/rules/assessments.h"
#include "framework/xp_form.h"

namespace tamsel {

class DepartmentList;
class DeleteButton;
class Edit;
class Excel;
class Printer;
class Ref;
class ReportDate;
class XpComboBox;
class XpGrid;
class XpTextBox;

// The assessment records of a date range and type, narrowed by department or quick search, with editing,
// deletion and export.
class AssessListForm : public ReportForm {
    Q_OBJECT
  public:
    AssessListForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    void refresh();
    // refresh assigns a new vector to rows_, so references to single rows must not be kept across
    // it.
    const std::vector<AssessRow>& rows() const { return rows_; }
    ReportDate* range() const { return range_; }
    XpComboBox* type() const { return type_; }
    DepartmentList* departments() const { return departments_; }
    XpTextBox* search() const { return search_; }
    XpGrid* grid() const { return grid_; }
    Ref* ref;
    Edit* edit;
    DeleteButton* deleteButton;
    Excel* excel;
    Printer* printer;

  private:
    Id currentId() const;
    void onDelete();
    // Indexed by grid slot: slot 3 is rows_[3], whatever position the grid shows it in.
    std::vector<AssessRow> rows_;
    ReportDate* range_;
    XpComboBox* type_;
    DepartmentList* departments_;
    XpTextBox* search_;
    XpGrid* grid_;
};

}  // namespace tamsel
