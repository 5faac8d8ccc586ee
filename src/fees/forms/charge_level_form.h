#pragma once

#include "framework/edit_form.h"

namespace tamsel {

// The fee levels, edited in the grid.
class ChargeLevelForm : public EditForm {
    Q_OBJECT
  public:
    ChargeLevelForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

  protected:
    void onAdd() override;
    void onDelete() override;
    void onOver() override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace tamsel
