#pragma once

#include "framework/edit_form.h"

namespace tamsel {

class ReportDate;
class XpCommand;
class XpTextBox;

// The list of left children: their leaving records of a date range, the return to the kindergarten and
// the deletion of a left child with everything recorded about it.
class LeaveListForm : public EditForm {
    Q_OBJECT
  public:
    LeaveListForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    void refresh();
    ReportDate* dates() const { return dates_; }
    XpTextBox* search() const { return search_; }
    XpCommand* takeBackButton() const { return back_; }
    const std::vector<Leave>& rows() const { return rows_; }

  protected:
    void onDelete() override;

  private:
    // The left child of the current record; tells the operator when there is none.
    Id currentChild();
    void takeCurrentBack();

    std::vector<Leave> rows_;
    ReportDate* dates_;
    XpTextBox* search_;
    XpCommand* back_;
};

}  // namespace tamsel
