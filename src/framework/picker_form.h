#pragma once

#include "framework/xp_form.h"

#include <functional>

namespace tamsel {

class QuickSearch;
class XpCommand;
class XpGrid;
class XpTextBox;

// A modal picker: the box "快速查找：" over a grid, a hint, and the buttons select and discard. Enter in the
// grid or a double click chooses like select; Escape, discard or the window's close button give back 0.
class PickerForm : public XpForm {
    Q_OBJECT
  public:
    PickerForm(AppContext& app, QWidget* parent, const QString& caption);

    XpTextBox* search;
    XpGrid* grid;
    XpCommand* choose;
    XpCommand* cancel;

    // Hands back the current row's key and closes; without a row it does nothing.
    void chooseCurrent();

  protected:
    // A panel left of the grid, such as a list that narrows it; before buildPicker.
    void addBeside(QWidget* panel) { beside_ = panel; }
    // Lays the picker out around the grid, whose columns and rows the screen has set. keep: whether a row is
    // listed for the search as typed (empty included); key: what choosing the row hands back.
    void buildPicker(const QString& hint, std::function<bool(int slot, const QuickSearch&)> keep,
                     std::function<QVariant(int slot)> key);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<QVariant(int)> key_;
    QWidget* beside_ = nullptr;
};

}  // namespace tamsel
