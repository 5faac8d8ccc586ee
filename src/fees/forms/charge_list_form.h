#pragma once

#include "fees/rules/ledger.h"
#include "framework/xp_form.h"

namespace tamsel {

class ReportDate;
class Tree;
class XpCommand;
class XpComboBox;
class XpGrid;
class XpTextBox;

// The fee ledger: receipts line by line, of a date range or of one child; voids and opens them.
class ChargeListForm : public ReportForm {
    Q_OBJECT
  public:
    ChargeListForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    Tree* tree = nullptr;
    ReportDate* reportDate = nullptr;
    XpComboBox* mode = nullptr;
    XpComboBox* type = nullptr;
    XpTextBox* search = nullptr;
    XpGrid* grid = nullptr;
    XpCommand* voidButton = nullptr;
    XpCommand* editButton = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;
    XpCommand* refButton = nullptr;

    const std::vector<LedgerLine>& rows() const { return shown_; }

  public slots:
    // The date-range view; a receipt editor runs it after its save.
    void ref();
    void voidCurrent();
    void editCurrent();

  private:
    void query(const std::function<bool(const Trans&)>& keep);
    void show(std::vector<LedgerLine> rows);
    int childId_ = 0;
    std::vector<LedgerLine> queried_;
    std::vector<LedgerLine> shown_;
};

}  // namespace tamsel
