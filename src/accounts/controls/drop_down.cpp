/*
 * Places a frameless pop-up next to its field and reads a little-endian number from a buffer. open
 * fits the pop-up to its content first, because placeUnder works from that size.
 */
#include "accounts/controls/drop_down.h"

#include <QKeyEvent>
#include <QtEndian>

#include <algorithm>

namespace tamsel::controls {

DropDown::DropDown(QWidget* field) : QFrame(field, Qt::Popup | Qt::FramelessWindowHint), field_(field) {
    // Closing also deletes the object, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
}

QPoint DropDown::placeUnder(const QWidget* field, QSize size) {
    const QWidget* form = field->window();
    const QPoint top = field->mapTo(form, QPoint(0, 0));
    int left = top.x();
    int y = top.y() + field->height();
    // A pop-up 200 wide for a field 80 wide at 350 in a form 400 wide starts at 230.
    if (left + size.width() > form->width()) left = std::max(0, top.x() + field->width() - size.width());
    if (y + size.height() > form->height()) y = std::max(0, top.y() - size.height());
    return {left, y};
}

void DropDown::open() {
    adjustSize();
    const QWidget* form = field_->window();
    move(form->mapToGlobal(placeUnder(field_, size())));
    show();
}

void DropDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void DropDown::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit closed();
}

qint32 stringtodword(const QByteArray& bytes) {
    if (bytes.size() < 4) {
        // Zero bytes fill the high end: 01 02 gives 513.
        QByteArray padded = bytes;
        padded.resize(4, '\0');
        return qFromLittleEndian<qint32>(padded.constData());
    }
    return qFromLittleEndian<qint32>(bytes.constData());
}

}  // namespace tamsel::controls
