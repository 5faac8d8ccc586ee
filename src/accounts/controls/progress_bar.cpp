/*
 * Draws a progress bar from three child widgets: the fill, the centred caption, and a white copy
 * of the caption cut off at the fill's edge. setValue() works out all three from the value, the
 * maximum and the current width, so a change of size or of maximum runs it again with the stored
 * value.
 */
#include "accounts/controls/progress_bar.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

ProgressBar::ProgressBar(QWidget* parent)
    : QFrame(parent), shape_(new QWidget(this)), label_(new QLabel(this)), mark_(new QLabel(this)) {
    setObjectName(u"progressbar"_s);
    setFrameShape(QFrame::Box);
    setMinimumSize(120, 20);
    shape_->setObjectName(u"Shape"_s);
    label_->setObjectName(u"Label"_s);
    mark_->setObjectName(u"Mark"_s);
    shape_->setAutoFillBackground(true);
    QPalette fill = shape_->palette();
    fill.setColor(QPalette::Window, QColor(0x24, 0x58, 0xB3));
    shape_->setPalette(fill);
    label_->setAlignment(Qt::AlignCenter);
    // The mark shows its text from its own left edge, as the caption does, and is cut where the fill ends.
    mark_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette white = mark_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    mark_->setPalette(white);
    mark_->hide();
    label_->setText(u"0%"_s);
    place();
}

void ProgressBar::setValue(double v) {
    // Zero and negative values show an empty bar, yet value_ keeps the number as given.
    if (v <= 0) {
        shape_->resize(0, shape_->height());
        label_->setText(u"0%"_s);
        mark_->setText(u"0%"_s);
        mark_->hide();
        value_ = v;
        return;
    }
    v = std::min(v, maxvalue_);
    const int room = std::max(0, width() - 2);
    // At width 120 and a maximum of 100, the value 50 fills 60 - 2 = 58 pixels; room caps the fill
    // at 118, inside the frame.
    shape_->resize(std::min(room, int(v / maxvalue_ * width() - 2)), shape_->height());
    value_ = v;
    const QString text =
        v >= maxvalue_ ? u"100%"_s : QString::number(std::lround(v / maxvalue_ * 100)) + u'%';
    label_->setText(text);
    mark_->setText(text);
    // The mark starts where the centred text starts. In that example a text 24 wide begins at 48
    // and the fill ends at 59, so the mark shows the first 11 pixels.
    const int labelLeft = label_->x() + (label_->width() - label_->fontMetrics().horizontalAdvance(text)) / 2;
    const int fillRight = shape_->x() + shape_->width();
    if (fillRight > labelLeft) {
        mark_->setGeometry(labelLeft, label_->y(), fillRight - labelLeft, label_->height());
        mark_->show();
        mark_->raise();
    } else {
        mark_->hide();
    }
}

void ProgressBar::setMaxvalue(double m) {
    // The floor of 1 keeps the division in setValue() from meeting zero. Lowering the maximum also
    // cuts a larger stored value down to it, and raising it again does not bring that value back.
    maxvalue_ = m < 1 ? 1 : m;
    setValue(value_);
}

int ProgressBar::fillWidth() const {
    return shape_->width();
}
QString ProgressBar::caption() const {
    return label_->text();
}
bool ProgressBar::markShown() const {
    return !mark_->isHidden();
}
int ProgressBar::markWidth() const {
    return mark_->width();
}

void ProgressBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    place();
}

void ProgressBar::place() {
    if (height() >= 2) shape_->setGeometry(1, 1, shape_->width(), height() - 2);
    // Centred, a pixel below the middle.
    label_->setGeometry(0, 1, width(), height() - 1);
    // The fill and the mark depend on the width, so they are worked out again after the move.
    setValue(value_);
}

}  // namespace tamsel::controls
