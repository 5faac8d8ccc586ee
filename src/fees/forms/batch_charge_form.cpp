/*
 * Builds one list of fee items and has it charged to a whole class in a single step. The line
 * entry and the grid both work from lines_: the entry changes the list and signals, and
 * linesChanged shows it again. saveBatch gathers the boxes and the list into a draft and leaves
 * checking and storing to the free function of the same name. After a successful save the inputs
 * are disabled, so one form makes one batch.
 */
#include "fees/forms/batch_charge_form.h"

#include "fees/forms/charge_item_entry.h"
#include "fees/rules/batch_charge.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The accessible name is the caption without its padding spaces: "经 手 人" becomes "经手人".
QLabel* caption(const QString& text, QWidget* buddy) {
    auto* l = new XpLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u' '));
    return l;
}

XpLabel* heading(const QString& text) {
    auto* l = new XpLabel(text);
    l->setObjectName(u"listTitle"_s);
    return l;
}

}  // namespace

BatchChargeForm::BatchChargeForm(AppContext& app, QWidget* parent, const QVariantList&)
    : OperationForm(app, parent, u"批量收费"_s, u"批量收费"_s) {
    setWindowTitle(u"批量收费"_s);
    setEnterMovesFocus(true);
}

// If the base fails, nothing is built here and the public control pointers stay null.
bool BatchChargeForm::init() {
    if (!OperationForm::init()) return false;

    auto* card = new XpShape;
    auto* g = new QGridLayout(card);
    g->setHorizontalSpacing(10);
    childType = new XpComboBox;
    childType->setObjectName(u"ChildTypeId"_s);
    for (const ChildType& t : app_.childType)
        childType->addItem(t.childTypeName.trimmed(), qint64(t.childTypeId));
    // A combo box selects the first item added to it, so the selection is cleared again; otherwise
    // the first class would stand as chosen without anyone having picked it.
    childType->setCurrentIndex(-1);
    chargeLevel = new XpComboBox;
    chargeLevel->setObjectName(u"chargeLevelId"_s);
    for (const ChargeLevel& l : app_.chargeLevel)
        chargeLevel->addItem(l.chargeLevelName.trimmed(), qint64(l.chargeLevelId));
    chargeLevel->setCurrentIndex(-1);
    transHandle = new XpComboBox;
    transHandle->setObjectName(u"TransHandle"_s);
    // The blank first entry is what stands selected at the start, so the handler is an empty
    // string until one is picked.
    transHandle->addItem(QString());
    for (const Handle& h : app_.handle) transHandle->addItem(h.handleName.trimmed());
    transDate = new DateBox(app_.clock->today().date());
    transDate->setObjectName(u"TransDate"_s);
    g->addWidget(caption(u"选择班级"_s, childType), 0, 0);
    g->addWidget(childType, 0, 1);
    g->addWidget(caption(u"收费标准"_s, chargeLevel), 0, 2);
    g->addWidget(chargeLevel, 0, 3);
    g->addWidget(caption(u"经 手 人"_s, transHandle), 0, 4);
    g->addWidget(transHandle, 0, 5);
    g->addWidget(caption(u"收费日期"_s, transDate), 0, 6);
    g->addWidget(transDate, 0, 7);
    auto* note = new XpLabel(
        u"    本功能用于按班级批量生成收费记录。注：生成的批量记录收款方式默认为“现金”，欠款选项默认为不欠款，若有与此不符，请在流水帐中找到生成的收费记录再单独修改。"_s);
    note->setObjectName(u"note"_s);
    note->setWordWrap(true);
    note->setProperty("warning", true);
    g->addWidget(note, 1, 0, 1, 8);
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);
    body()->addWidget(card);

    body()->addWidget(heading(u"在此处选取收费项目"_s));
    entry = new ChargeItemEntry(app_, lines_, {u" 点此选择收费项目"_s, u"添加(&A)"_s, u"删除(&D)"_s});
    // With no fee level chosen the picker offers no item.
    entry->levelToOffer = [this]() -> std::optional<int> {
        // Zero is a level here, not a refusal: the picker still opens. Returning nullopt would
        // make pickChargeItem stop before opening it.
        return chargeLevel->currentIndex() < 0 ? 0 : chargeLevel->currentData().toInt();
    };
    body()->addWidget(entry);

    body()->addWidget(heading(u"等待添加的收费项目列表"_s));
    grid = lineGrid(app_, this, lines_, u"等待添加的收费项目列表"_s);
    entry->setGrid(grid);
    body()->addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save = new XpCommand(u"批量生成收费记录"_s, u"save"_s);
    save->setObjectName(u"Save1"_s);
    save->setPrimary(true);
    buttons->addWidget(save);
    body()->addLayout(buttons);

    connect(entry, &ChargeItemEntry::linesChanged, this, &BatchChargeForm::linesChanged);
    connect(save, &QPushButton::clicked, this, &BatchChargeForm::saveBatch);
    linesChanged();
    // The form sees "+" and F12 before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    childType->setFocus();
    resize(980, 660);
    return true;
}

void BatchChargeForm::linesChanged() {
    grid->setRows(lines_);
    grid->reload();
    grid->recount();
}

// The enabled test also keeps a batch from being saved twice, because a successful save disables
// this button.
void BatchChargeForm::saveBatch() {
    if (!save->isEnabled()) return;
    BatchDraft d;
    // An unselected class goes into the draft as 0; the form makes no check of its own and relies
    // on the outcome to refuse.
    d.classId = childType->currentIndex() < 0 ? 0 : childType->currentData().toInt();
    d.date = DateTime::fromDate(transDate->date());
    d.handle = transHandle->currentText();
    d.lines = lines_;
    // The qualification is needed: inside this member the plain name would find the member itself,
    // which takes no arguments.
    const BatchOutcome out = tamsel::saveBatch(app_, d);
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        // The refused field is an object name, matched against those set in init, so renaming a
        // control there loses the focus jump. With no field named, only the message is shown.
        if (auto* w = out.refused->field.isEmpty() ? nullptr : findChild<QWidget*>(out.refused->field))
            w->setFocus();
        return;
    }
    // After a failure the list and the boxes keep their contents and the button stays enabled, so
    // the user can try again.
    if (out.failed) {
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    saved_ = true;
    // Saved: only the list still works; the window's close box ends the form.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            w->setEnabled(false);
    grid->setEnabled(true);
}

// Returning true swallows the key, so a "+" pressed in a text box such as the memo adds the line
// and is not typed. The filter sits on the widgets that existed when init ran its loop; a control
// created later needs its own installEventFilter.
bool BatchChargeForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Plus) {
            entry->plusKey();
            return true;
        }
        if (key == Qt::Key_F12) {
            entry->f12Key();
            return true;
        }
    }
    return OperationForm::eventFilter(watched, event);
}

}  // namespace tamsel
