/*
 * Puts a drop-down arrow inside the right end of a line edit and keeps it there. The constructor
 * widens the field's right text margin and watches the field's events, so a resize of the field
 * places the arrow again; a press on it leaves as the clicked signal.
 */
#include "accounts/controls/down_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

constexpr int kWidth = 18;

}  // namespace

DownButton::DownButton(QLineEdit* field) : QWidget(field), field_(field), down_(new QToolButton(this)) {
    setObjectName(u"DownButton"_s);
    down_->setObjectName(u"Down"_s);
    down_->setIcon(QIcon(u":/tamsel/icons/caret-down-fill.svg"_s));  // the arrow of the combo boxes
    down_->setIconSize(QSize(9, 9));
    down_->setFocusPolicy(Qt::NoFocus);
    down_->setAutoRaise(true);
    down_->setCursor(Qt::ArrowCursor);
    down_->setAccessibleName(u"展开"_s);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 1, 1);
    layout->addWidget(down_);
    setFixedWidth(kWidth);
    // The text keeps clear of the arrow.
    const QMargins margins = field->textMargins();
    field->setTextMargins(margins.left(), margins.top(), margins.right() + kWidth, margins.bottom());
    field->installEventFilter(this);
    connect(down_, &QToolButton::clicked, this, &DownButton::clicked);
    // The field may have its size already, and then no resize event would come to place the arrow.
    place();
}

void DownButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) down_->setEnabled(isEnabled());
}

bool DownButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void DownButton::place() {
    // The field is the parent, so these are its own coordinates: in a field 120 wide the arrow
    // starts at 102.
    setGeometry(field_->width() - kWidth, 0, kWidth, field_->height());
}

}  // namespace tamsel::controls
