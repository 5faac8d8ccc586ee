#include "admin/forms/setting_form.h"

#include "admin/rules/settings_rules.h"
#include "core/choices.h"
#include "core/settings_store.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

XpComboBox* choiceBox(QWidget* parent, const QString& caption, const QStringList& choices,
                      const QString& current) {
    auto* box = new XpComboBox(parent);
    box->setAccessibleName(caption);
    box->addItems(choices);
    box->setCurrentIndex(std::max(0, int(choices.indexOf(current))));
    return box;
}

XpTextBox* textBox(QWidget* parent, const QString& caption, const QString& value) {
    auto* box = new XpTextBox(parent);
    box->setAccessibleName(caption);
    box->setText(value);
    return box;
}

QString caption(const QString& label) {
    QString plain = label;
    if (plain.endsWith(u'：')) plain.chop(1);
    return plain;
}

}  // namespace

SettingForm::SettingForm(AppContext& app, QWidget* parent, const QVariantList&)
    : XpForm(app, parent, u"系统设置"_s) {
    setWindowTitle(u"系统设置"_s);
    setTitleButtons(*this, TitleButtons::CloseOnly);
    setEnterMovesFocus(true);
    const Settings& s = app_.settings;
    const QStringList yesNo{u"是"_s, u"否"_s};
    // Two columns, so that the form fits a small screen: the kindergarten and the system on the left, SMS
    // and backup on the right.
    auto* root = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    root->addLayout(columns);

    auto* unit = new QGroupBox(u"幼儿园信息设置"_s, this);
    auto* unitRow = new QHBoxLayout(unit);
    unitRow->addWidget(new XpLabel(u"幼儿园名称："_s, unit));
    unitName = textBox(unit, u"幼儿园名称"_s, s.unitName);
    unitName->setMinimumWidth(unitName->fontMetrics().horizontalAdvance(u"小天使幼儿园幼儿"_s) + 16);
    unitRow->addWidget(unitName, 1);
    unitRow->addWidget(new XpLabel(u"必填！"_s, unit));
    unitRow->addWidget(new XpLabel(u"最长6个汉字，如：小天使幼儿园"_s, unit));
    left->addWidget(unit);

    auto* system = new QGroupBox(u"系统参数设置"_s, this);
    auto* systemForm = new QFormLayout(system);
    auto addRow = [](QFormLayout* form, QWidget* owner, const QString& label, QWidget* field) {
        form->addRow(new XpLabel(label, owner), field);
    };
    exact = choiceBox(system, caption(u"快速查询方式："_s), {u"精确匹配"_s, u"模糊匹配"_s}, s.exact);
    shutDownType = choiceBox(system, caption(u"退出软件确认："_s), yesNo, s.shutDownType);
    ethnic = choiceBox(system, caption(u"默认民族："_s), choices::ethnicGroups(), s.ethnic);
    sid = choiceBox(system, caption(u"允许学号为空："_s), yesNo, s.sid);
    chargePrt = choiceBox(system, caption(u"收费单据打印："_s), {u"标准"_s, u"小双"_s}, s.chargePrt);
    prepayment = choiceBox(system, caption(u"使用预缴款："_s), yesNo, s.prepayment);
    childTypeNew = new XpComboBox(system);
    childTypeNew->setAccessibleName(u"新生默认班级"_s);
    for (const ChildType& c : app_.childType)
        childTypeNew->addItem(c.childTypeName.trimmed(), qint64(c.childTypeId));
    childTypeNew->setCurrentIndex(
        std::max(0, childTypeNew->findData(SettingsStore::integerPart(s.childTypeNew))));
    chargeLevelNew = new XpComboBox(system);
    chargeLevelNew->setAccessibleName(u"默认收费标准"_s);
    for (const ChargeLevel& c : app_.chargeLevel)
        chargeLevelNew->addItem(c.chargeLevelName.trimmed(), qint64(c.chargeLevelId));
    chargeLevelNew->setCurrentIndex(
        std::max(0, chargeLevelNew->findData(SettingsStore::integerPart(s.childChargeLevelNew))));
    chargeMode =
        choiceBox(system, u"收费登记模式"_s, {u"日常收费一"_s, u"日常收费二"_s, u"新生入园"_s}, s.chargeMode);
    addRow(systemForm, system, u"快速查询方式："_s, exact);
    addRow(systemForm, system, u"退出软件确认："_s, shutDownType);
    addRow(systemForm, system, u"默认民族："_s, ethnic);
    addRow(systemForm, system, u"允许学号为空："_s, sid);
    addRow(systemForm, system, u"收费单据打印："_s, chargePrt);
    addRow(systemForm, system, u"使用预缴款："_s, prepayment);
    addRow(systemForm, system, u"新生默认班级："_s, childTypeNew);
    addRow(systemForm, system, u"默认收费标准："_s, chargeLevelNew);
    addRow(systemForm, system, u"收费登记模式"_s, chargeMode);
    left->addWidget(system);
    left->addStretch(1);

    auto* sms = new QGroupBox(u"短信发送设置"_s, this);
    auto* smsForm = new QFormLayout(sms);
    smsName = textBox(sms, u"用户名"_s, s.smsName);
    smsPassword = textBox(sms, u"密码"_s, s.smsPassword);
    smsPassword->setEchoMode(QLineEdit::Password);
    smsSign = textBox(sms, u"后缀签名"_s, s.smsSign);
    addRow(smsForm, sms, u"用户名："_s, smsName);
    addRow(smsForm, sms, u"密码："_s, smsPassword);
    addRow(smsForm, sms, u"后缀签名："_s, smsSign);
    right->addWidget(sms);

    auto* backup = new QGroupBox(u"数据备份设置"_s, this);
    auto* backupRows = new QVBoxLayout(backup);
    // The count sits in the gap that the check box's caption leaves for it.
    const QString autoCaption = u"系统退出时自动备份，保留最近　　　　　次备份"_s;
    const qsizetype gap = autoCaption.indexOf(u'　');
    auto* autoRow = new QHBoxLayout;
    autoBackup = new XpCheckBox(autoCaption.left(gap), backup);
    autoBackup->setAccessibleName(autoCaption.left(gap) + u"次备份"_s);
    autoBackup->setChecked(s.autoBackup);
    backupTimes = new QSpinBox(backup);
    backupTimes->setAccessibleName(u"保留备份次数"_s);
    backupTimes->setRange(1, 999);
    backupTimes->setValue(std::clamp(s.backupTimes, 1, 999));
    autoRow->addWidget(autoBackup);
    autoRow->addWidget(backupTimes);
    autoRow->addWidget(new XpLabel(u"次备份"_s, backup));
    autoRow->addStretch(1);
    backupRows->addLayout(autoRow);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(new XpLabel(u"默认备份位置："_s, backup));
    backupDir = textBox(backup, u"默认备份位置"_s, s.backupDir);
    dirRow->addWidget(backupDir, 1);
    pickFolder = new Select(backup);
    pickFolder->setAccessibleName(u"选择备份位置"_s);
    dirRow->addWidget(pickFolder);
    backupRows->addLayout(dirRow);
    backupRows->addWidget(new XpLabel(u"提示：默认生成的的备件文件名格式是：年月日时分秒.zip"_s, backup));
    right->addWidget(backup);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto [done, discard] = addDoneDiscard(buttons, this);
    over = done;
    cancel = discard;
    root->addLayout(buttons);

    auto follow = [this](bool on) {
        backupTimes->setEnabled(on);
        backupDir->setEnabled(on);
        pickFolder->setEnabled(on);
    };
    follow(s.autoBackup);
    connect(autoBackup, &QCheckBox::toggled, this, follow);
    connect(pickFolder, &QPushButton::clicked, this, [this] {
        const QString chosen =
            app_.files->folder(u"选择备份位置"_s, backupFolder(backupDir->text(), app_.programFolder));
        if (chosen.isEmpty()) return;
        backupDir->setText(chosen.endsWith(u'/') ? chosen : chosen + u'/');
    });
    connect(over, &QPushButton::clicked, this, &SettingForm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingForm::save() {
    Settings next = app_.settings;
    next.unitName = unitName->text().trimmed();
    next.exact = exact->currentText();
    next.shutDownType = shutDownType->currentText();
    next.ethnic = ethnic->currentText();
    next.sid = sid->currentText();
    next.chargePrt = chargePrt->currentText();
    next.prepayment = prepayment->currentText();
    if (childTypeNew->currentIndex() >= 0)
        next.childTypeNew = QString::number(childTypeNew->currentData().toLongLong());
    if (chargeLevelNew->currentIndex() >= 0)
        next.childChargeLevelNew = QString::number(chargeLevelNew->currentData().toLongLong());
    next.chargeMode = chargeMode->currentText();
    next.smsName = smsName->text().trimmed();
    next.smsPassword = smsPassword->text().trimmed();
    next.smsSign = smsSign->text().trimmed();
    next.autoBackup = autoBackup->isChecked();
    next.backupTimes = backupTimes->value();
    next.backupDir = backupDir->text();
    if (Verdict refused = checkSettings(next, app_.programFolder)) {
        app_.messages->show(refused->icon, refused->title, refused->message);
        backupDir->setFocus();
        return;
    }
    const auto sealed = sealSmsPassword(app_.programFolder, next.smsPassword);
    if (!sealed) {
        app_.messages->error(u"错误"_s, sealed.error().text);
        return;
    }
    if (auto saved = saveSettings(app_, next, *sealed); !saved) {
        dataErr(app_, saved.error());
        return;
    }
    accept();
}

}  // namespace tamsel
