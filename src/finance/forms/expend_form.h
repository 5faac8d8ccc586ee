/*
 * Declares the form for a single income or expense record, whose stored id decides between
 * entering and editing. The field pointers stay null until init() has built the controls, so
 * init() must succeed before the other methods are called.
 */
#pragma once

#include "framework/xp_form.h"

#include <QPointer>

class QDateEdit;

namespace tamsel {

class Price;
class XpCommand;
class XpComboBox;
class XpLabel;
class XpTextBox;

// One income or expense record, entered anew or edited from the journal; saves once and closes.
class ExpendForm : public OperationForm {
    Q_OBJECT
  public:
    ExpendForm(AppContext& app, QWidget* parent, const QVariantList& args = {});
    bool init() override;

    XpComboBox* listType = nullptr;
    XpComboBox* listItem = nullptr;
    XpCommand* select = nullptr;
    Price* money = nullptr;
    QDateEdit* listDate = nullptr;
    XpTextBox* listCode = nullptr;
    XpLabel* modeLabel = nullptr;
    XpComboBox* listMode = nullptr;
    XpTextBox* listInvoice = nullptr;
    XpComboBox* listHandle = nullptr;
    XpTextBox* listMemo = nullptr;
    XpCommand* save1 = nullptr;

    // The id is set once in the constructor, so the mode stays the same for the form's lifetime.
    bool editMode() const { return listId_ != 0; }
    int itemId() const;
    void chooseType(const QString& type);
    void chooseItem(int itemId);
    void pickItem();
    void saveRecord();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Id listId_ = 0;
    // Not owned; QPointer becomes null when the window is destroyed, which saveRecord checks
    // before the refresh.
    QPointer<QObject> caller_;
};

}  // namespace tamsel
