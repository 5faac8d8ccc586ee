#pragma once

#include "fees/rules/receipt_save.h"
#include "framework/xp_form.h"

#include <QPointer>
#include <QVariantList>

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace tamsel {

class XpCommand;
class XpComboBox;
class XpGrid;
class XpLabel;
class XpTextBox;
class Price;

// What the charging forms share: the header (number, date, child, class, fee level, balance, way of
// payment, handler, memo), the list of lines with its totals row, the amounts due, owing and received, the
// save, the printing and the next receipt. A form adds its own way of entering lines.
class ReceiptForm : public OperationForm {
    Q_OBJECT
  public:
    // Who pays: a child chosen from the roster, or a new entrant typed by name and enrolled by the save.
    enum class Payer { Chosen, NewEntrant };

    // args: an optional stored receipt's TransId and the calling form, whose refresh runs after a save.
    ReceiptForm(AppContext& app, QWidget* parent, const QVariantList& args, QString screenName,
                const QString& title, QString editTitle, Payer payer = Payer::Chosen);

    bool init() override;

    bool editMode() const { return storedId_ != 0; }
    bool saved() const { return saved_; }
    const std::vector<ReceiptLine>& lines() const { return lines_; }
    int childId() const;
    // The fee level shown, 0 for none.
    int levelId() const;
    ReceiptDraft draft() const;

    // The controls, by the names the office knows them under.
    XpTextBox* transCode = nullptr;
    QDateEdit* transDate = nullptr;
    // A chosen child; none of these on a new entrant's form.
    XpTextBox* pinYin = nullptr;
    XpComboBox* childBox = nullptr;
    XpCommand* selectChild = nullptr;
    XpTextBox* childType = nullptr;
    XpLabel* label1 = nullptr;
    // A new entrant: the name and the class.
    XpTextBox* childName = nullptr;
    XpComboBox* childClass = nullptr;
    XpComboBox* chargeLevel = nullptr;
    Price* prepayment = nullptr;
    XpComboBox* transMode = nullptr;
    XpComboBox* transHandle = nullptr;
    XpTextBox* transMemo = nullptr;
    XpGrid* grid = nullptr;
    QLineEdit* money1 = nullptr;
    XpComboBox* arrearsSwitch = nullptr;
    Price* transArrears = nullptr;
    QLineEdit* money3 = nullptr;
    XpCommand* save1 = nullptr;
    XpCommand* printer = nullptr;
    XpCommand* newButton = nullptr;

    void chooseChild(int childId);
    void saveReceipt();
    void printReceipt();
    void startNew();

  protected:
    // The form's line entry, put between the header and the list, or beside the list.
    virtual QWidget* buildLineEntry() = 0;
    virtual bool entryBesideList() const { return false; }
    // The line over the list: its heading, or a form's instruction.
    virtual QLabel* buildListHeading();
    // The list's grid now stands.
    virtual void gridReady() {}
    // After a child is chosen (and after an edited receipt is read, before its lines are added).
    virtual void childChosen() {}
    // After the operator chose a fee level.
    virtual void levelChosen() {}
    // "+", F11 and F12, each only while its button works.
    virtual void plusKey() {}
    virtual void f12Key() {}
    // The list changed: the grid and every total follow.
    void linesChanged();
    void showRefusal(const Refusal& r);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<ReceiptLine> lines_;
    QString screenName_;

  private:
    void buildHeader();
    void buildChosenChild(QGridLayout* g);
    void buildNewEntrant(QGridLayout* g);
    void buildTotals();
    void fillChildren();
    bool loadStored();
    void refreshTotals();
    Money sum() const;

    Payer payer_;
    Id storedId_ = 0;
    Money collectedAtOpen_;
    QPointer<QWidget> caller_;
    QString title_;
    QString editTitle_;
    bool saved_ = false;
    Money shownBalance_;                  // as the child was chosen: what the receipt prints as the balance
    std::optional<ReceiptMoney> booked_;  // what the save booked
};

}  // namespace tamsel
