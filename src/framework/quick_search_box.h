#pragma once

#include "core/app_context.h"
#include "core/quick_search.h"
#include "framework/text_boxes.h"

#include <functional>

namespace tamsel {

class XpGrid;
class XpLabel;

// The box "快速查找：" of a list: at every change of its text the grid keeps the rows whose fields match,
// the first of them current; an empty text shows every row. Either way it replaces the narrowing before.
class QuickSearchBox : public XpTextBox {
    Q_OBJECT
  public:
    using Matches = std::function<bool(int slot, const QuickSearch&)>;
    QuickSearchBox(AppContext& app, XpGrid* grid, const QString& tooltip, Matches matches, QWidget* parent);
    // A box that stands above its grid and so is made before it; searchIn() gives it the grid.
    QuickSearchBox(AppContext& app, const QString& tooltip, QWidget* parent);
    void searchIn(XpGrid* grid, Matches matches);
    // The list was read again: a text in the box narrows it again; an empty box leaves it as it is.
    void searchAgain();
    // The label "快速查找：" that goes before the box.
    XpLabel* label() const { return label_; }

  signals:
    // After the grid was narrowed.
    void searched();

  private:
    void search(const QString& text);
    AppContext& app_;
    XpGrid* grid_ = nullptr;
    Matches matches_;
    XpLabel* label_;
};

}  // namespace tamsel
