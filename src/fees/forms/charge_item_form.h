#pragma once

#include "framework/edit_form.h"

class QListWidget;

namespace tamsel {

// One row of the fee-item list: an item with the name of its fee level.
struct ChargeItemRow {
    QString levelName;
    QString chargeName;
    QString chargeUnit;
    Money chargeMoney;
    QString chargeInvalid;
    QString chargeMemo;
    Id chargeId = 0;
    int chargeLevelId = 0;
};

// The fee items of every fee level, narrowed by level or quick search, with the item editor and deletion.
class ChargeItemForm : public EditForm {
    Q_OBJECT
  public:
    ChargeItemForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    // Reads the fee items again from the file and lists them all.
    void refresh();
    const std::vector<ChargeItemRow>& rows() const { return rows_; }
    QListWidget* levels() const { return levels_; }
    XpTextBox* search() const { return search_; }
    // The fee level chosen in the level list, 0 for none.
    int chosenLevel() const;

  protected:
    void onAdd() override;
    void onEdit() override;
    void onDelete() override;

  private:
    std::vector<ChargeItemRow> rows_;
    QListWidget* levels_;
    XpTextBox* search_;
};

}  // namespace tamsel
