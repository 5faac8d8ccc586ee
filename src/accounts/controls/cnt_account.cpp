#include "accounts/controls/cnt_account.h"

#include "framework/look.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

CntAccount::CntAccount(QWidget* parent) : QFrame(parent) {
    setObjectName(u"cntaccount"_s);
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(34);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 2, 12, 2);
    row->setSpacing(12);
    account_ = new QLabel(this);
    account_->setObjectName(u"Account"_s);
    account_->setTextFormat(Qt::PlainText);
    account_->setCursor(Qt::PointingHandCursor);
    money_ = new QLabel(u"金额"_s, this);
    money_->setObjectName(u"AccountMoney"_s);
    money_->setTextFormat(Qt::PlainText);
    money_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(account_, 1);
    row->addWidget(money_);
    setAccountname(u"帐户名称"_s);
    light(false);
}

void CntAccount::setAccountname(const QString& name) {
    name_ = name;
    account_->setText(name.trimmed());
    setAccessibleName(name.trimmed());
}

QString CntAccount::accountmoney() const {
    return money_->text();
}

void CntAccount::setAccountmoney(Money money) {
    money_->setText(money.toString(2));
}

void CntAccount::light(bool on) {
    // Transparent at rest, a card with a thin border under the pointer. The rule names the class, since the
    // overview names each tile by its account's id.
    setStyleSheet(
        on ? u".tamsel--controls--CntAccount { background: white; border: 1px solid #2458B3; border-radius: 4px; }"_s
           : u".tamsel--controls--CntAccount { background: transparent; border: 1px solid transparent; }"_s);
}

void CntAccount::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    light(true);
}

void CntAccount::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    light(false);
}

// A press on the label reaches the tile, so the release of a click on either comes here.
void CntAccount::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit accountClick(accountid);
}

FormThems::FormThems(QWidget* form) : QWidget(form) {
    setObjectName(u"formthems"_s);
    hide();
    if (!form) return;
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(0xF3, 0xF7, 0xFE));
    form->setPalette(palette);
}

}  // namespace tamsel::controls
