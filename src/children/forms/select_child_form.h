#pragma once

#include "framework/picker_form.h"

namespace tamsel {

class XpList;

// One row of the picker: a child of a class that exists, whatever its status.
struct PickRow {
    QString className, name, sex;
    DateTime birthday;
    QString address, pinYin;
    Id childId = 0;
    int childTypeId = 0;
};

// The child picker: hands back the chosen child's id, 0 when nothing was chosen.
class SelectChildForm : public PickerForm {
    Q_OBJECT
  public:
    SelectChildForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpList* classes() const { return classes_; }

  private:
    std::vector<PickRow> rows_;
    XpList* classes_;
};

}  // namespace tamsel
