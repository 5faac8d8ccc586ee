#include "children/forms/child_edit_form.h"

#include "core/choices.h"
#include "framework/buttons.h"
#include "framework/continuous_add.h"
#include "framework/date_box.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/photo_box.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"
#include "platform/chinese_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

QString comboText(const XpComboBox* box) {
    return box->currentIndex() >= 0 ? box->currentText() : QString();
}

int comboId(const XpComboBox* box) {
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

void pick(XpComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text));
}

}  // namespace

ChildEditForm::ChildEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : XpForm(app, parent) {
    bool numeric = false;
    const int mode = args.value(0).toInt(&numeric);
    adding_ = !(numeric && mode == 2);
    const int second = args.value(1).toInt(&numeric);
    if (adding_)
        presetClass_ = numeric ? second : 0;
    else
        editedId_ = numeric ? second : 0;

    setWindowTitle(u"宝宝入园登记"_s);
    setEnterMovesFocus(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(8);
    auto* band = new TitleBand(u"wizbase"_s, u"宝宝信息"_s, this);
    band->setSubtitle(u"注：后面有“*”项目为必填或必选项。"_s);
    root->addWidget(band);

    auto* card = new XpShape(this);
    auto* cardLayout = new QHBoxLayout(card);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    cardLayout->addLayout(grid, 1);
    root->addWidget(card);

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

    name_ = text(u"姓名"_s);
    place(u"姓名*"_s, name_);
    pinYin_ = text(u"拼音首字"_s);
    pinYin_->setReadOnly(true);
    place(u"拼音首字"_s, pinYin_);
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& t) { pinYin_->setText(topy(t.trimmed())); });
    place(u"学号"_s, text(u"学号"_s));
    class_ = new XpComboBox(this);
    for (const ChildType& c : app_.childType)
        class_->addItem(c.childTypeName.trimmed(), qint64(c.childTypeId));
    place(u"所在班级*"_s, class_);
    level_ = new XpComboBox(this);
    for (const ChargeLevel& l : app_.chargeLevel)
        level_->addItem(l.chargeLevelName.trimmed(), qint64(l.chargeLevelId));
    level_->setCurrentIndex(-1);  // a new child has no fee level until one is picked
    place(u"收费标准*"_s, level_);
    auto* key = text(u"身 份 证"_s, 18);
    place(u"身 份 证"_s, key);
    place(u"性别"_s, list(u"性别"_s, {u"男"_s, u"女"_s}));
    birthday_ = new DateBox(this);
    place(u"出生日期"_s, birthday_);
    place(u"民族"_s, list(u"民族"_s, choices::ethnicGroups()));
    place(u"籍贯"_s, text(u"籍贯"_s));
    place(u"家庭住址"_s, text(u"家庭住址"_s));
    place(u"入学形式"_s, list(u"入学形式"_s, {u"日托"_s, u"周托"_s, u"月托"_s, u"全托"_s, u"其它"_s}));
    joinDate_ = new DateBox(this);
    place(u"入学时间"_s, joinDate_);
    place(u"户口类型"_s, list(u"户口类型"_s, {u"城镇户口"_s, u"农业户口"_s}));
    place(u"户口所在"_s, text(u"户口所在"_s));
    status_ = list(u"当前状态"_s, {u"在校"_s, u"停学"_s, u"其它"_s});
    place(u"当前状态"_s, status_);
    place(u"接送卡号"_s, text(u"接送卡号"_s));
    place(u"介 绍 人"_s, text(u"介 绍 人"_s));
    place(u"备注"_s, text(u"备注"_s));

    photo_ = new PhotoBox(app_, u"选择宝宝照片，照片大小请控制在200K以内"_s, this);
    photo_->setFixedWidth(170);
    cardLayout->addWidget(photo_);

    auto* guardianHead = new QHBoxLayout;
    guardianHead->addWidget(new XpLabel(u"家长信息"_s, this));
    guardianHead->addStretch(1);
    addGuardian = new Add(this);
    removeGuardian = new DeleteButton(this);
    guardianHead->addWidget(addGuardian);
    guardianHead->addWidget(removeGuardian);
    root->addLayout(guardianHead);
    guardianGrid_ = new XpGrid(app_, this);
    guardianGrid_->setObjectName(u"guardians"_s);
    guardianGrid_->autosort = false;
    guardianGrid_->autosavesetting = false;
    using G = Column<GuardianRow>;
    guardianGrid_->setColumns(std::vector<G>{
        {u"家长姓名"_s, 80, &GuardianRow::name},
        {u"性别"_s, 44, &GuardianRow::sex},
        {u"监护关系"_s, 70, &GuardianRow::relation},
        {u"联系方式"_s, 110, &GuardianRow::phone},
        {u"工作单位"_s, 180, &GuardianRow::unit},
        {u"职务"_s, 80, &GuardianRow::post},
        {u"发短信"_s, 50, &GuardianRow::sms},
        {u"编号"_s, 0, &GuardianRow::id, G::Key},
    });
    guardianGrid_->setEditableRows(guardians_);
    guardianGrid_->setCellsEditable(true);
    guardianGrid_->setMinimumHeight(130);
    root->addWidget(guardianGrid_, 1);

    auto* bottom = new QHBoxLayout;
    continuous_ = new ContinuousAdd(this);
    bottom->addWidget(continuous_);
    bottom->addStretch(1);
    over = new Over(this);
    cancel = new Cancel(this);
    bottom->addWidget(over);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    connect(addGuardian, &QPushButton::clicked, this, [this] {
        auto id = app_.store.getNextId(u"Parents"_s);
        if (!id) {
            dataErr(app_, id.error());
            return;
        }
        guardians_.push_back(GuardianRow{.id = *id});
        guardianGrid_->reload();
        guardianGrid_->setCurrentSlot(int(guardians_.size()) - 1);
        const QModelIndex cell = guardianGrid_->model()->index(guardianGrid_->currentIndex().row(), 0);
        guardianGrid_->setCurrentIndex(cell);
        guardianGrid_->setFocus();
        guardianGrid_->edit(cell);
    });
    connect(removeGuardian, &QPushButton::clicked, this, [this] {
        const int slot = guardianGrid_->currentSlot();
        if (slot < 0) return;
        if (guardians_[size_t(slot)].id != 0) removedGuardians_.push_back(guardians_[size_t(slot)].id);
        guardians_.erase(guardians_.begin() + slot);
        guardianGrid_->reload();
        guardianGrid_->goFirst();
        guardianGrid_->setFocus();
    });
    connect(over, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(920, 640);
}

