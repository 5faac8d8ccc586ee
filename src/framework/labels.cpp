/*
 * Turns mouse and key events on labels and on a small picture widget into signals, so that the
 * screen holding them decides what runs. The entries that also answer the keyboard emit their own
 * caption, the same for a key as for a click. Pointer enter and leave events switch the highlight
 * through the font, a style sheet property or a swap of pictures.
 */
#include "framework/labels.h"

#include "framework/pictures.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Changes a copy of the widget's present font, so family and size stay as they were.
void setBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// Qt gives the main Enter key and the keypad's different codes, so both are tested.
bool isActivation(QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}

}  // namespace

// No fixed accessible name: a reader then gets the text the label shows now, not the one it was made with.
XpLabel::XpLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // QLabel's default format guesses whether a text is rich, and data that happens to hold tags
    // would then be rendered.
    setTextFormat(Qt::PlainText);
}

Link::Link(const QString& text, QWidget* parent) : XpLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void Link::enterEvent(QEnterEvent* event) {
    setBold(this, true);
    XpLabel::enterEvent(event);
}

void Link::leaveEvent(QEvent* event) {
    setBold(this, false);
    XpLabel::leaveEvent(event);
}

void Link::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // With a url set the address is opened first and clicked() still follows; with none the signal
    // is the whole action.
    if (!url.isEmpty()) QDesktopServices::openUrl(QUrl(url));
    emit clicked();
}

MainButton::MainButton(const QString& text, QWidget* parent) : XpLabel(text, parent) {}

void MainButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

MainCmdButton::MainCmdButton(const QString& text, QWidget* parent) : XpLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void MainCmdButton::setHot(bool hot) {
    setProperty("hot", hot);
    // Style sheet rules that select on a property are matched when the widget is polished, so a
    // new value shows only after this pair of calls.
    style()->unpolish(this);
    style()->polish(this);
}

void MainCmdButton::enterEvent(QEnterEvent* event) {
    setHot(true);
    XpLabel::enterEvent(event);
}

void MainCmdButton::leaveEvent(QEvent* event) {
    setHot(false);
    XpLabel::leaveEvent(event);
}

void MainCmdButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press, even if the pointer has since moved
    // off; letting go outside therefore cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    emit activated(text());
    setHot(false);
}

void MainCmdButton::keyPressEvent(QKeyEvent* event) {
    if (isActivation(event))
        emit activated(text());
    else
        XpLabel::keyPressEvent(event);
}

TitleButton::TitleButton(const QString& caption, const QString& pictureName, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 4);
    column->setSpacing(3);
    image1_ = new QLabel(this);
    image1_->setPixmap(picturePixmap(pictureName, 28, QColor(0xF0, 0xF0, 0xF0)));
    image2_ = new QLabel(this);
    image2_->setPixmap(picturePixmap(pictureName, 28, Qt::white));
    // A hidden widget takes no room in the layout, so the two pictures share one place above the
    // caption.
    image2_->hide();
    for (QLabel* image : {image1_, image2_}) {
        image->setAlignment(Qt::AlignCenter);
        column->addWidget(image);
    }
    label1_ = new QLabel(caption, this);
    // This is a bare QLabel, not an XpLabel, so the plain format has to be set here.
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAlignment(Qt::AlignCenter);
    column->addWidget(label1_);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(caption);
}

QString TitleButton::caption() const {
    return label1_->text();
}

void TitleButton::setHover(bool hover) {
    image2_->setVisible(hover);
    image1_->setVisible(!hover);
    label1_->setStyleSheet(hover ? u"color: #FFFFFF;"_s : u"color: #F0F0F0;"_s);
}

void TitleButton::enterEvent(QEnterEvent* event) {
    setHover(true);
    QWidget::enterEvent(event);
}

void TitleButton::leaveEvent(QEvent* event) {
    setHover(false);
    QWidget::leaveEvent(event);
}

void TitleButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated(caption());
}

void TitleButton::keyPressEvent(QKeyEvent* event) {
    if (isActivation(event))
        emit activated(caption());
    else
        QWidget::keyPressEvent(event);
}

}  // namespace tamsel
