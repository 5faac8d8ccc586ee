#include "framework/quick_search_box.h"

#include "framework/grid/xp_grid.h"
#include "framework/labels.h"

using namespace Qt::StringLiterals;

namespace tamsel {

QuickSearchBox::QuickSearchBox(AppContext& app, XpGrid* grid, const QString& tooltip, Matches matches,
                               QWidget* parent)
    : XpTextBox(parent) {
    setObjectName(u"search"_s);
    setAccessibleName(u"快速查找"_s);
    setToolTip(tooltip);
    label_ = new XpLabel(u"快速查找："_s, parent);
    label_->setBuddy(this);
    connect(this, &QLineEdit::textChanged, this,
            [this, &app, grid, matches = std::move(matches)](const QString& text) {
                const QuickSearch search(text, app.settings.exact);
                if (search.empty())
                    grid->setNarrowing({});
                else
                    grid->setNarrowing([matches, search](int slot) { return matches(slot, search); });
                grid->goFirst();
                emit searched();
            });
}

}  // namespace tamsel
