#pragma once

#include "framework/edit_form.h"

namespace tamsel {

class ReportDate;
class XpCommand;
class XpTextBox;

// One graduate as the graduates list shows it.
struct GraduateRow {
    QString sid, name, sex, key;
    DateTime birthday;
    QString ethnic, hometown;
    DateTime leaveDate;
    QString address, memo, pinYin;
    Id childId = 0;
};

// The graduates of a date range: their records, their fee ledgers, and deletion with everything recorded.
class LeaveChildForm : public EditForm {
    Q_OBJECT
  public:
    LeaveChildForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    void refresh();
    ReportDate* dates() const { return dates_; }
    XpTextBox* search() const { return search_; }
    XpCommand* charges() const { return charges_; }
    const std::vector<GraduateRow>& rows() const { return rows_; }

  protected:
    void onEdit() override;
    void onDelete() override;

  private:
    std::vector<GraduateRow> rows_;
    ReportDate* dates_;
    XpTextBox* search_;
    XpCommand* charges_;
};

}  // namespace tamsel
