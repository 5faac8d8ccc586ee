/*
 * Lays out the editor of one child, fills it from the stored record or from defaults, and turns
 * the boxes back into a record to save. The constructor makes the fields and the guardian grid,
 * which works on guardians_; init then loads the edited child or presets a new one. On save,
 * entered gathers the boxes, the result is checked, and the child is stored with its photo, its
 * guardians and the ids of guardians taken out. Fields without a member pointer are reached by
 * caption, so a caption changed in the constructor has to change in loadChild, entered, init and
 * save too.
 */
#include "children/forms/child_edit_form.h"

#include "core/choices.h"
#include "framework/buttons.h"
#include "framework/date_box.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/photo_box.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The statuses that may be given by hand. startNext takes their number as the length to which the
// status list is cut back.
const QStringList& offeredStatuses() {
    static const QStringList statuses = {u"在校"_s, u"停学"_s, u"其它"_s};
    return statuses;
}

}  // namespace

ChildEditForm::ChildEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : RecordEditor(app, parent, args, u"宝宝信息"_s, u"选择宝宝照片，照片大小请控制在200K以内"_s) {
    setWindowTitle(u"宝宝入园登记"_s);
    name_ = nameBoxes(u"姓名*"_s, u"拼音首字"_s);
    textBox(u"学号"_s);
    class_ = keyedList(u"所在班级*"_s, app_.childType, &ChildType::childTypeName, &ChildType::childTypeId);
    level_ = keyedList(u"收费标准*"_s, app_.chargeLevel, &ChargeLevel::chargeLevelName,
                       &ChargeLevel::chargeLevelId);
    textBox(u"身 份 证"_s, 18);
    listBox(u"性别"_s, {u"男"_s, u"女"_s});
    birthday_ = dateBox(u"出生日期"_s);
    listBox(u"民族"_s, choices::ethnicGroups());
    textBox(u"籍贯"_s);
    listBox(u"入学形式"_s, {u"日托"_s, u"周托"_s, u"月托"_s, u"全托"_s, u"其它"_s});
    joinDate_ = dateBox(u"入学时间"_s);
    listBox(u"户口类型"_s, {u"城镇户口"_s, u"农业户口"_s});
    textBox(u"户口所在"_s);
    status_ = listBox(u"当前状态"_s, offeredStatuses());
    textBox(u"接送卡号"_s);
    textBox(u"介 绍 人"_s);
    wideTextBox(u"家庭住址"_s);
    wideTextBox(u"备注"_s);

    auto* guardianHead = new QHBoxLayout;
    guardianHead->addWidget(new XpLabel(u"家长信息"_s, this));
    guardianHead->addStretch(1);
    addGuardian = new Add(this);
    removeGuardian = new DeleteButton(this);
    guardianHead->addWidget(addGuardian);
    guardianHead->addWidget(removeGuardian);
    addBelow(guardianHead);
    guardianGrid_ = new XpGrid(app_, this);
    guardianGrid_->setObjectName(u"guardians"_s);
    guardianGrid_->autosort = false;
    guardianGrid_->autosavesetting = false;
    using G = Column<GuardianRow>;
    guardianGrid_->setColumns(std::vector<G>{
        {u"家长姓名"_s, 90, &GuardianRow::name},
        {u"性别"_s, 44, &GuardianRow::sex},
        {u"监护关系"_s, 70, &GuardianRow::relation},
        {u"联系方式"_s, 120, &GuardianRow::phone},
        {u"工作单位"_s, 300, &GuardianRow::unit},
        {u"职务"_s, 100, &GuardianRow::post},
        {u"发短信"_s, 50, &GuardianRow::sms, G::Check},
        {u"编号"_s, 0, &GuardianRow::id, G::Key},
    });
    // Counted from 0, 7 is the last of the eight columns above; a column put in before it moves
    // this index.
    guardianGrid_->setColumnHidden(7, true);  // the guardian's id travels with the row unseen
    // The grid is bound to guardians_ itself, so a change in the vector's length has to be
    // followed by reload, as init and both buttons do.
    guardianGrid_->setEditableRows(guardians_);
    guardianGrid_->setCellsEditable(true);
    guardianGrid_->setMinimumHeight(130);
    addBelow(guardianGrid_, 1);

    connect(addGuardian, &QPushButton::clicked, this, [this] {
        // The id is drawn before the row exists, so a failure here leaves the guardians as they
        // were.
        auto id = app_.store.getNextId(u"Parents"_s);
        if (!id) {
            dataErr(app_, id.error());
            return;
        }
        guardians_.push_back(GuardianRow{.id = *id});
        guardianGrid_->reload();
        // The new guardian is the last slot: with four in the vector, slot 3. The row is then read
        // back from the grid, because a slot is a place in guardians_ and a row a place on the
        // screen.
        guardianGrid_->setCurrentSlot(int(guardians_.size()) - 1);
        const QModelIndex cell = guardianGrid_->model()->index(guardianGrid_->currentIndex().row(), 0);
        guardianGrid_->setCurrentIndex(cell);
        guardianGrid_->setFocus();
        guardianGrid_->edit(cell);
    });
    connect(removeGuardian, &QPushButton::clicked, this, [this] {
        const int slot = guardianGrid_->currentSlot();
        if (slot < 0) return;
        // The id is noted before the row is erased, since afterwards nothing would tell the save
        // which guardian went. A row with id 0 has nothing to note.
        if (guardians_[size_t(slot)].id != 0) removedGuardians_.push_back(guardians_[size_t(slot)].id);
        guardians_.erase(guardians_.begin() + slot);
        guardianGrid_->reload();
        guardianGrid_->goFirst();
        guardianGrid_->setFocus();
    });
    connect(over, &QPushButton::clicked, this, [this] { save(); });
    resize(1000, 640);
}

