/*
 * Ties two check boxes together: the second can be ticked only while the first is, and both are
 * read through continuing() and keeping().
 */
#include "framework/continuous_add.h"

#include <QCheckBox>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ContinuousAdd::ContinuousAdd(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    continue_ = new QCheckBox(u"连续添加"_s, this);
    keep_ = new QCheckBox(u"完成后保留上次信息"_s, this);
    keep_->setEnabled(false);
    layout->addWidget(continue_);
    layout->addWidget(keep_);
    connect(continue_, &QCheckBox::toggled, keep_, &QWidget::setEnabled);
}

bool ContinuousAdd::continuing() const {
    return continue_->isChecked();
}

bool ContinuousAdd::keeping() const {
    // Unticking the first box disables the second but leaves its tick, so both states are tested.
    return keep_->isEnabled() && keep_->isChecked();
}

}  // namespace tamsel
