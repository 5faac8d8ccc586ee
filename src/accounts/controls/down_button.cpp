#include "accounts/controls/down_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

DownButton::DownButton(QWidget* parent) : QWidget(parent), down_(new QToolButton(this)) {
    setObjectName(u"DownButton"_s);
    down_->setObjectName(u"Down"_s);
    down_->setArrowType(Qt::DownArrow);
    down_->setFocusPolicy(Qt::NoFocus);
    down_->setAutoRaise(true);
    down_->setAccessibleName(u"展开"_s);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(down_);
    setFixedWidth(18);
    connect(down_, &QToolButton::clicked, this, &DownButton::clicked);
}

void DownButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) down_->setEnabled(isEnabled());
}

}  // namespace tamsel::controls
