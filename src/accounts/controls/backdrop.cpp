/*
 * Paints a framed background behind the other widgets of its parent, from eight pictures: four
 * corners and four edges. The constructor fills pieces_ once, taking each picture from the folder
 * or, failing that, from drawnPiece, and then ties itself to the parent's size. From there
 * eventFilter follows the parent's resizes, and paintEvent lays the pieces out afresh from the
 * current width and height.
 */
#include "accounts/controls/backdrop.h"

#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

constexpr int kCorner = 12;

// Index follows the order of the Piece enum and of the constructor's names: 0 to 3 are corners, 4
// and 5 top and bottom, 6 and 7 left and right. Changing one order means changing all three.
QPixmap drawnPiece(int index) {
    // Corners square, edges one pixel long in the direction they are stretched.
    const bool corner = index < 4;
    const bool across = index == 4 || index == 5;
    // Corners are 12 by 12, top and bottom 1 by 12, left and right 12 by 1, so stretching an edge
    // along its side leaves the border line one pixel thick.
    QPixmap p(corner ? kCorner : (across ? 1 : kCorner), corner ? kCorner : (across ? kCorner : 1));
    p.fill(QColor(0xF3, 0xF7, 0xFE));
    QPainter painter(&p);
    painter.setPen(QColor(0x9D, 0xB4, 0xDC));
    const int last = kCorner - 1;
    switch (index) {
        case 0:
            painter.drawLine(0, last, 0, 0), painter.drawLine(0, 0, last, 0);
            break;
        case 1:
            painter.drawLine(0, 0, last, 0), painter.drawLine(last, 0, last, last);
            break;
        case 2:
            painter.drawLine(0, 0, 0, last), painter.drawLine(0, last, last, last);
            break;
        case 3:
            painter.drawLine(0, last, last, last), painter.drawLine(last, 0, last, last);
            break;
        case 4:
            painter.drawPoint(0, 0);
            break;
        case 5:
            painter.drawPoint(0, last);
            break;
        case 6:
            painter.drawPoint(0, 0);
            break;
        default:
            painter.drawPoint(last, 0);
            break;
    }
    return p;
}

}  // namespace

Backdrop::Backdrop(QWidget* parent, const QString& pictureFolder) : QWidget(parent) {
    setObjectName(u"wizard"_s);
    const char16_t* names[] = {u"tl", u"tr", u"bl", u"br", u"mt", u"mb", u"ml", u"mr"};
    for (int i = 0; i < 8; ++i) {
        QPixmap file;
        if (!pictureFolder.isEmpty())
            file.load(pictureFolder + u'/' + QString::fromUtf16(names[i]) + u".jpg"_s);
        // Each piece falls back on its own, so a folder with some of the pictures gives a mixed
        // frame.
        pieces_[size_t(i)] = file.isNull() ? drawnPiece(i) : file;
    }
    // Clicks pass through to what lies beneath instead of ending on the backdrop.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    lower();
    show();
}

bool Backdrop::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed, never consumed, so the parent still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize && size() != parentWidget()->size())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void Backdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto& tl = pieces_[TopLeft];
    const auto& tr = pieces_[TopRight];
    const auto& bl = pieces_[BottomLeft];
    const auto& br = pieces_[BottomRight];
    const int w = width(), h = height();
    p.fillRect(rect(), QColor(0xF3, 0xF7, 0xFE));
    // Edges fill what the corners leave: at width 200 with 12-pixel corners, the top runs from x
    // 12 for 176 pixels.
    p.drawPixmap(QRect(tl.width(), 0, w - tl.width() - tr.width(), pieces_[Top].height()), pieces_[Top]);
    p.drawPixmap(QRect(bl.width(), h - pieces_[Bottom].height(), w - bl.width() - br.width(),
                       pieces_[Bottom].height()),
                 pieces_[Bottom]);
    p.drawPixmap(QRect(0, tl.height(), pieces_[Left].width(), h - tl.height() - bl.height()), pieces_[Left]);
    p.drawPixmap(
        QRect(w - pieces_[Right].width(), tr.height(), pieces_[Right].width(), h - tr.height() - br.height()),
        pieces_[Right]);
    p.drawPixmap(0, 0, tl);
    p.drawPixmap(w - tr.width(), 0, tr);
    p.drawPixmap(0, h - bl.height(), bl);
    p.drawPixmap(w - br.width(), h - br.height(), br);
}

}  // namespace tamsel::controls
