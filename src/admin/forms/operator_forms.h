#pragma once

#include "framework/xp_form.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tamsel {

class XpGrid;

// The operators: add, edit and delete; an operator named on a receipt stays.
class SysUserForm : public OperationForm {
    Q_OBJECT
  public:
    SysUserForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;
    XpGrid* grid() const { return grid_; }

    QPushButton* add;
    QPushButton* edit;
    QPushButton* remove;

  private:
    void onDelete();
    XpGrid* grid_;
};

// A module of the editor's permission list.
struct PermissionRow {
    QString module;
    bool granted = false;
    int modelId = 0;
};

// One operator with the modules it may open.
class SysUserEditForm : public OperationForm {
    Q_OBJECT
  public:
    SysUserEditForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    QLineEdit* name;
    QLineEdit* memo;
    QCheckBox* changePassword;
    QLineEdit* password;
    QLineEdit* confirmation;
    XpGrid* modules;
    std::vector<PermissionRow> permissions;
    QPushButton* over;
    QPushButton* cancel;

  private:
    void save();
    Id userId_ = 0;
};

// The logged-in operator's own password.
class ChangePasswordForm : public XpForm {
    Q_OBJECT
  public:
    ChangePasswordForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    QLineEdit* password;
    QLineEdit* confirmation;
    QPushButton* confirm;
    QPushButton* cancel;

  private:
    void save();
};

}  // namespace tamsel
