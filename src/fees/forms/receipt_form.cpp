/*
 * Enters, edits, saves and prints a fee receipt, for a child chosen from the list or for a new
 * entrant named on the form. init() builds the controls, then loads a stored receipt or fetches
 * the next code. The lines live in lines_, and linesChanged() brings the grid and the totals up to
 * date with them. draft() gathers the screen into one record that both the cash preview and the
 * save use, so the two work from the same input. After a save booked_ holds the amounts and the
 * form is locked.
 */
#include "fees/forms/receipt_form.h"

#include "core/procedures.h"
#include "fees/forms/charge_item_entry.h"
#include "fees/forms/receipt_print.h"
#include "fees/rules/cash_flow.h"
#include "fees/rules/receipt_templates.h"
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
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Makes a box that only shows a total: it takes no typing, and Tab and mouse clicks give it no
// focus.
QLineEdit* totalBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setObjectName(name);
    box->setProperty("total", true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

ReceiptForm::ReceiptForm(AppContext& app, QWidget* parent, const QVariantList& args, QString screenName,
                         const QString& title, QString editTitle, Payer payer)
    : OperationForm(app, parent, u"收费登记"_s, title),
      screenName_(std::move(screenName)),
      payer_(payer),
      title_(title),
      editTitle_(std::move(editTitle)) {
    // The first argument is the id of a stored receipt, the second the widget to refresh after a
    // save. A second argument that is no widget leaves caller_ null.
    if (!args.isEmpty()) storedId_ = args.value(0).toInt();
    if (args.size() > 1) caller_ = qobject_cast<QWidget*>(args.value(1).value<QObject*>());
    setWindowTitle(title);
    setEnterMovesFocus(true);
    titleBand()->setSubtitle(u"可用数字键和回车键快速录入"_s);
}

bool ReceiptForm::init() {
    if (!OperationForm::init()) return false;
    buildHeader();
    QWidget* entry = buildLineEntry();
    if (!entryBesideList()) body()->addWidget(entry);

    body()->addWidget(buildListHeading());
    // Beside the entry the list has less room, and the memo gives it up.
    grid = lineGrid(app_, this, lines_, u"待添加的收费项目列表"_s, entryBesideList() ? 120 : 300);
    gridReady();
    if (entryBesideList()) {
        auto* row = new QHBoxLayout;
        row->addWidget(grid, 1);
        row->addWidget(entry);
        body()->addLayout(row, 1);
    } else {
        body()->addWidget(grid, 1);
    }
    // The totals must exist before loadStored() and linesChanged(), since both reach
    // refreshTotals(), which writes to money1 and money3 and reads the arrears boxes through
    // draft().
    buildTotals();

    if (payer_ == Payer::Chosen) fillChildren();
    if (editMode()) {
        if (!loadStored()) return false;
    } else {
        // The code is only proposed: transCode stays open for editing, and the draft takes what
        // the box holds at the save.
        auto code = app_.store.nextReceiptCode(app_.clock->today());
        if (!code) {
            tellFailure(app_, u"错误"_s, code.error());
            return false;
        }
        transCode->setText(*code);
    }
    linesChanged();
    grid->goFirst();
    // The form sees every key before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    (pinYin ? pinYin : childName)->setFocus();
    // With its title bar it fits a 1366 × 768 screen that keeps a task bar.
    resize(980, 640);
    return true;
}

QLabel* ReceiptForm::buildListHeading() {
    auto* heading = new XpLabel(u"待添加的收费项目列表"_s);
    heading->setObjectName(u"listTitle"_s);
    return heading;
}

void ReceiptForm::buildHeader() {
    auto* card = new XpShape;
    auto* g = new QGridLayout(card);
    g->setHorizontalSpacing(10);
    transCode = new XpTextBox;
    transCode->setObjectName(u"TransCode"_s);
    transCode->setMaxLength(13);
    transDate = new DateBox(app_.clock->today().date());
    transDate->setObjectName(u"TransDate"_s);
    transMode = new XpComboBox;
    transMode->setObjectName(u"TransMode"_s);
    for (const PayMode& p : app_.payMode) transMode->addItem(p.payModeName.trimmed());
    transMode->setCurrentText(u"现金"_s);
    transHandle = new XpComboBox;
    transHandle->setObjectName(u"TransHandle"_s);
    transHandle->addItem(QString());
    for (const Handle& h : app_.handle) transHandle->addItem(h.handleName.trimmed());
    chargeLevel = new XpComboBox;
    chargeLevel->setObjectName(u"chargelevel"_s);
    for (const ChargeLevel& l : app_.chargeLevel)
        chargeLevel->addItem(l.chargeLevelName.trimmed(), qint64(l.chargeLevelId));
    // No level is chosen at first, and levelId() then gives 0; chooseChild() later sets the
    // child's own level.
    chargeLevel->setCurrentIndex(-1);
    prepayment = new Price;
    prepayment->setObjectName(u"Prepayment"_s);
    prepayment->setReadOnly(true);
    prepayment->setFocusPolicy(Qt::NoFocus);
    transMemo = new XpTextBox;
    transMemo->setObjectName(u"TransMemo"_s);
    transMemo->setMaxLength(250);

    g->addWidget(fieldCaption(u"单号"_s, transCode), 0, 0);
    g->addWidget(transCode, 0, 1);
    g->addWidget(fieldCaption(u"收费日期"_s, transDate), 0, 2);
    g->addWidget(transDate, 0, 3);
    g->addWidget(fieldCaption(u"收款方式"_s, transMode), 0, 4);
    g->addWidget(transMode, 0, 5);
    g->addWidget(fieldCaption(u"经 手 人"_s, transHandle), 0, 6);
    g->addWidget(transHandle, 0, 7);
    if (payer_ == Payer::Chosen) {
        buildChosenChild(g);
    } else {
        buildNewEntrant(g);
    }
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);
    body()->addWidget(card);
    // activated comes from the user's choice only, so levelChosen() does not run when
    // chooseChild() sets the level in code.
    connect(chargeLevel, &QComboBox::activated, this, [this](int) { levelChosen(); });
}

