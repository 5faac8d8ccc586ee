#include "fees/forms/select_charge_item.h"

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

SelectChargeItem::SelectChargeItem(AppContext& app, QWidget* parent, const QVariantList& args)
    : XpForm(app, parent) {
    level_ = args.value(0).toInt();
    setWindowTitle(u"选择"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setClosesOnEscape(true);
}

bool SelectChargeItem::init() {
    if (!XpForm::init()) return false;
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    search = new XpTextBox;
    search->setObjectName(u"search"_s);
    search->setAccessibleName(u"快速查找："_s);
    auto* searchLabel = new XpLabel(u"快速查找："_s);
    searchLabel->setBuddy(search);
    top->addWidget(searchLabel);
    top->addWidget(search, 1);
    root->addLayout(top);

    grid = new XpGrid(app_, this);
    grid->setObjectName(u"grid"_s);
    grid->setAccessibleName(u"收费项目"_s);
    grid->setColumns<ChargeItem>({
        {u"收费项目"_s, 200, &ChargeItem::chargeName, Column<ChargeItem>::ReadOnly},
        {u"单位"_s, 60, &ChargeItem::chargeUnit, Column<ChargeItem>::ReadOnly},
        {u"金额"_s, 100, &ChargeItem::chargeMoney, Column<ChargeItem>::ReadOnly},
        {u"收费项目说明"_s, 220, &ChargeItem::chargeMemo, Column<ChargeItem>::ReadOnly},
    });
    grid->setTable(app_.chargeItem);
    auto inUse = [this](int slot) {
        const ChargeItem& i = app_.chargeItem.atSlot(size_t(slot));
        return i.chargeLevelId == level_ && i.chargeInvalid.trimmed() == u"否"_s;
    };
    grid->setNarrowing(inUse);
    root->addWidget(grid, 1);

    auto* hint = new XpLabel(
        u"您知道吗？ >>  可以用键盘上下键选择收费项目，选定收费项目后可以按回车键直接返回收费窗口。"_s);
    hint->setWordWrap(true);
    root->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    choose = new XpCommand(u"选择(&O)"_s, u"ok"_s);
    choose->setPrimary(true);
    cancel = new Cancel;
    cancel->setCaption(u"放弃"_s);
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(search, &QLineEdit::textEdited, this, [this, inUse](const QString& text) {
        const QuickSearch q(text, app_.settings.exact);
        grid->setNarrowing([this, inUse, q](int slot) {
            return inUse(slot) && (q.empty() || q.matches(app_.chargeItem.atSlot(size_t(slot)).chargeName));
        });
        grid->goFirst();
    });
    connect(grid, &XpGrid::activatedRow, this, [this](int) { chooseCurrent(); });
    connect(choose, &QPushButton::clicked, this, &SelectChargeItem::chooseCurrent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->installEventFilter(this);
    grid->goFirst();
    grid->setFocus();
    resize(640, 420);
    return true;
}

void SelectChargeItem::chooseCurrent() {
    const int slot = grid->currentSlot();
    if (slot < 0 || grid->shownCount() == 0) return;
    setResult(qint64(app_.chargeItem.atSlot(size_t(slot)).chargeId));
    accept();
}

bool SelectChargeItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return XpForm::eventFilter(watched, event);
}

}  // namespace tamsel
