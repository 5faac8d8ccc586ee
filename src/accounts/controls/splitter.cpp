/*
 * Moves a splitter bar with the mouse and resizes the registered widgets on both sides of it. A
 * press stores the position, each move passes the distance since the last accepted position to
 * drag(), and a release or leaving the bar ends the drag by setting the position to 0.
 */
#include "accounts/controls/splitter.h"

#include <QMouseEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

Splitter::Splitter(QWidget* parent, bool vertical) : QFrame(parent), vertical_(vertical) {
    setObjectName(u"splitter"_s);
    setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    setFrameShape(QFrame::NoFrame);
    raise();
}

void Splitter::addobject(QWidget* control) {
    // The list holds guarded pointers and owns nothing; a widget deleted later reads as null and
    // is skipped in drag().
    objects_.emplace_back(control);
}

void Splitter::mousePressEvent(QMouseEvent* event) {
    // Window coordinates are used because the bar moves under the pointer, which would shift its
    // own coordinates during the drag.
    mousedownat_ = along(mapTo(window(), event->position().toPoint()));
}

void Splitter::mouseReleaseEvent(QMouseEvent*) {
    mousedownat_ = 0;
}

void Splitter::leaveEvent(QEvent*) {
    mousedownat_ = 0;
}

void Splitter::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || mousedownat_ == 0) return;
    const int at = along(mapTo(window(), event->position().toPoint()));
    if (at == mousedownat_) return;
    const int d = at - mousedownat_;
    const int start = vertical_ ? x() : y();
    const int thickness = vertical_ ? width() : height();
    const int room = parentWidget() ? (vertical_ ? parentWidget()->width() : parentWidget()->height()) : 0;
    // A step past the limits is dropped whole and the stored position stays. With a parent 400
    // wide, a bar 4 wide and a minsize of 50, the bar may stand from 50 to 346.
    if (start + d < minsize || start + d > room - thickness - minsize) return;
    drag(d);
    mousedownat_ = at;
}

void Splitter::drag(int d) {
    QWidget* form = window();
    form->setUpdatesEnabled(false);
    const int start = vertical_ ? x() : y();
    const int margin = (vertical_ ? width() : height()) / 2;
    for (const QPointer<QWidget>& object : objects_) {
        if (!object || object == this) continue;
        QRect g = object->geometry();
        const bool isSplitter = qobject_cast<Splitter*>(object) != nullptr;
        const int begin = vertical_ ? g.x() : g.y();
        const int extent = vertical_ ? g.width() : g.height();
        // With the bar at 100, 4 wide, and d = 10, a widget from 0 to 100 grows to 110, and one at
        // 104, 200 wide, moves to 114 and shrinks to 190, so its far edge stays put. Splitters
        // keep their thickness and move only on the far side.
        if (begin <= start) {
            if (begin + extent <= start + margin && !isSplitter) {
                const int grown = std::max(0, extent + d);
                vertical_ ? g.setWidth(grown) : g.setHeight(grown);
            }
        } else {
            const int shrunk = isSplitter ? extent : std::max(0, extent - d);
            if (vertical_)
                g = QRect(g.x() + d, g.y(), shrunk, g.height());
            else
                g = QRect(g.x(), g.y() + d, g.width(), shrunk);
        }
        object->setGeometry(g);
    }
    move(vertical_ ? QPoint(x() + d, y()) : QPoint(x(), y() + d));
    form->setUpdatesEnabled(true);
    form->update();
}

}  // namespace tamsel::controls