// Lays out rows 1 and 2 for a child already on record. The name and class boxes of a new entrant
// are not made here, so code that serves both kinds has to test payer_ or the pointer before it
// uses a control.
void ReceiptForm::buildChosenChild(QGridLayout* g) {
    pinYin = new XpTextBox;
    pinYin->setObjectName(u"PinYin"_s);
    childBox = new XpComboBox;
    childBox->setObjectName(u"ChildId"_s);
    childBox->setToolTip(u"选择宝宝快捷键：F11"_s);
    selectChild = new Select;
    selectChild->setObjectName(u"SelectChild"_s);
    selectChild->setToolTip(u"快捷键：F11"_s);
    selectChild->setAccessibleName(u"选择幼儿"_s);
    childType = new XpTextBox;
    childType->setObjectName(u"childType"_s);
    childType->setEnabled(false);
    label1 = new XpLabel;
    label1->setObjectName(u"Label1"_s);
    label1->setProperty("warning", true);
    label1->hide();

    auto* childRow = new QHBoxLayout;
    childRow->setContentsMargins(0, 0, 0, 0);
    childRow->addWidget(childBox, 1);
    childRow->addWidget(selectChild);

    g->addWidget(fieldCaption(u"拼音首字"_s, pinYin), 1, 0);
    g->addWidget(pinYin, 1, 1);
    g->addWidget(fieldCaption(u"选择宝宝"_s, childBox), 1, 2);
    g->addLayout(childRow, 1, 3);
    g->addWidget(fieldCaption(u"班级"_s, childType), 1, 4);
    g->addWidget(childType, 1, 5);
    g->addWidget(fieldCaption(u"收费标准"_s, chargeLevel), 1, 6);
    g->addWidget(chargeLevel, 1, 7);
    g->addWidget(fieldCaption(u"预缴余额"_s, prepayment), 2, 0);
    g->addWidget(prepayment, 2, 1);
    g->addWidget(fieldCaption(u"备注"_s, transMemo), 2, 2);
    g->addWidget(transMemo, 2, 3);
    g->addWidget(label1, 2, 4, 1, 4);

    connect(pinYin, &QLineEdit::textEdited, this, [this] { fillChildren(); });
    connect(childBox, &QComboBox::activated, this, [this](int) { chooseChild(childId()); });
    connect(selectChild, &QPushButton::clicked, this, [this] {
        const int picked = app_.screens->pick(u"selectchild"_s).toInt();
        if (picked != 0) chooseChild(picked);
    });
}

