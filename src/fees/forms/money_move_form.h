#pragma once

#include "fees/rules/money_moves.h"
#include "framework/xp_form.h"

class QDateEdit;
class QGridLayout;
class QHBoxLayout;

namespace tamsel {

class XpCommand;
class XpComboBox;

// A form that books one payment of a family outside a receipt: a card of labelled fields that ends in the
// way of payment, the handler and the date, and a row of buttons under it.
class MoneyMoveForm : public OperationForm {
    Q_OBJECT
  public:
    bool init() override;

    XpComboBox* mode = nullptr;
    XpComboBox* handle = nullptr;
    QDateEdit* date = nullptr;
    XpCommand* save = nullptr;
    XpCommand* printer = nullptr;

  protected:
    MoneyMoveForm(AppContext& app, QWidget* parent, QString module, const QString& title);

    // A labelled field of the card, with a button beside it when given.
    void addField(const QString& caption, QWidget* field, QWidget* beside = nullptr);
    // Closes the card with the way of payment, the handler, the date and a note across it when given, and
    // lays out the buttons. Gives their row, so that a form can add its own.
    QHBoxLayout* finishCard(QWidget* note = nullptr);
    // Shows a refusal or a failure of the save; true when the payment was booked.
    bool reportOutcome(const MoveOutcome& out);

  private:
    QGridLayout* grid_ = nullptr;
    int row_ = 0;
};

}  // namespace tamsel
