/*
 * Asks for a name and password and records who is working. tryLogin reads the stored "admin"
 * value, passes it with the operator table and the typed text to checkLogin, and gets back either
 * a refusal or the operator. Only the second sets userId and userName in the context and accepts
 * the dialog; every other path leaves both untouched.
 */
#include "admin/forms/login_form.h"

#include "admin/rules/operators.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/text_boxes.h"
#include "framework/xp_form.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

LoginForm::LoginForm(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(u"login"_s);
    setWindowTitle(u"登录"_s);
    setWindowIcon(picture(u"logo"_s));
    // setWindowFlags replaces the whole set of flags, so the title buttons are chosen after it.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    setTitleButtons(*this, TitleButtons::CloseOnly);
    auto* root = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    name = new XpTextBox(this);
    name->setAccessibleName(u"操作员"_s);
    password = new XpTextBox(this);
    password->setAccessibleName(u"密码"_s);
    password->setEchoMode(QLineEdit::Password);
    fields->addRow(new XpLabel(u"操作员："_s, this), name);
    fields->addRow(new XpLabel(u"密码："_s, this), password);
    root->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    login = new XpCommand(u"登录(&O)"_s, u"ok"_s, this);
    cancel = new XpCommand(u"取消(&C)"_s, u"undo"_s, this);
    buttons->addWidget(login);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    name->setMinimumWidth(200);

    // qOverload<> picks the setFocus without arguments, as returnPressed carries none.
    connect(name, &QLineEdit::returnPressed, password, qOverload<>(&QWidget::setFocus));
    connect(password, &QLineEdit::returnPressed, this, &LoginForm::tryLogin);
    connect(login, &QPushButton::clicked, this, &LoginForm::tryLogin);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The size must be final before centring, as rect() is used below. On a free area of 1920 x
    // 1040 a dialog of 300 x 160 goes to (959 - 149, 519 - 79) = (810, 440).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void LoginForm::tryLogin() {
    auto stored = app_.store.readValue(u"admin"_s, QString());
    if (!stored) {
        dataErr(app_, stored.error());
        return;
    }
    auto answer = checkLogin(*stored, app_.sysUser, name->text(), password->text());
    if (const auto* refused = std::get_if<Refusal>(&answer)) {
        app_.messages->show(refused->icon, refused->title, refused->message);
        (refused->field == u"name"_s ? name : password)->setFocus();
        return;
    }
    const auto& who = std::get<LoggedIn>(answer);
    app_.userId = who.userId;
    app_.userName = who.userName;
    accept();
}

}  // namespace tamsel
