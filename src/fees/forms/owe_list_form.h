#pragma once

#include "fees/rules/arrears_list.h"
#include "framework/xp_form.h"

namespace tamsel {

class ReportDate;
class Tree;
class XpCommand;
class XpGrid;
class XpTextBox;

// The receipts of a date range that still carry arrears, the collections on the one clicked, and the way to
// collect more.
class OweListForm : public ReportForm {
    Q_OBJECT
  public:
    OweListForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    Tree* tree = nullptr;
    ReportDate* reportDate = nullptr;
    XpTextBox* search = nullptr;
    XpGrid* grid = nullptr;
    XpGrid* history = nullptr;
    XpCommand* refButton = nullptr;
    XpCommand* collect = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;

    const std::vector<OweRow>& rows() const { return rows_; }
    const std::vector<OweList>& historyRows() const { return history_; }

  public slots:
    void ref();
    void showHistory();
    void collectCurrent();

  private:
    std::vector<OweRow> rows_;
    std::vector<OweList> history_;
};

}  // namespace tamsel
