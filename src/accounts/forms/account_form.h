#pragma once

#include "accounts/controls/xp_form.h"

#include <QVariantList>

namespace tamsel {

namespace controls {
class Add;
class DbHeader;
class Delete;
class Edit;
class Exit;
class TreeView;
class XpGrid;
}  // namespace controls

// The list of accounts under the tree of account types; a click on a type narrows the list to the
// accounts of that type and its sub-types.
class AccountForm : public controls::XpForm {
    Q_OBJECT
  public:
    AccountForm(AppContext& app, QWidget* parent, const QVariantList& args);
    bool init() override;

    void onAdd();
    void onEdit();
    void onDelete();
    // The account of the current row, empty for none.
    QString currentAccountId() const;

    controls::TreeView* tree;
    controls::XpGrid* grid;
    controls::DbHeader* dbHeader;
    controls::Add* add;
    controls::Edit* edit;
    controls::Delete* deleteButton;
    controls::Exit* exit;

  protected:
    void showEvent(QShowEvent* event) override;
};

// The account list open over the host window, if any.
AccountForm* openAccountList(QWidget* host);

}  // namespace tamsel
