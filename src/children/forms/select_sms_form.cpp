/*
 * Shows the stored texts in a read-only grid and returns the id of the one picked. The button and
 * the activation of a row both end in chooseCurrent(), while the discard button rejects the dialog
 * without setting a result.
 */
#include "children/forms/select_sms_form.h"

#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/shapes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

SelectSmsForm::SelectSmsForm(AppContext& app, QWidget* parent, const QVariantList&) : XpForm(app, parent) {
    setWindowTitle(u"选择短信内容"_s);
    setClosesOnEscape(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    grid_ = new XpGrid(app_, this);
    grid_->setObjectName(u"texts"_s);
    grid_->setAccessibleName(u"短信列表"_s);
    grid_->setWordWrap(true);
    grid_->verticalHeader()->setDefaultSectionSize(54);
    grid_->setColumns(std::vector<Column<Sms>>{
        {u"ID"_s, 40, &Sms::smsId},
        {u"短信列表"_s, 460, &Sms::smsDetail, Column<Sms>::ReadOnly},
    });
    grid_->setTable(app_.sms);
    grid_->setCellsEditable(false);
    root->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    choose = new XpCommand(u"选择(&O)"_s, u"ok"_s, this);
    discard = new XpCommand(u"放弃(&C)"_s, u"undo"_s, this);
    buttons->addWidget(choose);
    buttons->addWidget(discard);
    root->addLayout(buttons);
    connect(choose, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connect(grid_, &XpGrid::activatedRow, this, [this](int) { chooseCurrent(); });
    connect(discard, &QPushButton::clicked, this, &QDialog::reject);
    // Makes the first text current, so the choose button works at once unless the list is empty.
    grid_->goFirst();
    resize(560, 420);
}

void SelectSmsForm::chooseCurrent() {
    const int slot = grid_->currentSlot();
    if (slot < 0) return;
    // The slot indexes the table's rows, hence atSlot() and not a lookup by id. The result has to
    // be set before accept() ends the dialog.
    setResult(qint64(app_.sms.atSlot(size_t(slot)).smsId));
    accept();
}

}  // namespace tamsel
