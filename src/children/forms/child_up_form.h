#pragma once

#include "children/forms/class_list_form.h"

namespace tamsel {

// Promotion: moves every child of one class into another at once.
class ChildUpForm : public ClassListForm {
    Q_OBJECT
  public:
    ChildUpForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    XpComboBox* source() const { return source_; }
    XpComboBox* target() const { return target_; }
    void promote();

  private:
    XpComboBox* source_;
    XpComboBox* target_;
};

}  // namespace tamsel
