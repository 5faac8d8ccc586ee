/*
 * Gives dialogs their title-bar buttons and icon, their first position and their handling of
 * Enter. Placement happens once, at the first show, and key handling depends on which widget has
 * the focus.
 */
#include "accounts/controls/xp_form.h"

#include "framework/pictures.h"
#include "framework/xp_form.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

XpForm::XpForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Window | titleBarHints(TitleButtons::MinimiseMaximise)), app_(app) {
    setWindowTitle(u"Form"_s);
    setWindowIcon(picture(u"logo"_s));
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

void XpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A form that is hidden and shown again keeps the place the user gave it.
    if (placed_) return;
    placed_ = true;
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        over ? over->geometry() : (screen() ? screen()->availableGeometry() : QRect(QPoint(), size()));
    // The frame is centred rather than the client area, because move() positions the frame: a 400
    // by 300 frame over an 800 by 600 window at (100, 100) goes to (300, 250).
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void XpForm::keyPressEvent(QKeyEvent* event) {
    // Buttons are left out so that Enter on them reaches the code below.
    if (enterMovesFocus_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QAbstractButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    // Enter presses the button that has the focus, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            // A disabled button still uses up the key, so Enter does not go on to QDialog, which
            // would click the default button.
            if (button->isEnabled()) button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tamsel::controls
