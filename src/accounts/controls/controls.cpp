/*
 * Gives the workspace's input controls two shared habits: their text is selected as they take the
 * focus, and a right click opens the edit menu on their line edit. Each focus handler lets the Qt
 * base class act first and then hands its line edit to selectOnEntry. The combo box and the
 * spinner switch off the inner line edit's own menu so that the right click reaches them.
 */
#include "accounts/controls/controls.h"

#include "framework/edit_menu.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

// After the click that brought the focus has placed the cursor.
void selectOnEntry(QWidget* box, QLineEdit* line) {
    // The timer fires once the event loop runs again. By then the focus may have moved on, hence
    // the hasFocus test; with box as context, a destroyed box cancels the call.
    QTimer::singleShot(0, box, [box, line] {
        if (box->hasFocus()) line->selectAll();
    });
}

}  // namespace

void XpLabel::gocenter() {
    const QWidget* parent = parentWidget();
    // A 200 pixel parent and an 80 pixel label give x = 60; y stays.
    if (!parent || parent->width() - width() <= 4) return;
    move((parent->width() - width()) / 2, y());
}

XpTextBox::XpTextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const QString trimmed = text().trimmed();
        // Setting the text only when it differs keeps the cursor and the undo history of text that
        // needed no trimming.
        if (trimmed != text()) setText(trimmed);
    });
}

void XpTextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectOnEntry(this, this);
}

void XpTextBox::contextMenuEvent(QContextMenuEvent* event) {
    openLineEditMenu(this, event->globalPos());
}

XpComboBox::XpComboBox(QWidget* parent) : QComboBox(parent) {}

// ChildAdded would come too early, while the line edit is still being constructed and lineEdit()
// does not return it yet.
void XpComboBox::childEvent(QChildEvent* event) {
    QComboBox::childEvent(event);
    // The box's own menu serves its typed text.
    if (event->type() == QEvent::ChildPolished && lineEdit())
        lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
}

void XpComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (lineEdit()) selectOnEntry(this, lineEdit());
}

void XpComboBox::contextMenuEvent(QContextMenuEvent* event) {
    if (lineEdit()) openLineEditMenu(lineEdit(), event->globalPos());
    // Accepted even when no menu opened, so the click does not travel on to the parent.
    event->accept();
}

XpSpinner::XpSpinner(QWidget* parent) : QSpinBox(parent) {
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);  // the spinner's own menu serves its box
}

void XpSpinner::focusInEvent(QFocusEvent* event) {
    QSpinBox::focusInEvent(event);
    selectOnEntry(this, lineEdit());
}

void XpSpinner::contextMenuEvent(QContextMenuEvent* event) {
    openLineEditMenu(lineEdit(), event->globalPos());
    event->accept();
}

}  // namespace tamsel::controls
