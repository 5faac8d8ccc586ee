#pragma once

#include "finance/rules/expend_reports.h"
#include "framework/xp_form.h"

namespace tamsel {

class ReportDate;
class XpCommand;
class XpComboBox;
class XpGrid;
class XpList;
class XpTextBox;

// The income and expense journal of a period: narrowed by item, type, way of payment, handler or a search;
// records are edited in the entry form and deleted here.
class ExpendListForm : public ReportForm {
    Q_OBJECT
  public:
    ExpendListForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    ReportDate* reportDate = nullptr;
    XpCommand* refButton = nullptr;
    XpList* items = nullptr;
    XpComboBox* type = nullptr;
    XpComboBox* mode = nullptr;
    XpComboBox* handle = nullptr;
    XpTextBox* search = nullptr;
    XpGrid* grid = nullptr;
    XpCommand* editButton = nullptr;
    XpCommand* deleteButton = nullptr;
    XpCommand* excel = nullptr;
    XpCommand* printer = nullptr;

    const std::vector<JournalLine>& rows() const { return shown_; }
    Id currentId() const;

  public slots:
    // The period's records; an entry form runs it after a save made from here.
    void ref();
    void chooseItem(const QString& name);
    void editCurrent();
    void deleteCurrent();

  private:
    void base(std::vector<JournalLine> lines);
    void narrow(const std::function<bool(const JournalLine&)>& keep);
    std::vector<JournalLine> base_;
    std::vector<JournalLine> shown_;
};

}  // namespace tamsel
