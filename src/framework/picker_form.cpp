#include "framework/picker_form.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

PickerForm::PickerForm(AppContext& app, QWidget* parent, const QString& title, const QString& hint)
    : XpForm(app, parent) {
    setWindowTitle(title);
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~Qt::WindowMinMaxButtonsHint);
    setClosesOnEscape(true);
    auto* root = new QVBoxLayout(this);
    top_ = new QHBoxLayout;
    root->addLayout(top_);
    middle_ = new QHBoxLayout;
    grid_ = new XpGrid(app_, this);
    grid_->installEventFilter(this);
    middle_->addWidget(grid_, 1);
    root->addLayout(middle_, 1);

    auto* bottom = new QHBoxLayout;
    auto* hintLine = new XpLabel(hint, this);
    hintLine->setWordWrap(true);
    bottom->addWidget(hintLine, 1);
    choose = new XpCommand(u"选择(&O)"_s, u"ok"_s, this);
    choose->setPrimary(true);
    discard = new XpCommand(u"放弃(&C)"_s, u"undo"_s, this);
    bottom->addWidget(choose);
    bottom->addWidget(discard);
    root->addLayout(bottom);

    connect(grid_, &XpGrid::activatedRow, this, [this](int) { chooseCurrent(); });
    connect(choose, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connect(discard, &QPushButton::clicked, this, &QDialog::reject);
}

void PickerForm::searchBy(const QString& tooltip, QuickSearchBox::Matches matches) {
    search_ = new QuickSearchBox(app_, grid_, tooltip, std::move(matches), this);
    top_->addWidget(search_->label());
    top_->addWidget(search_, 1);
}

void PickerForm::addBeside(QWidget* panel) {
    middle_->insertWidget(0, panel);
}

void PickerForm::chooseCurrent() {
    const int slot = grid_->currentSlot();
    if (slot < 0) return;
    setResult(qint64(keyOf(slot)));
    accept();
}

bool PickerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return XpForm::eventFilter(watched, event);
}

}  // namespace tamsel
