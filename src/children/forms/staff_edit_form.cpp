#include "children/forms/staff_edit_form.h"

#include "children/rules/staff_save.h"
#include "core/choices.h"
#include "framework/buttons.h"
#include "framework/continuous_add.h"
#include "framework/date_box.h"
#include "framework/labels.h"
#include "framework/photo_box.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"
#include "platform/chinese_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

QString comboText(const XpComboBox* box) {
    return box->currentIndex() >= 0 ? box->currentText() : QString();
}

// Shows a stored value; one that the list does not offer is added to it so that saving keeps it.
void pick(XpComboBox* box, const QString& value) {
    int at = box->findText(value);
    if (at < 0 && !value.isEmpty()) {
        box->addItem(value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

const QStringList& textCaptions() {
    static const QStringList captions = {u"姓名"_s, u"拼音首字"_s, u"手机"_s, u"家庭地址"_s, u"备注"_s,
                                         u"籍贯"_s, u"QQ"_s,       u"职称"_s, u"教工编码"_s, u"身 份 证"_s};
    return captions;
}

}  // namespace

StaffEditForm::StaffEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : XpForm(app, parent) {
    bool numeric = false;
    const int mode = args.value(0).toInt(&numeric);
    adding_ = !(numeric && mode == 2);
    const int second = args.value(1).toInt(&numeric);
    if (adding_)
        presetDepartment_ = numeric ? second : 0;
    else
        editedId_ = numeric ? second : 0;

    setWindowTitle(adding_ ? u"教职员工登记"_s : u"编辑教职员工资料"_s);
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~Qt::WindowMinMaxButtonsHint);
    setEnterMovesFocus(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(8);
    auto* band = new TitleBand(u"wizbase"_s, u"教职员工信息"_s, this);
    band->setSubtitle(u"注：后面有“*”项目为必填或必选项。"_s);
    root->addWidget(band);

    auto* card = new XpShape(this);
    auto* cardLayout = new QHBoxLayout(card);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    cardLayout->addLayout(grid, 1);
    root->addWidget(card, 1);

    int at = 0;
    const auto place = [&](const QString& caption, QWidget* control) {
        auto* label = new XpLabel(caption, this);
        label->setBuddy(control);
        control->setAccessibleName(QString(caption).remove(u' ').remove(u'*'));
        fields_.insert(QString(caption).remove(u'*'), control);
        grid->addWidget(label, at / 3, (at % 3) * 2, Qt::AlignRight);
        grid->addWidget(control, at / 3, (at % 3) * 2 + 1);
        ++at;
    };
    // Long texts take a row of their own.
    const auto placeWide = [&](const QString& caption, QWidget* control) {
        at = (at + 2) / 3 * 3;
        place(caption, control);
        grid->removeWidget(control);
        grid->addWidget(control, (at - 1) / 3, 1, 1, 5);
        at = (at + 2) / 3 * 3;
    };

    department_ = new XpComboBox(this);
    for (const Department& d : app_.department) department_->addItem(d.depaName.trimmed(), qint64(d.depaId));
    department_->setCurrentIndex(-1);
    place(u"所在部门*"_s, department_);
    name_ = textBox(u"姓名"_s);
    place(u"姓名*"_s, name_);
    pinYin_ = textBox(u"拼音首字"_s);
    pinYin_->setEnabled(false);
    place(u"拼音首字"_s, pinYin_);
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& t) { pinYin_->setText(topy(t.trimmed())); });
    place(u"性别"_s, combo(u"性别"_s, choices::sexes()));
    birthday_ = new DateBox(this);
    place(u"出生日期"_s, birthday_);
    place(u"手机"_s, textBox(u"手机"_s));
    place(u"民族"_s, combo(u"民族"_s, choices::ethnicGroups()));
    place(u"籍贯"_s, textBox(u"籍贯"_s));
    place(u"身 份 证"_s, textBox(u"身 份 证"_s));
    place(u"学历"_s, combo(u"学历"_s, choices::educations()));
    place(u"政治面貌"_s, combo(u"政治面貌"_s, choices::politicalStatuses()));
    place(u"职称"_s, textBox(u"职称"_s));
    QStringList posts;
    for (const Position& p : app_.position) posts << p.positionName.trimmed();
    place(u"职务"_s, combo(u"职务"_s, posts));
    joinDate_ = new DateBox(this);
    place(u"入职时间"_s, joinDate_);
    place(u"当前状态"_s, combo(u"当前状态"_s, choices::staffStatuses()));
    place(u"教工编码"_s, textBox(u"教工编码"_s));
    place(u"QQ"_s, textBox(u"QQ"_s));
    placeWide(u"家庭地址"_s, textBox(u"家庭地址"_s));
    placeWide(u"备注"_s, textBox(u"备注"_s));
    grid->setRowStretch(at / 3 + 1, 1);

    photo_ = new PhotoBox(app_, u"选择教职员工照片，照片大小请控制在200K以内"_s, this);
    photo_->setFixedWidth(170);
    cardLayout->addWidget(photo_);

    auto* bottom = new QHBoxLayout;
    continuous_ = new ContinuousAdd(this);
    bottom->addWidget(continuous_);
    bottom->addStretch(1);
    over = new Over(this);
    cancel = new Cancel(this);
    bottom->addWidget(over);
    bottom->addWidget(cancel);
    root->addLayout(bottom);
    connect(over, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 460);
}