// The counterpart for a child not yet on record: the name is typed and the class picked from the
// full list. pinYin, childBox and childType are not made here, and init() and printReceipt() tell
// the two layouts apart by that.
void ReceiptForm::buildNewEntrant(QGridLayout* g) {
    childName = new XpTextBox;
    childName->setObjectName(u"ChildName"_s);
    childClass = new XpComboBox;
    childClass->setObjectName(u"ChildType"_s);
    for (const ChildType& c : app_.childType)
        childClass->addItem(c.childTypeName.trimmed(), qint64(c.childTypeId));
    childClass->setCurrentIndex(-1);
    g->addWidget(fieldCaption(u"宝宝姓名"_s, childName), 1, 0);
    g->addWidget(childName, 1, 1);
    g->addWidget(fieldCaption(u"班级"_s, childClass), 1, 2);
    g->addWidget(childClass, 1, 3);
    g->addWidget(fieldCaption(u"收费标准"_s, chargeLevel), 1, 4);
    g->addWidget(chargeLevel, 1, 5);
    g->addWidget(fieldCaption(u"预缴余额"_s, prepayment), 1, 6);
    g->addWidget(prepayment, 1, 7);
    g->addWidget(fieldCaption(u"备注"_s, transMemo), 2, 0);
    g->addWidget(transMemo, 2, 1, 1, 3);
}

void ReceiptForm::buildTotals() {
    auto* card = new XpShape;
    auto* row = new QHBoxLayout(card);
    money1 = totalBox(u"Money1"_s);
    arrearsSwitch = new XpComboBox;
    arrearsSwitch->setObjectName(u"Arrears"_s);
    arrearsSwitch->addItems({u"是"_s, u"否"_s});
    arrearsSwitch->setCurrentText(u"否"_s);
    transArrears = new Price;
    transArrears->setObjectName(u"TransArrears"_s);
    transArrears->setReadOnly(true);
    money3 = totalBox(u"Money3"_s);
    row->addWidget(fieldCaption(u"本单应收"_s, money1));
    row->addWidget(money1, 1);
    row->addWidget(fieldCaption(u"欠款"_s, arrearsSwitch));
    row->addWidget(arrearsSwitch, 1);
    row->addWidget(fieldCaption(u"本单欠款"_s, transArrears));
    row->addWidget(transArrears, 1);
    row->addWidget(fieldCaption(u"本单实收"_s, money3));
    row->addWidget(money3, 1);
    body()->addWidget(card);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save1 = new Save;
    save1->setObjectName(u"Save1"_s);
    save1->setPrimary(true);
    printer = new Printer;
    printer->setObjectName(u"Printer"_s);
    newButton = new XpCommand(u" 新开单"_s, u"add"_s);
    newButton->setObjectName(u"new"_s);
    newButton->setAccessibleName(u"新开单"_s);
    buttons->addWidget(save1);
    buttons->addWidget(printer);
    buttons->addWidget(newButton);
    body()->addLayout(buttons);

    connect(arrearsSwitch, &QComboBox::activated, this, [this](int) {
        const bool on = arrearsSwitch->currentText() == u"是"_s;
        transArrears->setReadOnly(!on);
        if (on) {
            transArrears->setFocus();
        } else {
            // Turning arrears off also puts the amount back to zero, so that no old figure returns
            // when they are turned on again.
            transArrears->setValue(Money());
        }
        // Needed besides the textChanged connection, because a switch to “是” changes no text in
        // transArrears and yet changes the draft.
        refreshTotals();
    });
    connect(transArrears, &QLineEdit::textChanged, this, [this] { refreshTotals(); });
    connect(save1, &QPushButton::clicked, this, &ReceiptForm::saveReceipt);
    connect(printer, &QPushButton::clicked, this, &ReceiptForm::printReceipt);
    connect(newButton, &QPushButton::clicked, this, &ReceiptForm::startNew);
}

