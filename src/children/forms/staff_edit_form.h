#pragma once

#include "framework/record_editor.h"

namespace tamsel {

class DateBox;
class XpComboBox;
class XpTextBox;

// The staff editor: one staff member added (mode 1, the department to preset) or edited (mode 2, the
// staff id), with the photo.
class StaffEditForm : public RecordEditor {
    Q_OBJECT
  public:
    StaffEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    void save();

  private:
    void loadStaff(const Teacher& t);
    Teacher entered() const;

    XpTextBox* name_;
    XpComboBox* department_;
    DateBox* birthday_;
    DateBox* joinDate_;
};

}  // namespace tamsel
