#pragma once

#include "framework/xp_form.h"

class QDateEdit;
class QLabel;

namespace tamsel {

class XpCommand;
class XpComboBox;
class Price;

// A payment against the arrears of one receipt.
class OweReturnForm : public OperationForm {
    Q_OBJECT
  public:
    // args: the child's name, the receipt's TransId and its arrears as listed.
    OweReturnForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    QLabel* childName;
    Price* owing;
    Price* payment;
    Price* left;
    XpComboBox* mode;
    XpComboBox* handle;
    QDateEdit* date;
    XpCommand* save;
    XpCommand* printer;

    void saveCollection();
    void printCollection();

  private:
    QString name_;
    Id transId_ = 0;
};

}  // namespace tamsel
