/*
 * Lists the operators, edits one of them with its module permissions, and changes the password of
 * the operator at work. SysUserForm opens the "sysuseredit" screen, with the operator's id for a
 * change and with no argument for a new one, and reloads its grid afterwards. SysUserEditForm
 * keeps the ticks in its permissions vector between init and save. The checking and writing are
 * left to the functions of the operator rules; the forms turn their refusals and errors into
 * messages.
 */
#include "admin/forms/operator_forms.h"

#include "admin/rules/operators.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

XpTextBox* passwordBox(QWidget* parent, const QString& caption) {
    auto* box = new XpTextBox(parent);
    box->setEchoMode(QLineEdit::Password);
    box->setAccessibleName(caption);
    return box;
}

XpLabel* note(const QString& text, QWidget* parent) {
    auto* label = new XpLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

SysUserForm::SysUserForm(AppContext& app, QWidget* parent, const QVariantList&)
    : OperationForm(app, parent, u"操作员管理"_s, u"操作员管理"_s) {
    setWindowTitle(u"操作员管理"_s);
    grid_ = new XpGrid(app_, this);
    grid_->setObjectName(u"sysuser"_s);
    grid_->setColumns(std::vector<Column<SysUser>>{
        {u"操作员"_s, 140, &SysUser::userName, Column<SysUser>::ReadOnly},
        {u"备注"_s, 260, &SysUser::userMemo, Column<SysUser>::ReadOnly},
    });
    grid_->setTable(app_.sysUser);
    body()->addWidget(grid_, 1);
    body()->addWidget(note(u"如果修改操作员的权限，请点击修改按钮"_s, this));
    body()->addWidget(note(u"删除操作员，相关权限也被删除。已经进行业务操作的操作员，不能被删除"_s, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    add = new Add(this);
    edit = new Edit(this);
    remove = new DeleteButton(this);
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addWidget(new Exit(this));
    body()->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this] {
        app_.screens->open(u"sysuseredit"_s);
        // The grid is reloaded whether the editor was saved or cancelled, as the result of open()
        // is not looked at.
        grid_->reload();
    });
    // Shared by the button and by activating a row. A negative slot means no row is current, and
    // then nothing opens; otherwise the slot is the operator's place in the table, from which its
    // id is taken.
    auto editCurrent = [this] {
        const int slot = grid_->currentSlot();
        if (slot < 0) return;
        app_.screens->open(u"sysuseredit"_s, {qint64(app_.sysUser.atSlot(size_t(slot)).userId)});
        grid_->reload();
    };
    connect(edit, &QPushButton::clicked, this, editCurrent);
    connect(grid_, &XpGrid::activatedRow, this, editCurrent);
    connect(remove, &QPushButton::clicked, this, &SysUserForm::onDelete);
    resize(560, 460);
}

// The table is read afresh each time the form starts. The order matters: fill the table, let the
// grid pick up the rows, then move to the first one. A failed read stops the form from opening.
bool SysUserForm::init() {
    if (auto filled = app_.sysUser.fill(); !filled) {
        dataErr(app_, filled.error());
        return false;
    }
    grid_->reload();
    grid_->goFirst();
    return OperationForm::init();
}

// The test for use comes before the question, so the user is not asked to confirm a deletion that
// would then be refused.
void SysUserForm::onDelete() {
    const int slot = grid_->currentSlot();
    if (slot < 0) return;
    const Id id = app_.sysUser.atSlot(size_t(slot)).userId;
    auto used = operatorIsUsed(app_, id);
    // Two different results: an error means the test itself failed, while a true value inside
    // means the operator is in use. Neither may go on to the deletion.
    if (!used) {
        dataErr(app_, used.error());
        return;
    }
    if (*used) {
        app_.messages->error(u"错误"_s, u"此操作员已经进行业务处理，无法被删除！"_s);
        return;
    }
    if (!app_.messages->ask(u"提示"_s, u"你确定要删除此操作员吗？"_s)) return;
    // The grid is reloaded after a failure too, so it shows what the table holds now.
    if (auto gone = deleteOperator(app_, id); !gone) dataErr(app_, gone.error());
    grid_->reload();
}

SysUserEditForm::SysUserEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : OperationForm(app, parent, QString(), u"操作员"_s) {
    setWindowTitle(u"操作员"_s);
    setEnterMovesFocus(true);
    setFocusFollowsLayout(true);
    // Without an argument userId_ stays 0, which init() takes as a new operator.
    if (!args.isEmpty()) userId_ = args.first().toInt();
    auto* card = new XpShape(this);
    auto* fields = new QFormLayout(card);
    name = new XpTextBox(card);
    name->setAccessibleName(u"操作员名"_s);
    memo = new XpTextBox(card);
    memo->setAccessibleName(u"备注"_s);
    changePassword = new XpCheckBox(u"修改密码"_s, card);
    changePassword->setAccessibleName(u"修改密码"_s);
    password = passwordBox(card, u"密码"_s);
    confirmation = passwordBox(card, u"确认密码"_s);
    fields->addRow(new XpLabel(u"操作员名："_s, card), name);
    fields->addRow(new XpLabel(u"备注："_s, card), memo);
    fields->addRow(QString(), changePassword);
    fields->addRow(new XpLabel(u"密码："_s, card), password);
    fields->addRow(new XpLabel(u"确认密码："_s, card), confirmation);
    body()->addWidget(card);

    // One row for each module, all unticked. The vector has to be complete before it is given to
    // the grid below.
    for (const ModelRow& m : app_.local.model()) permissions.push_back({m.modelName, false, m.modelId});
    modules = new XpGrid(app_, this);
    modules->setAccessibleName(u"权限"_s);
    // The list keeps the modules' order; the ticks are all that changes here.
    modules->autosort = false;
    modules->autosavesetting = false;
    using C = Column<PermissionRow>;
    modules->setColumns(std::vector<C>{{u"功能模块"_s, 200, &PermissionRow::module, C::ReadOnly},
                                       {u"权限"_s, 60, &PermissionRow::granted, C::Check}});
    // The ticks the user sets are read back from permissions in save(), not from the grid.
    modules->setEditableRows(permissions);
    modules->setCellsEditable(true);
    body()->addWidget(modules, 1);
    body()->addWidget(note(u"打勾的模块表明拥有此权限，如果想取消此权限，请去掉前面的勾"_s, this));
    auto* buttons = new QHBoxLayout;
    auto [done, discard] = addDoneDiscard(buttons, this);
    over = done;
    cancel = discard;
    body()->addLayout(buttons);

    // This runs only when the state really changes, which init() has to allow for.
    connect(changePassword, &QCheckBox::toggled, this, [this](bool on) {
        password->setEnabled(on);
        confirmation->setEnabled(on);
    });
    connect(over, &QPushButton::clicked, this, &SysUserEditForm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 600);
}

// A new operator must be given a password, so the box is ticked for good and hidden. For an
// existing one the ticks, name and memo are loaded first, and a failed read keeps the form from
// opening with half its data.
bool SysUserEditForm::init() {
    if (userId_ == 0) {
        changePassword->setChecked(true);
        changePassword->hide();
    } else {
        changePassword->setChecked(false);
        // The box starts unticked, so setChecked(false) changes nothing and raises no toggled
        // signal; the password boxes have to be disabled by hand.
        password->setEnabled(false);
        confirmation->setEnabled(false);
        auto granted = permittedModels(app_, userId_);
        if (!granted) {
            dataErr(app_, granted.error());
            return false;
        }
        // Each tick is set on or off from the list of granted ids: with 2 and 5 granted, modules 2
        // and 5 are ticked and module 3 is not.
        for (PermissionRow& p : permissions)
            p.granted = std::find(granted->begin(), granted->end(), p.modelId) != granted->end();
        modules->reload();
        // The row is read again from the file, so the user edits the current name and memo and not
        // those the list was filled with.
        if (auto row = app_.sysUser.refreshRow(userId_); !row) {
            dataErr(app_, row.error());
            return false;
        }
        if (const SysUser* user = app_.sysUser.find(userId_)) {
            name->setText(user->userName);
            memo->setText(user->userMemo);
        }
    }
    return OperationForm::init();
}

// Collects the form into one OperatorEdit, then checks, asks and writes in that order. Any stop
// along the way returns before accept(), so the form stays open with everything typed still in it.
void SysUserEditForm::save() {
    OperatorEdit edit{userId_,
                      name->text(),
                      memo->text(),
                      password->text(),
                      confirmation->text(),
                      changePassword->isChecked(),
                      {}};
    // Only ticked modules go in, so a module missing from modelIds is one the operator is not to
    // have.
    for (const PermissionRow& p : permissions)
        if (p.granted) edit.modelIds.push_back(p.modelId);
    if (Verdict refused = checkOperator(edit)) {
        app_.messages->show(refused->icon, refused->title, refused->message);
        (refused->field == u"name"_s ? name : password)->setFocus();
        return;
    }
    // An operator without permissions is allowed, but only after a yes.
    if (edit.modelIds.empty() && !app_.messages->ask(u"提示"_s, u"此操作员没有任何权限，继续吗？"_s)) return;
    auto saved = saveOperator(app_, edit);
    if (!saved) {
        dataErr(app_, saved.error());
        return;
    }
    accept();
}

ChangePasswordForm::ChangePasswordForm(AppContext& app, QWidget* parent, const QVariantList&)
    : XpForm(app, parent, u"密码修改"_s) {
    setWindowTitle(u"密码修改"_s);
    setTitleButtons(*this, TitleButtons::CloseOnly);
    auto* root = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    password = passwordBox(this, u"新密码"_s);
    confirmation = passwordBox(this, u"再次确认"_s);
    fields->addRow(new XpLabel(u"请输入您的新密码："_s, this), password);
    fields->addRow(new XpLabel(u"再次确认："_s, this), confirmation);
    root->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    confirm = new XpCommand(u"确认(&O)"_s, u"ok"_s, this);
    cancel = new XpCommand(u"取消(&C)"_s, u"undo"_s, this);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(password, &QLineEdit::returnPressed, confirmation, qOverload<>(&QWidget::setFocus));
    connect(confirmation, &QLineEdit::returnPressed, this, &ChangePasswordForm::save);
    connect(confirm, &QPushButton::clicked, this, &ChangePasswordForm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both entries are trimmed before they are compared, and the trimmed text is what is stored: "abc
// " and "abc" count as equal and give "abc". Two empty boxes match as well, so an empty password
// gets through here.
void ChangePasswordForm::save() {
    const QString typed = password->text().trimmed();
    if (typed != confirmation->text().trimmed()) {
        app_.messages->error(u"错误"_s, u"两次密码不同，请重新输入！"_s);
        password->setFocus();
        return;
    }
    if (auto written = changeOwnPassword(app_, typed); !written) {
        dataErr(app_, written.error());
        return;
    }
    // The notice is for the administrator alone and comes after the password has been written. An
    // empty password removes the login window, so that case gets a warning instead. Other
    // operators see the form close without a message.
    if (app_.isAdministrator()) {
        if (typed.isEmpty())
            app_.messages->information(u"提示"_s,
                                       u"系统管理员 admin 的密码被取消，软件以后将不出现登录窗口！\n\n"
                                       u"警告：没有登录限制，任何人都可以打开本软件！"_s);
        else
            app_.messages->information(
                u"提示"_s,
                u"系统管理员 admin 的密码修改成功！以后每次进入软件需要输入密码。\n\n"
                u"注意：如果要使用admin登录，请在“操作员”中输入“admin”，“密码”中输入你刚才设定的密码。"_s);
    }
    accept();
}

}  // namespace tamsel