int ReceiptForm::levelId() const {
    return chargeLevel->currentIndex() < 0 ? 0 : chargeLevel->currentData().toInt();
}

// A new entrant has no childBox, and a box without a choice has index -1; both give 0.
int ReceiptForm::childId() const {
    if (!childBox || childBox->currentIndex() < 0) return 0;
    return childBox->currentData().toInt();
}

void ReceiptForm::fillChildren() {
    // The choice is kept by id, because positions shift with the filter. If the initials rule that
    // child out, findData() gives -1 and nobody is chosen.
    const int current = childId();
    const QString typed = pinYin->text().trimmed().toUpper();
    childBox->blockSignals(true);
    childBox->clear();
    for (const Child& c : app_.child) {
        if (!app_.childType.find(c.childTypeId)) continue;  // a child without a class is not offered
        // The typed text must stand at the start: ZX finds ZXM but not LZX. An empty box lets
        // every child with a class through.
        if (!typed.isEmpty() && !c.childPinYin.toUpper().startsWith(typed)) continue;
        childBox->addItem(c.childName.trimmed(), qint64(c.childId));
    }
    childBox->setCurrentIndex(childBox->findData(qint64(current)));
    childBox->blockSignals(false);
}

void ReceiptForm::chooseChild(int id) {
    const Child* c = app_.child.find(id);
    // The form stays untouched when the child or its class is not found; the class is read below
    // without a second check.
    if (!c || !app_.childType.find(c->childTypeId)) return;
    // A child from the picker is taken whatever the initials box holds.
    if (childBox->findData(qint64(id)) < 0) childBox->addItem(c->childName.trimmed(), qint64(id));
    childBox->setCurrentIndex(childBox->findData(qint64(id)));
    chargeLevel->setCurrentIndex(chargeLevel->findData(qint64(c->childChargeLevelId)));
    // Kept for printReceipt(), which prints the balance as it was when the child was chosen.
    shownBalance_ = c->prepayment;
    prepayment->setValue(c->prepayment);
    childType->setText(app_.childType.find(c->childTypeId)->childTypeName.trimmed());
    const Money owing = childArrears(app_, id);
    if (owing > Money()) {
        label1->setText(u"注：当前宝宝有"_s + QString::number(owing.wholeRounded()) +
                        u"元欠费还没有处理！"_s);
        label1->show();
    } else {
        label1->hide();
    }
    refreshTotals();
    childChosen();
}

