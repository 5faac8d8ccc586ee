#pragma once

#include "framework/edit_form.h"

namespace tamsel {

// The departments of the staff, edited in the grid.
class DepartmentForm : public EditForm {
    Q_OBJECT
  public:
    DepartmentForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

  protected:
    void onAdd() override;
    void onDelete() override;
    Verdict validate() override;
};

}  // namespace tamsel
