#pragma once

#include "children/rules/child_save.h"
#include "framework/record_editor.h"

namespace tamsel {

class DateBox;
class XpCommand;
class XpComboBox;
class XpGrid;
class XpTextBox;

// The child editor: one child with its guardians and photo, added (mode 1, the class to preset) or edited
// (mode 2, the child's id). A graduate is shown only.
class ChildEditForm : public RecordEditor {
    Q_OBJECT
  public:
    ChildEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpGrid* guardianGrid() const { return guardianGrid_; }
    std::vector<GuardianRow>& guardians() { return guardians_; }
    XpCommand* addGuardian;
    XpCommand* removeGuardian;

    void save();

  protected:
    void startNext() override;

  private:
    void loadChild(const Child& c);
    Child entered() const;

    XpTextBox* name_;
    XpComboBox* class_;
    XpComboBox* level_;
    XpComboBox* status_;
    DateBox* birthday_;
    DateBox* joinDate_;
    XpGrid* guardianGrid_;
    std::vector<GuardianRow> guardians_;
    std::vector<Id> removedGuardians_;
};

}  // namespace tamsel