// Fills the form from a stored receipt. A read that fails shows an error and gives false, which
// ends init() as well; no control is filled before all the reads have succeeded.
bool ReceiptForm::loadStored() {
    std::vector<ReceiptLine> read;
    auto back = app_.trans.refreshRow(storedId_);
    const Trans* t = back ? app_.trans.find(storedId_) : nullptr;
    if (!back) {
        dataErr(app_, back.error());
        return false;
    }
    if (!t) {
        app_.messages->error(u"错误"_s, u"数据异常！"_s);
        return false;
    }
    auto collected = collectedOn(app_, storedId_);
    if (!collected) {
        dataErr(app_, collected.error());
        return false;
    }
    // Goes into each draft next to the id, so that the save is told what had been collected when
    // editing began.
    collectedAtOpen_ = *collected;
    // The order of the columns is the order of the fields in ReceiptLine: r[0] is the item's id,
    // r[3] to r[5] are count, price and total. Changing one without the other mixes them up.
    auto rows = app_.conn.query(
        u"SELECT l.ChargeId, i.chargeName, i.chargeUnit, l.ListCount, l.ListPrice, l.ListTotal, l.ListMemo "
        u"FROM ChargeList l JOIN ChargeItem i ON i.chargeId = l.ChargeId WHERE l.TransId=? ORDER BY l.ListId"_s,
        {qint64(storedId_)});
    if (!rows) {
        dataErr(app_, rows.error());
        return false;
    }
    if (rows->empty()) {
        app_.messages->error(u"错误"_s, u"数据异常！"_s);
        return false;
    }
    // These columns hold the raw integer of a Money; a value of another type, such as NULL,
    // becomes 0.
    auto money = [](const Value& v) {
        return Money::fromRaw(std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : 0);
    };
    for (const auto& r : rows->rows)
        read.push_back({int(std::get<qint64>(r[0])), displayText(r[1]), displayText(r[2]), money(r[3]),
                        money(r[4]), money(r[5]), displayText(r[6])});
    // A copy, since t points into app_.trans and the steps below should not depend on that row
    // staying in place.
    const Trans stored = *t;
    transCode->setText(stored.transCode.trimmed());
    transCode->setEnabled(false);
    transDate->setDate(stored.transDate.date());
    transMemo->setText(stored.transMemo.trimmed());
    // A way of payment cut to its field, or one the list no longer has, is kept.
    QString mode = stored.transMode.trimmed();
    // Only the start has to agree, so a stored “现” finds “现金”. The first entry that fits is taken,
    // and an empty mode is not looked up at all.
    for (const PayMode& p : app_.payMode)
        if (!mode.isEmpty() && p.payModeName.trimmed().startsWith(mode)) {
            mode = p.payModeName.trimmed();
            break;
        }
    if (transMode->findText(mode) < 0) transMode->addItem(mode);
    transMode->setCurrentText(mode);
    const QString handle = stored.transHandle.trimmed();
    if (transHandle->findText(handle) < 0) transHandle->addItem(handle);
    transHandle->setCurrentText(handle);
    const bool owing = stored.transArrears > Money();
    // Setting the text in code does not emit activated, so the read-only state and the amount have
    // to be set here as well.
    arrearsSwitch->setCurrentText(owing ? u"是"_s : u"否"_s);
    transArrears->setReadOnly(!owing);
    transArrears->setValue(stored.transArrears);
    setWindowTitle(editTitle_);
    titleBand()->setTitle(editTitle_);
    chooseChild(stored.childId);
    // The stored lines come after whatever the child brought into the list.
    lines_.insert(lines_.end(), read.begin(), read.end());
    return true;
}

ReceiptDraft ReceiptForm::draft() const {
    ReceiptDraft d;
    d.storedId = storedId_;
    d.collectedAtOpen = collectedAtOpen_;
    d.code = transCode->text().trimmed();
    d.date = DateTime::fromDate(transDate->date());
    // A chosen child goes in by id. A new entrant goes in as a whole Child record, with today as
    // both birthday and joining date.
    if (payer_ == Payer::Chosen) {
        d.childId = childId();
        d.childName = childBox->currentText().trimmed();
    } else {
        Child c = childByName(childName->text());
        c.childTypeId = childClass->currentIndex() < 0 ? 0 : childClass->currentData().toInt();
        c.childChargeLevelId = levelId();
        c.childBirthday = app_.clock->today();
        c.childJoinDate = c.childBirthday;
        c.childEthnic = app_.settings.ethnic;
        d.childName = c.childName;
        d.newChild = std::move(c);
    }
    d.memo = transMemo->text().trimmed();
    d.mode = transMode->currentText();
    d.handle = transHandle->currentText();
    // The amount counts only while the switch stands at “是”; otherwise the arrears are zero,
    // whatever the box holds.
    d.arrears = arrearsSwitch->currentText() == u"是"_s ? transArrears->value() : Money();
    d.lines = lines_;
    return d;
}

// An overflow is caught here, so that refreshing the totals does not throw.
Money ReceiptForm::sum() const {
    Money s;
    try {
        for (const ReceiptLine& l : lines_) s += l.total;
    } catch (const MoneyOverflow&) {
    }
    return s;
}

void ReceiptForm::refreshTotals() {
    money1->setText(sum().toString(2));
    // After the save the booked cash is shown; a preview would work out a receipt that is already
    // in the books.
    if (booked_) {
        money3->setText(booked_->cash.toString(2));
        return;
    }
    // What the save will book as cash, so that the box agrees with the journal.
    auto preview = previewReceipt(app_, draft());
    money3->setText(preview ? preview->cash.toString(2) : QString());
}