XpTextBox* StaffEditForm::textBox(const QString&) {
    return new XpTextBox(this);
}

XpComboBox* StaffEditForm::combo(const QString&, const QStringList& entries) {
    auto* box = new XpComboBox(this);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    return box;
}

bool StaffEditForm::init() {
    if (!adding_) {
        if (auto read = app_.teacher.refreshRow(editedId_); !read) {
            dataErr(app_, read.error());
            return false;
        }
        const Teacher* t = app_.teacher.find(editedId_);
        if (!t) return false;
        loadStaff(*t);
        if (auto stored = app_.teacher.loadPhoto(editedId_); stored)
            photo_->setBase64(*stored);
        else
            dataErr(app_, stored.error());
    } else {
        department_->setCurrentIndex(department_->findData(qint64(presetDepartment_)));
        pick(static_cast<XpComboBox*>(field(u"性别"_s)), u"女"_s);
        pick(static_cast<XpComboBox*>(field(u"民族"_s)), u"汉族"_s);
        pick(static_cast<XpComboBox*>(field(u"当前状态"_s)), u"在职"_s);
        birthday_->setValue(app_.clock->today());
        joinDate_->setValue(app_.clock->today());
    }
    if (!XpForm::init()) return false;
    name_->setFocus();
    return true;
}

void StaffEditForm::loadStaff(const Teacher& t) {
    const auto set = [this](const QString& caption, const QString& value) {
        static_cast<XpTextBox*>(field(caption))->setText(value);
    };
    const auto choose = [this](const QString& caption, const QString& value) {
        pick(static_cast<XpComboBox*>(field(caption)), value.trimmed());
    };
    department_->setCurrentIndex(department_->findData(qint64(t.depaId)));
    name_->setText(t.teacName);
    pinYin_->setText(t.teacPinYin);
    choose(u"性别"_s, t.teacSex);
    birthday_->setValue(t.teacBirthday);
    set(u"手机"_s, t.teacMtel);
    choose(u"民族"_s, t.teacEthnic);
    set(u"家庭地址"_s, t.teacAdd);
    set(u"备注"_s, t.teacMemo);
    set(u"籍贯"_s, t.teacHometown);
    set(u"QQ"_s, t.teacQQ);
    set(u"职称"_s, t.teacTitle);
    choose(u"政治面貌"_s, t.teacPolit);
    set(u"教工编码"_s, t.teacCode);
    set(u"身 份 证"_s, t.teacKey);
    choose(u"学历"_s, t.teacEduc);
    choose(u"当前状态"_s, t.teacStatus);
    choose(u"职务"_s, t.teacPost);
    joinDate_->setValue(t.teacJoindate);
}

Teacher StaffEditForm::entered() const {
    const auto text = [this](const QString& caption) {
        return static_cast<XpTextBox*>(field(caption))->text().trimmed();
    };
    const auto chosen = [this](const QString& caption) {
        return comboText(static_cast<XpComboBox*>(field(caption)));
    };
    Teacher t;
    t.teacId = editedId_;
    t.depaId = department_->currentIndex() >= 0 ? department_->currentData().toInt() : 0;
    t.teacName = name_->text().trimmed();
    t.teacPinYin = pinYin_->text();
    t.teacSex = chosen(u"性别"_s);
    t.teacBirthday = birthday_->value();
    t.teacMtel = text(u"手机"_s);
    t.teacEthnic = chosen(u"民族"_s);
    t.teacAdd = text(u"家庭地址"_s);
    t.teacMemo = text(u"备注"_s);
    t.teacHometown = text(u"籍贯"_s);
    t.teacQQ = text(u"QQ"_s);
    t.teacTitle = text(u"职称"_s);
    t.teacPolit = chosen(u"政治面貌"_s);
    t.teacCode = text(u"教工编码"_s);
    t.teacKey = text(u"身 份 证"_s);
    t.teacEduc = chosen(u"学历"_s);
    t.teacStatus = chosen(u"当前状态"_s);
    t.teacPost = chosen(u"职务"_s);
    t.teacJoindate = joinDate_->value();
    return t;
}

void StaffEditForm::save() {
    const Teacher t = entered();
    if (const Verdict refused = checkStaffEntry(t)) {
        app_.messages->show(refused->icon, refused->title, refused->message);
        if (refused->field == u"TeacName"_s) name_->setFocus();
        if (refused->field == u"DepaId"_s) department_->setFocus();
        return;
    }
    auto saved = saveStaff(app_, adding_, editedId_, StaffEntry{t, photo_->base64()});
    if (!saved) {
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    const bool continuing = continuous_->continuing();
    if (continuing) {
        adding_ = true;
        editedId_ = 0;
        setWindowTitle(u"教职员工登记"_s);
        if (!continuous_->keeping()) emptyTextBoxes();
    }
    app_.messages->information(u"提示"_s, u"保存成功！"_s);
    name_->setFocus();
    if (!continuing) accept();
}

void StaffEditForm::emptyTextBoxes() {
    for (const QString& caption : textCaptions()) static_cast<XpTextBox*>(field(caption))->clear();
}

}  // namespace tamsel
