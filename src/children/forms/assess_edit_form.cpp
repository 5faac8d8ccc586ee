/*
 * Shows one assessment record in a small dialog and saves it as a new record or over an existing
 * one. The constructor reads mode and id from the arguments and builds the controls, init fills
 * them from the tables or with defaults, and save checks the entry, stores it and closes the
 * dialog. Which of the two ids is set beforehand depends on adding_; when editing, the staff id is
 * known only after init has read the record.
 */
#include "children/forms/assess_edit_form.h"

#include "children/rules/assessments.h"
#include "core/choices.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

AssessEditForm::AssessEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : OperationForm(app, parent, QString(), u"员工测评"_s) {
    bool numeric = false;
    // Only a first argument that converts to 2 means editing; a missing or unreadable one means
    // adding. So {2, 57} edits record 57, {1, 12} adds for staff member 12, and no arguments give
    // adding with staff id 0. The flag is used again for the id, so adding_ must be settled first.
    const int mode = args.value(0).toInt(&numeric);
    adding_ = !(numeric && mode == 2);
    const int id = args.value(1).toInt(&numeric);
    if (adding_)
        teacId_ = numeric ? id : 0;
    else
        assessId_ = numeric ? id : 0;
    setWindowTitle(adding_ ? u"员工测评"_s : u"编辑测评记录"_s);
    setTitleButtons(*this, TitleButtons::Minimise);
    setFocusFollowsLayout(true);
    titleBand()->setSubtitle(u"对教职员工的日常工作进行奖惩、测评，并记载荣誉档案等。"_s);

    auto* card = new XpShape(this);
    auto* form = new QFormLayout(card);
    form->setLabelAlignment(Qt::AlignRight);
    const auto place = [&](const QString& caption, QWidget* control) {
        auto* label = new XpLabel(caption, this);
        label->setBuddy(control);
        control->setAccessibleName(caption);
        form->addRow(label, control);
    };
    staffName_ = new XpLabel(QString(), this);
    staffName_->setObjectName(u"staffName"_s);
    // Plain text keeps a name that contains markup characters from being rendered as rich text.
    staffName_->setTextFormat(Qt::PlainText);
    place(u"当前员工"_s, staffName_);
    type_ = new XpComboBox(this);
    type_->addItems(choices::assessmentKinds());
    place(u"测评类型"_s, type_);
    item_ = new XpTextBox(this);
    place(u"测评项目"_s, item_);
    date_ = new DateBox(this);
    place(u"测评时间"_s, date_);
    detail_ = new QPlainTextEdit(this);
    // Tab moves on to the next control instead of putting a tab character into the text.
    detail_->setTabChangesFocus(true);
    place(u"测评内容"_s, detail_);
    body()->addWidget(card, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    over = new Over(this);
    cancel = new Cancel(this);
    buttons->addWidget(over);
    buttons->addWidget(cancel);
    body()->addLayout(buttons);
    connect(over, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

bool AssessEditForm::init() {
    if (!adding_) {
        // The row is read afresh before the lookup, so a record deleted meanwhile is noticed and
        // init gives false instead of showing old data.
        if (auto read = app_.assess.refreshRow(assessId_); !read) {
            dataErr(app_, read.error());
            return false;
        }
        const Assess* a = app_.assess.find(assessId_);
        if (!a) {
            app_.messages->error(u"错误"_s, u"此测评记录已被删除！"_s);
            return false;
        }
        teacId_ = a->teacId;
        // Trimmed so that padding in the stored text does not spoil the match. A type that is not
        // in the list gives index -1, which leaves the box without a choice.
        type_->setCurrentIndex(type_->findText(a->assessType.trimmed()));
        item_->setText(a->assessItem);
        date_->setValue(a->assessDate);
        detail_->setPlainText(a->assessDetail);
    } else {
        type_->setCurrentIndex(type_->findText(u"测评"_s));
        date_->setValue(app_.clock->today());
    }
    if (const Teacher* t = app_.teacher.find(teacId_)) staffName_->setText(t->teacName.trimmed());
    return OperationForm::init();
}

void AssessEditForm::save() {
    const AssessEntry entry{type_->currentText(), date_->value(), item_->text(), detail_->toPlainText()};
    // A verdict that holds something is a refusal and brings its own icon, title and text. A
    // refusal or a failed save leaves the dialog open with the input intact; accept is reached
    // only after a successful save.
    if (const Verdict refused = checkAssessEntry(entry)) {
        app_.messages->show(refused->icon, refused->title, refused->message);
        item_->setFocus();
        return;
    }
    auto saved = saveAssessment(app_, adding_, assessId_, teacId_, entry);
    if (!saved) {
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"保存成功！"_s);
    accept();
}

}  // namespace tamsel
