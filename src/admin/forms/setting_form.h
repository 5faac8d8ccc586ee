/*
 * Declares a dialog whose input widgets are public pointers, while the step that saves them stays
 * private. The pointers have no initialiser here, so none may be read before the constructor has
 * set it.
 */
#pragma once

#include "framework/xp_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tamsel {

// The sixteen settings of the system.
class SettingForm : public XpForm {
    Q_OBJECT
  public:
    SettingForm(AppContext& app, QWidget* parent, const QVariantList& args = {});

    QLineEdit* unitName;
    QComboBox* exact;
    QComboBox* shutDownType;
    QComboBox* ethnic;
    QComboBox* sid;
    QComboBox* chargePrt;
    QComboBox* prepayment;
    QComboBox* childTypeNew;
    QComboBox* chargeLevelNew;
    QComboBox* chargeMode;
    QLineEdit* smsName;
    QLineEdit* smsPassword;
    QLineEdit* smsSign;
    QCheckBox* autoBackup;
    QSpinBox* backupTimes;
    QLineEdit* backupDir;
    QPushButton* pickFolder;
    QPushButton* over;
    QPushButton* cancel;

  private:
    void save();
};

}  // namespace tamsel