XpTextBox* ChildEditForm::text(const QString&, int maxLength) {
    auto* box = new XpTextBox(this);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

XpComboBox* ChildEditForm::list(const QString&, const QStringList& entries) {
    auto* box = new XpComboBox(this);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    return box;
}

bool ChildEditForm::init() {
    if (!XpForm::init()) return false;
    if (!adding_) {
        if (auto read = app_.child.refreshRow(editedId_); !read) {
            dataErr(app_, read.error());
            return false;
        }
        const Child* c = app_.child.find(editedId_);
        if (!c) return false;
        loadChild(*c);
        if (auto stored = app_.child.loadPhoto(editedId_); stored)
            photo_->setBase64(*stored);
        else
            dataErr(app_, stored.error());
        for (const Parents& p : app_.parents)
            if (p.childId == int(editedId_))
                guardians_.push_back(GuardianRow{p.parentsName, p.parentsSex, p.parentsRelation, p.parentsTel,
                                                 p.parentsUnit, p.parentsPost, p.parentsSms, p.parentsId});
        guardianGrid_->reload();
        setWindowTitle(u"编辑幼儿资料"_s);
        if (c->childStatus == u"毕业"_s) {
            for (QWidget* w : std::initializer_list<QWidget*>{over, cancel, addGuardian, removeGuardian})
                w->setEnabled(false);
            photo_->setEditable(false);
        }
    } else {
        class_->setCurrentIndex(class_->findData(qint64(presetClass_)));
        pick(static_cast<XpComboBox*>(field(u"民族"_s)), app_.settings.ethnic);
        pick(static_cast<XpComboBox*>(field(u"性别"_s)), u"男"_s);
        pick(static_cast<XpComboBox*>(field(u"入学形式"_s)), u"日托"_s);
        pick(status_, u"在校"_s);
        birthday_->setValue(app_.clock->today());
        joinDate_->setValue(app_.clock->today());
    }
    name_->setFocus();
    return true;
}

void ChildEditForm::loadChild(const Child& c) {
    const auto set = [this](const QString& caption, const QString& value) {
        static_cast<XpTextBox*>(field(caption))->setText(value);
    };
    name_->setText(c.childName);
    pinYin_->setText(c.childPinYin);
    set(u"学号"_s, c.childSid);
    class_->setCurrentIndex(class_->findData(qint64(c.childTypeId)));
    level_->setCurrentIndex(level_->findData(qint64(c.childChargeLevelId)));
    set(u"身 份 证"_s, c.childKey);
    pick(static_cast<XpComboBox*>(field(u"性别"_s)), c.childSex);
    birthday_->setValue(c.childBirthday);
    pick(static_cast<XpComboBox*>(field(u"民族"_s)), c.childEthnic);
    set(u"籍贯"_s, c.childHometown);
    set(u"家庭住址"_s, c.childAdd);
    pick(static_cast<XpComboBox*>(field(u"入学形式"_s)), c.childSion);
    joinDate_->setValue(c.childJoinDate);
    pick(static_cast<XpComboBox*>(field(u"户口类型"_s)), c.childAccountType);
    set(u"户口所在"_s, c.childAccount);
    storedStatus_ = c.childStatus;
    pick(status_, c.childStatus);
    set(u"接送卡号"_s, c.childCode);
    set(u"介 绍 人"_s, c.childPresent);
    set(u"备注"_s, c.childMemo);
}

Child ChildEditForm::entered() const {
    const auto text = [this](const QString& caption) {
        return static_cast<XpTextBox*>(field(caption))->text();
    };
    const auto combo = [this](const QString& caption) {
        return comboText(static_cast<XpComboBox*>(field(caption)));
    };
    Child c;
    c.childId = editedId_;
    c.childName = name_->text().trimmed();
    c.childPinYin = pinYin_->text();
    c.childSid = text(u"学号"_s).trimmed();
    c.childTypeId = comboId(class_);
    c.childChargeLevelId = comboId(level_);
    c.childKey = text(u"身 份 证"_s).trimmed();
    c.childSex = combo(u"性别"_s);
    c.childBirthday = birthday_->value();
    c.childEthnic = combo(u"民族"_s);
    c.childHometown = text(u"籍贯"_s).trimmed();
    c.childAdd = text(u"家庭住址"_s).trimmed();
    c.childSion = combo(u"入学形式"_s);
    c.childJoinDate = joinDate_->value();
    c.childAccountType = combo(u"户口类型"_s);
    c.childAccount = text(u"户口所在"_s).trimmed();
    // A status the list does not offer ("离园") stays unless one of the three is picked.
    c.childStatus = status_->currentIndex() >= 0 ? status_->currentText() : storedStatus_;
    c.childCode = text(u"接送卡号"_s).trimmed();
    c.childPresent = text(u"介 绍 人"_s).trimmed();
    c.childMemo = text(u"备注"_s).trimmed();
    return c;
}

void ChildEditForm::save() {
    const Child c = entered();
    if (const Verdict refused = checkChildEntry(c, app_.settings.sid == u"否"_s)) {
        app_.messages->show(refused->icon, refused->title, refused->message);
        static const QHash<QString, QString> captions{{u"ChildName"_s, u"姓名"_s},
                                                      {u"ChildSid"_s, u"学号"_s},
                                                      {u"ChildTypeId"_s, u"所在班级"_s},
                                                      {u"childChargeLevelId"_s, u"收费标准"_s}};
        if (QWidget* w = field(captions.value(refused->field))) w->setFocus();
        return;
    }
    const ChildEntry entry{c, photo_->base64(), guardians_, removedGuardians_};
    auto saved = saveChild(app_, adding_, editedId_, entry);
    if (!saved) {
        app_.messages->error(u"错误"_s, u"保存失败！"_s);
        return;
    }
    removedGuardians_.clear();
    if (!continuous_->continuing()) {
        accept();
        return;
    }
    adding_ = true;
    editedId_ = 0;
    setWindowTitle(u"幼儿入学登记"_s);
    if (!continuous_->keeping()) emptyTextBoxes();
    app_.messages->information(u"提示"_s, u"保存成功！"_s);
    name_->setFocus();
}

void ChildEditForm::emptyTextBoxes() {
    for (const QString& caption : {u"姓名"_s, u"拼音首字"_s, u"学号"_s, u"身 份 证"_s, u"籍贯"_s,
                                   u"家庭住址"_s, u"户口所在"_s, u"接送卡号"_s, u"介 绍 人"_s, u"备注"_s})
        static_cast<XpTextBox*>(field(caption))->clear();
}

}  // namespace tamsel
