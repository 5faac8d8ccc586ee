/*
 * Builds a form of labelled boxes for one staff record and moves the data between them and a
 * Teacher. init() either fills the boxes from a freshly read record or presets them for a new one.
 * save() collects them through entered(), has the entry checked and stores it together with the
 * photo. The labels given in the constructor serve as keys for reading and writing the boxes, so
 * the same strings must be used throughout.
 */
#include "children/forms/staff_edit_form.h"

#include "children/rules/staff_save.h"
#include "core/choices.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/photo_box.h"
#include "framework/text_boxes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

StaffEditForm::StaffEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : RecordEditor(app, parent, args, u"教职员工信息"_s, u"选择教职员工照片，照片大小请控制在200K以内"_s) {
    setWindowTitle(adding_ ? u"教职员工登记"_s : u"编辑教职员工资料"_s);
    department_ = keyedList(u"所在部门*"_s, app_.department, &Department::depaName, &Department::depaId);
    name_ = nameBoxes(u"姓名*"_s, u"拼音首字"_s);
    // The initials cannot be typed here, but the box still takes part: loadStaff() fills it and
    // entered() reads it.
    field(u"拼音首字"_s)->setEnabled(false);
    listBox(u"性别"_s, choices::sexes());
    birthday_ = dateBox(u"出生日期"_s);
    textBox(u"手机"_s);
    listBox(u"民族"_s, choices::ethnicGroups());
    textBox(u"籍贯"_s);
    textBox(u"身 份 证"_s);
    listBox(u"学历"_s, choices::educations());
    listBox(u"政治面貌"_s, choices::politicalStatuses());
    textBox(u"职称"_s);
    // The list offers position names, not ids, because the staff record stores the chosen name
    // itself in teacPost.
    QStringList posts;
    for (const Position& p : app_.position) posts << p.positionName.trimmed();
    listBox(u"职务"_s, posts);
    joinDate_ = dateBox(u"入职时间"_s);
    listBox(u"当前状态"_s, choices::staffStatuses());
    textBox(u"教工编码"_s);
    textBox(u"QQ"_s);
    wideTextBox(u"家庭地址"_s);
    wideTextBox(u"备注"_s);
    connect(over, &QPushButton::clicked, this, [this] { save(); });
    resize(980, 460);
}

bool StaffEditForm::init() {
    if (!adding_) {
        const Teacher* t = rereadEdited(app_.teacher);
        // The record is read again before editing; if that yields none, init() fails instead of
        // showing empty boxes that could be saved.
        if (!t) return false;
        loadStaff(*t);
        loadPhoto(app_.teacher);
    } else {
        pickKey(department_, preset_);
        pick(u"性别"_s, u"女"_s);
        pick(u"民族"_s, u"汉族"_s);
        pick(u"当前状态"_s, u"在职"_s);
        datesFromToday();
    }
    return XpForm::init();
}

// Counterpart of entered(): a field added to one must be added to the other, or an edit would lose
// its stored value. The label has to match the constructor's exactly, including the inner spaces
// of "身 份 证".
void StaffEditForm::loadStaff(const Teacher& t) {
    pickKey(department_, t.depaId);
    name_->setText(t.teacName);
    setText(u"拼音首字"_s, t.teacPinYin);
    pick(u"性别"_s, t.teacSex);
    birthday_->setValue(t.teacBirthday);
    setText(u"手机"_s, t.teacMtel);
    pick(u"民族"_s, t.teacEthnic);
    setText(u"家庭地址"_s, t.teacAdd);
    setText(u"备注"_s, t.teacMemo);
    setText(u"籍贯"_s, t.teacHometown);
    setText(u"QQ"_s, t.teacQQ);
    setText(u"职称"_s, t.teacTitle);
    pick(u"政治面貌"_s, t.teacPolit);
    setText(u"教工编码"_s, t.teacCode);
    setText(u"身 份 证"_s, t.teacKey);
    pick(u"学历"_s, t.teacEduc);
    pick(u"当前状态"_s, t.teacStatus);
    pick(u"职务"_s, t.teacPost);
    joinDate_->setValue(t.teacJoindate);
}

Teacher StaffEditForm::entered() const {
    // Starts from a default Teacher, so a field that is not copied below reaches save() with its
    // default value and not the stored one.
    Teacher t;
    t.teacId = editedId_;
    t.depaId = pickedKey(department_);
    t.teacName = text(u"姓名"_s);
    t.teacPinYin = static_cast<const XpTextBox*>(field(u"拼音首字"_s))->text();
    t.teacSex = picked(u"性别"_s);
    t.teacBirthday = birthday_->value();
    t.teacMtel = text(u"手机"_s);
    t.teacEthnic = picked(u"民族"_s);
    t.teacAdd = text(u"家庭地址"_s);
    t.teacMemo = text(u"备注"_s);
    t.teacHometown = text(u"籍贯"_s);
    t.teacQQ = text(u"QQ"_s);
    t.teacTitle = text(u"职称"_s);
    t.teacPolit = picked(u"政治面貌"_s);
    t.teacCode = text(u"教工编码"_s);
    t.teacKey = text(u"身 份 证"_s);
    t.teacEduc = picked(u"学历"_s);
    t.teacStatus = picked(u"当前状态"_s);
    t.teacPost = picked(u"职务"_s);
    t.teacJoindate = joinDate_->value();
    return t;
}

void StaffEditForm::save() {
    const Teacher t = entered();
    if (const Verdict refused = checkStaffEntry(t)) {
        // Ties the field names used by the check to the boxes on this form; a newly checked field
        // needs an entry here.
        showRefusal(*refused, {{u"TeacName"_s, name_}, {u"DepaId"_s, department_}});
        return;
    }
    // The photo travels beside the record as base64 text, since entered() does not cover it.
    if (!saveStaff(app_, adding_, editedId_, StaffEntry{t, photo()->base64()})) {
        saveFailed();
        return;
    }
    saved(u"教职员工登记"_s);
}

}  // namespace tamsel