bool ChildEditForm::init() {
    if (!XpForm::init()) return false;
    if (!adding_) {
        // The record is read again before it is shown; if that gives no child, the form does not
        // open for editing and init returns false.
        const Child* c = rereadEdited(app_.child);
        if (!c) return false;
        loadChild(*c);
        loadPhoto(app_.child);
        for (const Parents& p : app_.parents)
            if (p.childId == int(editedId_))
                guardians_.push_back(GuardianRow{p.parentsName, p.parentsSex, p.parentsRelation, p.parentsTel,
                                                 p.parentsUnit, p.parentsPost, p.parentsSms, p.parentsId});
        guardianGrid_->reload();
        setWindowTitle(u"编辑幼儿资料"_s);
        // A graduate's record can be looked at but not changed. The guardian buttons and cells are
        // switched off here one by one, beside showOnly.
        if (c->childStatus == u"毕业"_s) {
            showOnly();
            addGuardian->setEnabled(false);
            removeGuardian->setEnabled(false);
            guardianGrid_->setCellsEditable(false);
        }
    } else {
        // A new child starts in the class handed to the form and with the commonest choices filled
        // in; the operator can change them before saving.
        pickKey(class_, preset_);
        pick(u"民族"_s, app_.settings.ethnic);
        pick(u"性别"_s, u"男"_s);
        pick(u"入学形式"_s, u"日托"_s);
        pick(u"当前状态"_s, u"在校"_s);
        datesFromToday();
    }
    return true;
}

// Counterpart of entered: a field with a box belongs in both, or an edit would show a value that
// is not saved, or save one that was never shown.
void ChildEditForm::loadChild(const Child& c) {
    name_->setText(c.childName);
    setText(u"拼音首字"_s, c.childPinYin);
    setText(u"学号"_s, c.childSid);
    pickKey(class_, c.childTypeId);
    pickKey(level_, c.childChargeLevelId);
    setText(u"身 份 证"_s, c.childKey);
    pick(u"性别"_s, c.childSex);
    birthday_->setValue(c.childBirthday);
    pick(u"民族"_s, c.childEthnic);
    setText(u"籍贯"_s, c.childHometown);
    setText(u"家庭住址"_s, c.childAdd);
    pick(u"入学形式"_s, c.childSion);
    joinDate_->setValue(c.childJoinDate);
    pick(u"户口类型"_s, c.childAccountType);
    setText(u"户口所在"_s, c.childAccount);
    // A status that the list does not offer ("离园") shows and stays unless one of the three is picked.
    pick(u"当前状态"_s, c.childStatus);
    setText(u"接送卡号"_s, c.childCode);
    setText(u"介 绍 人"_s, c.childPresent);
    setText(u"备注"_s, c.childMemo);
}

// Starts from a blank Child, so a field without a box, such as prepayment, holds its default here
// and not the stored value.
Child ChildEditForm::entered() const {
    Child c;
    c.childId = editedId_;
    c.childName = text(u"姓名"_s);
    c.childPinYin = static_cast<const XpTextBox*>(field(u"拼音首字"_s))->text();
    c.childSid = text(u"学号"_s);
    c.childTypeId = pickedKey(class_);
    c.childChargeLevelId = pickedKey(level_);
    c.childKey = text(u"身 份 证"_s);
    c.childSex = picked(u"性别"_s);
    c.childBirthday = birthday_->value();
    c.childEthnic = picked(u"民族"_s);
    c.childHometown = text(u"籍贯"_s);
    c.childAdd = text(u"家庭住址"_s);
    c.childSion = picked(u"入学形式"_s);
    c.childJoinDate = joinDate_->value();
    c.childAccountType = picked(u"户口类型"_s);
    c.childAccount = text(u"户口所在"_s);
    c.childStatus = picked(u"当前状态"_s);
    c.childCode = text(u"接送卡号"_s);
    c.childPresent = text(u"介 绍 人"_s);
    c.childMemo = text(u"备注"_s);
    return c;
}

// Nothing is written until the check has passed. A refusal or a failed save returns early and
// leaves the boxes as typed.
void ChildEditForm::save() {
    const Child c = entered();
    if (const Verdict refused = checkChildEntry(c, app_.settings.sid == u"否"_s)) {
        // The refusal names its field by a column name; this table ties each name to the box on
        // the form.
        showRefusal(*refused, {{u"ChildName"_s, name_},
                               {u"ChildSid"_s, field(u"学号"_s)},
                               {u"ChildTypeId"_s, class_},
                               {u"childChargeLevelId"_s, level_}});
        return;
    }
    const ChildEntry entry{c, photo()->base64(), guardians_, removedGuardians_};
    if (!saveChild(app_, adding_, editedId_, entry)) {
        saveFailed();
        return;
    }
    // Cleared only after success: if the save fails, the ids stay and go along with the next try.
    removedGuardians_.clear();
    saved(u"幼儿入学登记"_s);
}

// Cuts the status list from its end: with a fourth entry, index 3 goes and the three offered ones
// stay.
void ChildEditForm::startNext() {
    // A new child is in school: a status that only leaving or graduating gives ("离园") is not carried over,
    // nor offered any more.
    while (status_->count() > offeredStatuses().size()) status_->removeItem(status_->count() - 1);
    status_->setCurrentIndex(status_->findText(u"在校"_s));
}

}  // namespace tamsel
