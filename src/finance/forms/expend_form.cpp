/*
 * Enters or edits one income or expense record. init() builds the fields and, when an id was
 * passed, loads the stored record into them; choosing a type refills the item list, so the type
 * has to be set before the item. saveRecord() gathers the fields into a draft and leaves checking
 * and storing to the function of the same name in the rules. A refusal or failure keeps the form
 * open with its entries, and a success tells the calling window to refresh and closes the form.
 */
#include "finance/forms/expend_form.h"

#include "finance/rules/expend_records.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ExpendForm::ExpendForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : OperationForm(app, parent, u"经营收支"_s, u"收支登记"_s) {
    // The first argument is the id of the record to edit; missing or 0 means a new one. The
    // second, if given, is the window to refresh after a save.
    listId_ = args.value(0).toInt();
    if (args.size() > 1) caller_ = args.value(1).value<QObject*>();
    setWindowTitle(u"收支登记"_s);
    setTitleButtons(*this, TitleButtons::Minimise);
    setEnterMovesFocus(true);
    titleBand()->setSubtitle(u"这里用来记录经营中发生的各项费用开支及其它附营业务收入"_s);
}

bool ExpendForm::init() {
    if (!OperationForm::init()) return false;
    auto* card = new XpShape;
    auto* g = new QGridLayout(card);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(10);

    listType = new XpComboBox;
    listType->setObjectName(u"ListType"_s);
    listType->addItems({u"收入"_s, u"支出"_s});
    listItem = new XpComboBox;
    listItem->setObjectName(u"ListItemId"_s);
    select = new Select;
    select->setObjectName(u"select"_s);
    select->setToolTip(u"快捷键：F11"_s);
    money = new Price(nullptr, 8, false);
    money->setObjectName(u"Money"_s);
    listDate = new DateBox(app_.clock->today().date());
    listDate->setObjectName(u"ListDate"_s);
    listCode = new XpTextBox;
    listCode->setObjectName(u"ListCode"_s);
    listMode = new XpComboBox;
    listMode->setObjectName(u"ListMode"_s);
    for (const PayMode& p : app_.payMode) listMode->addItem(p.payModeName.trimmed());
    listMode->setCurrentText(u"现金"_s);
    listInvoice = new XpTextBox;
    listInvoice->setObjectName(u"ListInvoice"_s);
    listHandle = new XpComboBox;
    listHandle->setObjectName(u"ListHandle"_s);
    // The blank entry comes first and is selected by default, so a record can be saved without
    // naming a handler.
    listHandle->addItem(QString());
    for (const Handle& h : app_.handle) listHandle->addItem(h.handleName.trimmed());
    listMemo = new XpTextBox;
    listMemo->setObjectName(u"ListMemo"_s);
    modeLabel = new XpLabel;

    auto put = [&](int row, int column, const QString& caption, QWidget* box, QWidget* beside = nullptr,
                   XpLabel* label = nullptr) {
        if (!label) label = new XpLabel(caption);
        label->setText(caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        box->setAccessibleName(QString(caption).remove(u' ').remove(u'　'));
        g->addWidget(label, row, column * 2);
        if (beside) {
            auto* h = new QHBoxLayout;
            h->addWidget(box, 1);
            h->addWidget(beside);
            g->addLayout(h, row, column * 2 + 1);
        } else {
            g->addWidget(box, row, column * 2 + 1);
        }
    };
    put(0, 0, u"收支类型"_s, listType);
    put(0, 1, u"收支项目"_s, listItem, select);
    put(1, 0, u"金　　额"_s, money);
    put(1, 1, u"收支日期"_s, listDate);
    put(2, 0, u"收支单号"_s, listCode);
    // Passes in its own label, because chooseType rewrites this caption for income and expense.
    put(2, 1, u"付款方式"_s, listMode, nullptr, modeLabel);
    put(3, 0, u"发票号码"_s, listInvoice);
    put(3, 1, u"经 手 人"_s, listHandle);
    auto* memoLabel = new XpLabel(u"收支说明"_s);
    memoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    memoLabel->setBuddy(listMemo);
    listMemo->setAccessibleName(u"收支说明"_s);
    g->addWidget(memoLabel, 4, 0);
    g->addWidget(listMemo, 4, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    body()->addWidget(card);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save1 = new Save;
    save1->setObjectName(u"Save1"_s);
    save1->setPrimary(true);
    buttons->addWidget(save1);
    body()->addLayout(buttons);
    body()->addStretch(1);

    // activated fires only on a choice by the user, so the setCurrentText inside chooseType does
    // not start it again.
    connect(listType, &QComboBox::activated, this, [this](int) { chooseType(listType->currentText()); });
    connect(listItem, &QComboBox::activated, this, [this](int) { money->setFocus(); });
    connect(select, &QPushButton::clicked, this, &ExpendForm::pickItem);
    connect(save1, &QPushButton::clicked, this, &ExpendForm::saveRecord);

    // A new record starts as an expense; the call also fills the item list for the first time.
    chooseType(u"支出"_s);
    if (editMode()) {
        // The row may have gone since the journal listed it; init() then reports that and returns
        // false.
        const ExpendList* r = app_.expendList.find(listId_);
        if (!r) {
            app_.messages->error(u"错误"_s, u"数据可能已被删除！"_s);
            return false;
        }
        // The stored sign carries the type: above 0 is income, anything else an expense. A stored
        // -120.00 opens as 支出 with 120.00 in the amount box.
        chooseType(r->listMoney > Money() ? u"收入"_s : u"支出"_s);
        // Must follow chooseType, which empties the item list and clears the choice.
        chooseItem(r->listItemId);
        listCode->setText(r->listCode);
        listDate->setDate(r->listDate.date());
        listInvoice->setText(r->listInvoice);
        listMode->setCurrentText(r->listMode.trimmed());
        money->setValue(r->listMoney > Money() ? r->listMoney : -r->listMoney);
        listMemo->setText(r->listMemo.trimmed());
        listHandle->setCurrentText(r->listHandle.trimmed());
        // Type and item are fixed once a record is stored. Disabling the button also stops F11, as
        // pickItem checks it.
        listType->setEnabled(false);
        listItem->setEnabled(false);
        select->setEnabled(false);
        setWindowTitle(u"收支记录修改"_s);
        titleBand()->setTitle(u"收支记录修改"_s);
    }
    // The form sees every key before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // It opens on its first field that takes typing (the amount when editing), Tab going as it is laid out.
    setFocusFollowsLayout(true);
    resize(720, 330);
    return true;
}

// Returns 0 when no item is chosen, which saveRecord passes on in the draft.
int ExpendForm::itemId() const {
    return listItem->currentIndex() < 0 ? 0 : listItem->currentData().toInt();
}

void ExpendForm::chooseType(const QString& type) {
    listType->setCurrentText(type);
    listItem->clear();
    for (const ExpendItem& item : app_.expendItem)
        if (item.itemType.trimmed() == type) listItem->addItem(item.itemName.trimmed(), qint64(item.itemId));
    // Adding to an empty box selects the first item. Clearing that makes the user choose, so no
    // record is booked on an item by accident.
    listItem->setCurrentIndex(-1);
    modeLabel->setText(type == u"收入"_s ? u"收款方式"_s : u"付款方式"_s);
    listMode->setAccessibleName(modeLabel->text());
}

void ExpendForm::chooseItem(int id) {
    // -1 when the item is not in the list of the current type. If the item table lacks it too, the
    // box ends with nothing selected.
    int index = listItem->findData(qint64(id));
    // A stored record keeps its item even when the item's type was changed since.
    if (const ExpendItem* item = app_.expendItem.find(id); index < 0 && item) {
        listItem->addItem(item->itemName.trimmed(), qint64(id));
        index = listItem->count() - 1;
    }
    listItem->setCurrentIndex(index);
}

void ExpendForm::pickItem() {
    // F11 reaches this directly through eventFilter, so a disabled button alone would not keep the
    // item of a stored record from being changed.
    if (!select->isEnabled()) return;
    const int picked = app_.screens->pick(u"selectexpend"_s, {listType->currentText()}).toInt();
    // 0 means nothing was picked; the earlier choice stays.
    if (picked == 0) return;
    chooseItem(picked);
    money->setFocus();
}

void ExpendForm::saveRecord() {
    ExpendDraft d;
    d.listId = listId_;
    // The amount goes into the draft as it stands in the box, and the direction travels separately
    // in this flag.
    d.income = listType->currentText() == u"收入"_s;
    d.itemId = itemId();
    d.amount = money->value();
    d.date = DateTime::fromDate(listDate->date());
    d.code = listCode->text();
    d.invoice = listInvoice->text();
    d.mode = listMode->currentText();
    d.handle = listHandle->currentText();
    d.memo = listMemo->text();
    // The qualifier is needed: inside the class, the member saveRecord hides the free function.
    const Outcome out = tamsel::saveRecord(app_, d);
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        if (out.refused->field == u"ListItemId"_s) {
            // If the chosen item is no longer in the table, the list is rebuilt to drop the stale
            // entry before the focus returns to it.
            if (!app_.expendItem.contains(d.itemId)) chooseType(listType->currentText());
            listItem->setFocus();
        } else if (out.refused->field == u"Money"_s) {
            money->setFocus();
        }
        return;
    }
    if (out.failed) {
        dataErr(app_, *out.failed);
        app_.messages->error(u"错误"_s, u"数据保存失败！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"数据保存成功！"_s);
    // caller_ turns null if that window has been destroyed meanwhile. The method is found by name
    // at run time, so the caller needs an invokable "ref" without arguments; a misspelling would
    // still compile.
    if (caller_) QMetaObject::invokeMethod(caller_, "ref");
    close();
}

// Catches F11 whichever control has the focus, because init() installs this filter on the form's
// child widgets. Returning true keeps the key from the control; all else goes to the base class.
bool ExpendForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
        pickItem();
        return true;
    }
    return OperationForm::eventFilter(watched, event);
}

}  // namespace tamsel
