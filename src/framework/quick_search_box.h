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
    // The label "快速查找：" that goes before the box.
    XpLabel* label() const { return label_; }

  signals:
    // After the grid was narrowed.
    void searched();

  private:
    XpLabel* label_;
};

}  // namespace tamsel
