/*
 * Shows queued texts one at a time in a small window above the others. post fills the queue and
 * starts it when nothing is visible; from then on the timer, a key or a mouse press calls next,
 * until the queue is empty and the window hides. The application-wide event filter is installed
 * only while notices are showing.
 */
#include "platform/report/notice_board.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

NoticeBoard::NoticeBoard(QWidget* parent, int showMs)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput) {
    // Keyboard focus stays in the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(
        u"QWidget { background: #FFFFE1; border: 1px solid #2458B3; } QLabel { border: none; "
        "padding: 10px 18px; font-size: 11pt; }"_s);
    label_ = new QLabel(this);
    // Text that looks like markup is shown literally.
    label_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    timer_.setSingleShot(true);
    timer_.setInterval(showMs);
    connect(&timer_, &QTimer::timeout, this, &NoticeBoard::next);
}

QString NoticeBoard::showing() const {
    return isVisible() ? label_->text() : QString();
}

void NoticeBoard::post(const QString& text) {
    queue_.append(text);
    if (!isVisible()) next();
}

void NoticeBoard::next() {
    if (queue_.isEmpty()) {
        qApp->removeEventFilter(this);
        hide();
        return;
    }
    label_->setText(queue_.takeFirst());
    adjustSize();
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // Installing the same filter again does not double it, so each notice may do so.
    qApp->installEventFilter(this);
    // Restarts a running timer, so a notice reached by a key press gets its full time.
    timer_.start();
}

bool NoticeBoard::eventFilter(QObject*, QEvent* event) {
    // Moves on once the press has gone where it was aimed; a press passed on to the parents of the widget
    // it was aimed at comes by again and counts once.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) && !movingOn_) {
        movingOn_ = true;
        // Runs once control is back in the event loop; with this as context it is dropped if the
        // board is destroyed first.
        QTimer::singleShot(0, this, [this] {
            movingOn_ = false;
            next();
        });
    }
    return false;
}

}  // namespace tamsel
