/*
 * Builds a modal dialog in two steps. The constructor only creates the search box, grid and
 * buttons, so that a screen can fill the grid before buildPicker lays everything out and connects
 * it. Typing replaces the grid's row filter, while the select button, an activated row and Enter
 * in the grid all end in chooseCurrent, which sets the result and accepts.
 */
#include "framework/picker_form.h"

#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

PickerForm::PickerForm(AppContext& app, QWidget* parent, const QString& caption) : XpForm(app, parent) {
    setWindowTitle(caption);
    setTitleButtons(*this, TitleButtons::CloseOnly);
    setClosesOnEscape(true);
    search = new XpTextBox(this);
    search->setObjectName(u"search"_s);
    search->setAccessibleName(u"快速查找："_s);
    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    choose = new XpCommand(u"选择(&O)"_s, u"ok"_s, this);
    choose->setObjectName(u"select"_s);
    choose->setPrimary(true);
    cancel = new Cancel(this);
}

void PickerForm::buildPicker(const QString& hint, std::function<bool(int, const QuickSearch&)> keep,
                             std::function<QVariant(int)> key) {
    key_ = std::move(key);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* searchLabel = new XpLabel(u"快速查找："_s, this);
    searchLabel->setBuddy(search);
    top->addWidget(searchLabel);
    top->addWidget(search, 1);
    root->addLayout(top);
    auto* middle = new QHBoxLayout;
    // The panel is taken up only here, so one set after this call would never enter the layout.
    if (beside_) middle->addWidget(beside_);
    middle->addWidget(grid, 1);
    root->addLayout(middle, 1);
    auto* hintLabel = new XpLabel(hint, this);
    hintLabel->setWordWrap(true);
    root->addWidget(hintLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    // The search is built once per text, not once per row, with the exact setting read anew each
    // time. The filter owns copies of keep and q, so it outlives this call.
    auto narrow = [this, keep = std::move(keep)](const QString& text) {
        const QuickSearch q(text, app_.settings.exact);
        grid->setNarrowing([keep, q](int slot) { return keep(slot, q); });
        grid->goFirst();
    };
    // Run once by hand, since textChanged has not fired yet and keep also decides which rows an
    // empty search lists.
    narrow(QString());
    connect(search, &QLineEdit::textChanged, this, narrow);
    connect(grid, &XpGrid::activatedRow, this, [this](int) { chooseCurrent(); });
    connect(choose, &QPushButton::clicked, this, &PickerForm::chooseCurrent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->installEventFilter(this);
    grid->goFirst();
    grid->setFocus();
}

void PickerForm::chooseCurrent() {
    const int slot = grid->currentSlot();
    // Keeps key_ from being asked for a negative slot, or for any slot while the search leaves no
    // row shown.
    if (slot < 0 || grid->shownCount() == 0) return;
    setResult(key_(slot));
    accept();
}

bool PickerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            // Consumed, so that the grid does not handle the same key press as well.
            return true;
        }
    }
    return XpForm::eventFilter(watched, event);
}

}  // namespace tamsel
