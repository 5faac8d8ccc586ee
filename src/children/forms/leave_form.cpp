/*
 * Records that a child leaves other than by graduating. init loads the choices into choices_ and
 * the child box in the same order, so a box index is also an index into choices_. Choosing a
 * child, in the box or through the picker, runs childChosen, which shows the class and sets owes_;
 * saveLeaving relies on that flag to ask about arrears before it passes the entry to
 * recordLeaving.
 */
#include "children/forms/leave_form.h"

#include "children/rules/leaving.h"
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

LeaveForm::LeaveForm(AppContext& app, QWidget* parent, const QVariantList&)
    : OperationForm(app, parent, u"宝宝离园"_s, u"宝宝离园"_s) {
    titleBand()->setTitle(u"宝宝离园登记"_s);
    setEnterMovesFocus(true);

    auto* card = new XpShape(this);
    auto* fields = new QGridLayout(card);
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    int row = 0;
    // Adds one captioned row to the grid and moves the row counter on, so the order of the calls
    // is the order on screen. A widget given as beside shares the field's cell.
    auto place = [&](const QString& caption, QWidget* field, QWidget* beside = nullptr) {
        auto* label = new XpLabel(caption, card);
        label->setBuddy(field);
        // Strips the padding that is there only for alignment: "备    注" becomes "备 注" through
        // simplified, then "备注" once the space is removed.
        field->setAccessibleName(caption.simplified().remove(u' '));
        fields->addWidget(label, row, 0);
        if (beside) {
            auto* pair = new QHBoxLayout;
            pair->setSpacing(4);
            pair->addWidget(field, 1);
            pair->addWidget(beside);
            fields->addLayout(pair, row, 1);
        } else {
            fields->addWidget(field, row, 1);
        }
        ++row;
    };
    child_ = new XpComboBox(card);
    child_->setToolTip(u"选择宝宝快捷键：F11"_s);
    picker_ = new Select(card);
    picker_->setToolTip(u"快捷键：F11"_s);
    place(u"离园宝宝"_s, child_, picker_);
    class_ = new XpTextBox(card);
    class_->setReadOnly(true);
    // Keeps the read-only class out of the Tab order, while its text can still be selected with
    // the mouse.
    class_->setFocusPolicy(Qt::ClickFocus);
    place(u"所在班级"_s, class_);
    mode_ = new XpComboBox(card);
    mode_->addItems({u"退学"_s, u"休学"_s, u"停学"_s, u"其它"_s});
    place(u"离园方式"_s, mode_);
    reason_ = new XpTextBox(card);
    place(u"离园原因"_s, reason_);
    memo_ = new XpTextBox(card);
    place(u"备    注"_s, memo_);
    date_ = new DateBox(card);
    place(u"离园日期"_s, date_);
    fields->setColumnStretch(1, 1);
    fields->setColumnMinimumWidth(1, 280);
    body()->addWidget(card);

    note_ = new XpLabel(QString(), this);
    note_->setObjectName(u"note"_s);
    note_->setTextFormat(Qt::PlainText);
    note_->hide();
    body()->addWidget(note_);
    body()->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save_ = new Save(this);
    save_->setPrimary(true);
    buttons->addWidget(save_);
    body()->addLayout(buttons);

    // The chain goes from the picker straight to the leaving mode, passing over the class box.
    setTabOrder(child_, picker_);
    setTabOrder(picker_, mode_);
    setTabOrder(mode_, reason_);
    setTabOrder(reason_, memo_);
    setTabOrder(memo_, date_);
    setTabOrder(date_, save_);

    connect(child_, &QComboBox::activated, this, [this] { childChosen(); });
    connect(picker_, &QPushButton::clicked, this, [this] { pickChild(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveLeaving(); });
}

bool LeaveForm::init() {
    if (!OperationForm::init()) return false;
    // Every child whose class exists, whatever its status, as the form opens.
    for (const Child& c : app_.child)
        if (const ChildType* t = app_.childType.find(c.childTypeId))
            choices_.push_back({c.childName, c.childId, t->childTypeName, c.prepayment});
    // Must add exactly one item per choice in the same order, since childChosen looks up choices_
    // by the box index. Sorting or filtering the box alone would pair a child with another child's
    // class and balance.
    for (const Choice& c : choices_) child_->addItem(c.name, qint64(c.childId));
    // Adding items to an empty combo box makes the first one current, so the selection is cleared
    // to force a deliberate choice.
    child_->setCurrentIndex(-1);
    mode_->setCurrentIndex(0);
    date_->setValue(app_.clock->today());
    return true;
}

Id LeaveForm::chosenChild() const {
    return child_->currentIndex() < 0 ? 0 : child_->currentData().toInt();
}

void LeaveForm::pickChild() {
    const Id id = app_.screens->pick(u"selectchild"_s).toInt();
    if (id == 0) return;
    const int at = child_->findData(qint64(id));
    // The picker may return a child that was not among the choices loaded by init; the current
    // selection then stays as it is.
    if (at < 0) return;
    child_->setCurrentIndex(at);
    // Setting the index from code does not raise activated, so the class, the note and owes_ have
    // to be updated by this call.
    childChosen();
}

void LeaveForm::childChosen() {
    const int at = child_->currentIndex();
    if (at < 0) return;
    const Choice& c = choices_[size_t(at)];
    if (c.prepayment > Money())
        app_.messages->information(u"提示："_s, u"当前宝宝帐户内还有未用完的预缴款！"_s);
    class_->setText(c.className);
    const QString note = arrearsNote(arrearsOf(app_, c.childId));
    // Set again for each child chosen, so the note and the question asked on saving belong to the
    // current child. An empty note means no arrears and hides the label.
    owes_ = !note.isEmpty();
    note_->setText(note);
    note_->setVisible(owes_);
}

void LeaveForm::saveLeaving() {
    // owes_ is false until a child has been chosen, so pressing save on an untouched form goes
    // straight to the message asking for a child.
    if (owes_ && !app_.messages->ask(u"操作确认"_s, u" 当前宝宝还有欠费没有处理，您确定要进行离园操作吗？"_s))
        return;
    const Id id = chosenChild();
    if (id < 1) {
        app_.messages->error(u"错误"_s, u"请选择要离园的宝宝！"_s);
        child_->setFocus();
        return;
    }
    // A child deleted since the form opened: there is nothing to record.
    if (!app_.child.contains(id)) {
        close();
        return;
    }
    const LeavingEntry entry{id, mode_->currentText(), date_->value(), reason_->text(), memo_->text()};
    // On failure the form stays open with everything entered still in place, so saving can be
    // tried again.
    if (auto done = recordLeaving(app_, entry); !done) {
        dataErr(app_, done.error());
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"数据保存成功！"_s);
    close();
}

void LeaveForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11) {
        pickChild();
        return;
    }
    // Other keys must go on to the base class, or its own key handling would be lost.
    OperationForm::keyPressEvent(event);
}

}  // namespace tamsel
