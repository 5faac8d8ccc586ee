#pragma once

#include "framework/edit_form.h"

namespace tamsel {

// The job titles that staff hold, edited in the grid. Staff refer to them by name only.
class PositionForm : public EditForm {
    Q_OBJECT
  public:
    PositionForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

  protected:
    void onAdd() override;
    void onDelete() override;
};

}  // namespace tamsel
