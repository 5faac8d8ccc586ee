#include "accounts/controls/xp_form.h"

#include "framework/pictures.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

XpForm::XpForm(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setWindowTitle(u"Form"_s);
    setWindowIcon(picture(u"logo"_s));
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

void XpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_) return;
    placed_ = true;
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        over ? over->geometry() : (screen() ? screen()->availableGeometry() : QRect(QPoint(), size()));
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void XpForm::keyPressEvent(QKeyEvent* event) {
    if (enterMovesFocus_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QAbstractButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tamsel::controls
