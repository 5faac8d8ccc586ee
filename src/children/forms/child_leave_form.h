#pragma once

#include "children/forms/class_list_form.h"

class QCheckBox;

namespace tamsel {

// Graduation: marks the ticked children of one class graduated.
class ChildLeaveForm : public ClassListForm {
    Q_OBJECT
  public:
    ChildLeaveForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    XpComboBox* classBox() const { return class_; }
    QCheckBox* all() const { return all_; }
    void graduate();

  private:
    XpComboBox* class_;
    QCheckBox* all_;
};

}  // namespace tamsel
