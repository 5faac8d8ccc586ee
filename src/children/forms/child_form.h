#pragma once

#include "framework/edit_form.h"

class QCheckBox;
class QLabel;

namespace tamsel {

class Link;
class Tree;
class XpCommand;
class XpTextBox;

// One row of the roster: a child with its class's name.
struct RosterRow {
    QString sid, name, sex, key;
    DateTime birthday;
    QString ethnic, hometown, className;
    DateTime joinDate;
    QString sion, address, accountType, account, status, present, code, memo;
    Money prepayment;
    QString pinYin;
    Id childId = 0;
    int childTypeId = 0;
};

// The children roster: every child not graduated, narrowed by class, status or quick search, with the
// editor, deletion with the receipts, the fee ledger, export, import and the import template.
class ChildForm : public EditForm {
    Q_OBJECT
  public:
    ChildForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    void refresh();
    Tree* tree() const { return tree_; }
    QCheckBox* onlyInSchool() const { return onlyInSchool_; }
    XpTextBox* search() const { return search_; }
    QLabel* countLabel() const { return count_; }
    XpCommand* charges() const { return charges_; }
    XpCommand* importButton() const { return import_; }
    Link* templateLink() const { return template_; }
    const std::vector<RosterRow>& rows() const { return rows_; }

  protected:
    void onAdd() override;
    void onEdit() override;
    void onDelete() override;

  private:
    void applyStatus();
    void recountLabel();
    void runImport();
    std::vector<RosterRow> rows_;
    Tree* tree_;
    QCheckBox* onlyInSchool_;
    XpTextBox* search_;
    QLabel* count_;
    XpCommand* charges_;
    XpCommand* import_;
    Link* template_;
};

}  // namespace tamsel
