#pragma once

#include "core/app_context.h"
#include "fees/rules/receipt_save.h"
#include "framework/shapes.h"

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace tamsel {

class Amount;
class Price;
class XpCommand;
class XpGrid;
class XpTextBox;

// A field's caption on the charging forms. The field is named by the caption without the spaces that spread
// its characters apart.
QLabel* fieldCaption(const QString& text, QWidget* buddy, Qt::Alignment alignment = Qt::AlignRight);

// The grid of a receipt's lines: item, unit, quantity, price, amount and memo, with totals of the quantities
// and amounts. Read-only, unsorted, without a right-click menu.
XpGrid* lineGrid(AppContext& app, QWidget* parent, const std::vector<ReceiptLine>& lines,
                 const QString& accessibleName, int memoWidth = 300);

// Fee items picked one at a time (F12), given a quantity and added to a list of lines ("+"); the current
// line of the list can be removed. The host says which fee level the picker offers and refreshes its grid and
// totals when the list changes.
class ChargeItemEntry : public XpShape {
    Q_OBJECT
  public:
    struct Captions {
        QString pick;
        QString add;
        QString remove;
    };
    ChargeItemEntry(AppContext& app, std::vector<ReceiptLine>& lines, const Captions& captions,
                    QWidget* parent = nullptr);

    // The fee level whose items the picker offers; nothing when picking must not start (the host has said
    // why).
    std::function<std::optional<int>()> levelToOffer;
    // The list's grid, whose current row "删除" removes.
    void setGrid(XpGrid* grid) { grid_ = grid; }

    XpCommand* selectChargeItem;
    XpTextBox* chargeName;
    XpTextBox* chargeUnit;
    Price* chargePrice;
    Amount* chargeCount;
    Price* count;
    XpTextBox* listMemo;
    XpCommand* add;
    XpCommand* deleteLine;

    void pickChargeItem();
    void addLine();
    void removeLine();
    // The form's "+" and F12, each only while its button works.
    void plusKey();
    void f12Key();
    void clear();

  signals:
    void linesChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void computeAmount();
    AppContext& app_;
    std::vector<ReceiptLine>& lines_;
    XpGrid* grid_ = nullptr;
    int pickedItem_ = 0;
};

}  // namespace tamsel
