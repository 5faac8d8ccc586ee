#pragma once

#include "framework/quick_search_box.h"
#include "framework/xp_form.h"

class QHBoxLayout;

namespace tamsel {

class XpCommand;
class XpGrid;

// A modal picker over one grid: the quick search above it, a hint and the buttons "选择(&O)" and
// "放弃(&C)" below it. Enter in the grid, a double click and "选择" hand back the key of the current row
// and close; without a current row nothing happens. "放弃", Escape and the close box hand back 0.
class PickerForm : public XpForm {
    Q_OBJECT
  public:
    PickerForm(AppContext& app, QWidget* parent, const QString& title, const QString& hint);

    XpGrid* grid() const { return grid_; }
    QuickSearchBox* search() const { return search_; }
    XpCommand* choose;
    XpCommand* discard;
    void chooseCurrent();

  protected:
    // The quick search over the grid's rows.
    void searchBy(const QString& tooltip, QuickSearchBox::Matches matches);
    // A panel left of the grid, such as a list that narrows it.
    void addBeside(QWidget* panel);
    // The key of a row, handed back when it is chosen.
    virtual Id keyOf(int slot) const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHBoxLayout* top_;
    QHBoxLayout* middle_;
    XpGrid* grid_;
    QuickSearchBox* search_ = nullptr;
};

}  // namespace tamsel
