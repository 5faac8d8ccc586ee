#pragma once

#include "framework/xp_form.h"

#include <QHash>

namespace tamsel {

class ContinuousAdd;
class DateBox;
class PhotoBox;
class XpCommand;
class XpComboBox;
class XpTextBox;

// The staff editor: one staff member added (mode 1, the department to preset) or edited (mode 2, the
// staff id), with the photo.
class StaffEditForm : public XpForm {
    Q_OBJECT
  public:
    StaffEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    bool adding() const { return adding_; }
    Id editedId() const { return editedId_; }
    // The control of a caption, such as "姓名" or "所在部门".
    QWidget* field(const QString& caption) const { return fields_.value(caption); }
    PhotoBox* photo() const { return photo_; }
    ContinuousAdd* continuous() const { return continuous_; }
    XpCommand* over;
    XpCommand* cancel;

    void save();

  private:
    XpTextBox* textBox(const QString& caption);
    XpComboBox* combo(const QString& caption, const QStringList& entries);
    void loadStaff(const Teacher& t);
    Teacher entered() const;
    void emptyTextBoxes();

    Id editedId_ = 0;
    bool adding_ = true;
    int presetDepartment_ = 0;
    QHash<QString, QWidget*> fields_;
    XpTextBox* name_;
    XpTextBox* pinYin_;
    XpComboBox* department_;
    DateBox* birthday_;
    DateBox* joinDate_;
    PhotoBox* photo_;
    ContinuousAdd* continuous_;
};

}  // namespace tamsel
