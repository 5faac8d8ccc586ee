/*
 * Turns every change of the text into a new row filter on the grid, then makes the first row
 * current and emits searched(). Until searchIn() has given it a grid, typing has no effect.
 */
#include "framework/quick_search_box.h"

#include "framework/grid/xp_grid.h"
#include "framework/labels.h"

using namespace Qt::StringLiterals;

namespace tamsel {

QuickSearchBox::QuickSearchBox(AppContext& app, XpGrid* grid, const QString& tooltip, Matches matches,
                               QWidget* parent)
    : QuickSearchBox(app, tooltip, parent) {
    searchIn(grid, std::move(matches));
}

QuickSearchBox::QuickSearchBox(AppContext& app, const QString& tooltip, QWidget* parent)
    : XpTextBox(parent), app_(app) {
    setObjectName(u"search"_s);
    setAccessibleName(u"快速查找"_s);
    setToolTip(tooltip);
    label_ = new XpLabel(u"快速查找："_s, parent);
    label_->setBuddy(this);
    connect(this, &QLineEdit::textChanged, this, &QuickSearchBox::search);
}

void QuickSearchBox::searchIn(XpGrid* grid, Matches matches) {
    grid_ = grid;
    matches_ = std::move(matches);
}

void QuickSearchBox::searchAgain() {
    // search() is called directly because the text itself has not changed, so textChanged would
    // not fire.
    if (!QuickSearch(text(), app_.settings.exact).empty()) search(text());
}

void QuickSearchBox::search(const QString& text) {
    if (!grid_) return;
    // The filter takes its own copies of q and matches_, since the grid goes on using it after
    // this call.
    const QuickSearch q(text, app_.settings.exact);
    if (q.empty())
        grid_->setNarrowing({});
    else
        grid_->setNarrowing([matches = matches_, q](int slot) { return matches(slot, q); });
    grid_->goFirst();
    emit searched();
}

}  // namespace tamsel