// Has to follow a change to lines_, or the grid and the totals go on showing the old list.
void ReceiptForm::linesChanged() {
    grid->setRows(lines_);
    grid->reload();
    grid->recount();
    refreshTotals();
}

void ReceiptForm::showRefusal(const Refusal& r) {
    app_.messages->show(r.icon, r.title, r.message);
    if (r.field.isEmpty()) return;
    // The field of a refusal is looked up as an object name, so the names given while the form is
    // built decide which box gets the focus. When no widget bears the name, the message alone is
    // shown.
    if (auto* w = findChild<QWidget*>(r.field)) w->setFocus();
}

void ReceiptForm::saveReceipt() {
    // The button is disabled after a save, so a further call books nothing, whichever way it
    // comes.
    if (!save1->isEnabled()) return;
    // The prefix reaches the free function; the plain name would find this member.
    const ReceiptSaveOutcome out = tamsel::saveReceipt(app_, draft());
    if (out.refused) {
        showRefusal(*out.refused);
        return;
    }
    if (out.failed) {
        dataErr(app_, *out.failed);
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    // The messages come after the commit.
    if (!out.saved->money.note.isEmpty()) app_.messages->information(u"提示"_s, out.saved->money.note);
    saved_ = true;
    // Set before transArrears, whose textChanged runs refreshTotals(): with booked_ in place that
    // shows the booked cash and makes no new preview.
    booked_ = out.saved->money;
    transArrears->setValue(booked_->arrears);
    refreshTotals();
    // Saved: only the list, printing and the next receipt still work.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            w->setEnabled(false);
    grid->setEnabled(true);
    printer->setEnabled(true);
    newButton->setEnabled(true);
    // Called by name, so the caller needs a slot or invokable method ref(), such as OweListForm
    // has. A receipt opened without a caller skips this.
    if (caller_) QMetaObject::invokeMethod(caller_, "ref");
}

void ReceiptForm::printReceipt() {
    const std::vector<ReceiptLine> rows = storedLines(lines_);
    if (rows.empty()) return;
    ReceiptPrint p;
    p.code = transCode->text().trimmed();
    p.date = DateTime::fromDate(transDate->date());
    p.childName = (childBox ? childBox->currentText() : childName->text()).trimmed();
    p.memo = transMemo->text();
    p.className = (childType ? childType->text() : childClass->currentText()).trimmed();
    p.level = chargeLevel->currentText().trimmed();
    p.handle = transHandle->currentText();
    // The sums are read back from the boxes, so that the paper agrees with the screen; text that
    // is no amount counts as zero.
    p.due = Money::parse(money1->text()).value_or(Money());
    // What the save stored, or would store: no arrears on a sum of 0 or less.
    p.owing = booked_ ? booked_->arrears : storedArrears(p.due, draft().arrears);
    p.received = Money::parse(money3->text()).value_or(Money());
    p.balance = shownBalance_;
    p.lines = rows;
    // Only the setting “标准” selects charge2; any other value prints charge.
    const QString name = app_.settings.chargePrt == u"标准"_s ? u"charge2"_s : u"charge"_s;
    showReceiptReport(app_, this, name, feeReceiptData(app_, p));
}

void ReceiptForm::startNew() {
    // An enabled save button means that nothing is booked yet. The question is put because the new
    // form starts without what was entered here.
    if (save1->isEnabled() && !app_.messages->ask(u"提示"_s, u"当前单据尚未保存，是否新开单？"_s)) return;
    hide();
    app_.screens->open(screenName_);
    close();
    // This runs inside a click signal of the form's own button, so the deletion waits until
    // control is back in the event loop.
    deleteLater();
}

// init() installs this on the child widgets once they are all built. Returning true keeps a key
// from the focused control: a plus is not typed into a box but runs plusKey(), and F11 is
// swallowed even when there is no picker to click.
bool ReceiptForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Plus) {
            plusKey();
            return true;
        }
        if (key->key() == Qt::Key_F11) {
            if (selectChild && selectChild->isEnabled()) selectChild->click();
            return true;
        }
        if (key->key() == Qt::Key_F12) {
            f12Key();
            return true;
        }
    }
    return OperationForm::eventFilter(watched, event);
}

}  // namespace tamsel
