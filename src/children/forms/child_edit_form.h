#pragma once

#include "children/rules/child_save.h"
#include "framework/xp_form.h"

#include <QHash>

class QCheckBox;
class QLabel;

namespace tamsel {

class ContinuousAdd;
class DateBox;
class PhotoBox;
class XpCommand;
class XpComboBox;
class XpGrid;
class XpTextBox;

// The child editor: one child with its guardians and photo, added (mode 1, the class to preset) or edited
// (mode 2, the child's id). A graduate is shown only.
class ChildEditForm : public XpForm {
    Q_OBJECT
  public:
    ChildEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    bool adding() const { return adding_; }
    // The control of a caption, such as "姓名" or "所在班级".
    QWidget* field(const QString& caption) const { return fields_.value(caption); }
    XpGrid* guardianGrid() const { return guardianGrid_; }
    std::vector<GuardianRow>& guardians() { return guardians_; }
    PhotoBox* photo() const { return photo_; }
    ContinuousAdd* continuous() const { return continuous_; }
    XpCommand* over;
    XpCommand* cancel;
    XpCommand* addGuardian;
    XpCommand* removeGuardian;

    void save();

  private:
    XpTextBox* text(const QString& caption, int maxLength = 0);
    XpComboBox* list(const QString& caption, const QStringList& entries);
    void loadChild(const Child& c);
    Child entered() const;
    void emptyTextBoxes();

    Id editedId_ = 0;
    bool adding_ = true;
    int presetClass_ = 0;
    QString storedStatus_;
    QHash<QString, QWidget*> fields_;
    XpTextBox* name_;
    XpTextBox* pinYin_;
    XpComboBox* class_;
    XpComboBox* level_;
    XpComboBox* status_;
    DateBox* birthday_;
    DateBox* joinDate_;
    PhotoBox* photo_;
    XpGrid* guardianGrid_;
    std::vector<GuardianRow> guardians_;
    std::vector<Id> removedGuardians_;
    ContinuousAdd* continuous_;
};

}  // namespace tamsel
