#include "framework/date_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {
// The lowest date stands for none and shows as blank.
const QDate kNone(1752, 9, 14);
// The first day of the report ranges; no date the office keeps lies before it.
const QDate kFirst(1900, 1, 1);
}  // namespace

DateBox::DateBox(QWidget* parent) : DateBox(kNone, parent) {
    setMinimumDate(kNone);
    setSpecialValueText(u" "_s);
    setDate(kNone);
}

DateBox::DateBox(QDate date, QWidget* parent) : QDateEdit(date, parent) {
    setCalendarPopup(true);
    setMinimumDate(kFirst);
    setDisplayFormat(shortDateFormat());
    // A date picked from the calendar or stepped takes the mark of a refusal away.
    connect(this, &QDateEdit::dateChanged, this, [this] { setRefused({}); });
}

DateTime DateBox::value() const {
    return holdsNone() ? DateTime() : DateTime::fromDate(date());
}

void DateBox::setValue(DateTime value) {
    setTyping(false);
    setRefused({});
    setDate(value.isNull() ? kNone : value.date());
    // A value set under the clerk's hands is typed over whole too.
    if (hasFocus()) selectWhole();
}

void DateBox::setTyping(bool on) {
    typing_ = on;
    // The spin box reads its line edit at every change and cursor move, and puts its own text back; while a
    // whole date is typed, it hears nothing of it.
    lineEdit()->blockSignals(on);
}

bool DateBox::holdsNone() const {
    return !specialValueText().isEmpty() && date() == minimumDate();
}

void DateBox::showValue() {
    const QString shown = holdsNone() ? specialValueText() : textFromDateTime(dateTime());
    if (lineEdit()->text() != shown) lineEdit()->setText(shown);
}

bool DateBox::takeTyped() {
    if (!typing_) return true;
    setTyping(false);
    const QString typed = lineEdit()->text().trimmed();
    // A typed text rubbed out is no date: a box that may hold none is emptied, another keeps its date.
    if (typed.isEmpty()) {
        if (!specialValueText().isEmpty()) setDate(minimumDate());
        showValue();
        if (hasFocus()) selectWhole();
        setRefused({});
        return true;
    }
    const QDate d = parseTypedDate(typed);
    const bool taken = d.isValid() && d >= minimumDate() && d <= maximumDate() && d != kNone;
    if (taken) setDate(d);
    showValue();
    if (hasFocus()) selectWhole();
    setRefused(taken ? QString() : typed);
    return taken;
}

void DateBox::setRefused(const QString& typed) {
    const bool refused = !typed.isEmpty();
    if (property("refused").toBool() != refused) {
        setProperty("refused", refused);
        style()->unpolish(this);
        style()->polish(this);
    }
    if (!refused) return;
    selectWhole();
    const QString why = u"“%1”不是日期，请输入完整的日期，如 2021/11/2、2021-11-2 或 20211102。"_s.arg(typed);
    // After the focus has settled: a tip goes as the focus moves.
    QTimer::singleShot(0, this, [this, why] {
        if (property("refused").toBool()) QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this);
    });
}

bool DateBox::event(QEvent* event) {
    // A button's key pressed while a date is typed (Alt+S saves) acts on the date typed, and not at all on a
    // text that is no date.
    if (event->type() == QEvent::ShortcutOverride && typing_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool altAlone = key->key() == Qt::Key_Alt;
        if (!altAlone && (key->modifiers() & Qt::AltModifier) && !takeTyped()) {
            event->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if (!typing_) {
        QLineEdit* edit = lineEdit();
        const bool whole = holdsNone() || (edit->hasSelectedText() && edit->selectedText() == edit->text());
        // Backspace or Delete over the whole date rubs it out, as typing over it would.
        const bool rubbed = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        if (!(typed || rubbed) || !whole || isReadOnly()) {
            QDateEdit::keyPressEvent(event);
            return;
        }
        setTyping(true);
        setRefused({});
        if (rubbed)
            edit->clear();
        else
            edit->insert(text);
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Escape:
            setTyping(false);
            showValue();
            selectWhole();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Refused, Enter stays in the box.
            if (!takeTyped()) {
                event->accept();
                return;
            }
            QDateEdit::keyPressEvent(event);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            takeTyped();
            QDateEdit::keyPressEvent(event);
            return;
        case Qt::Key_Backspace:
            lineEdit()->backspace();
            event->accept();
            return;
        case Qt::Key_Delete:
            lineEdit()->del();
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            QCoreApplication::sendEvent(lineEdit(), event);
            return;
        default:
            break;
    }
    if (typed) {
        lineEdit()->insert(text);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next) {
    // Tab leaves the box, where it would otherwise go on to the next part of the date; a typed text that is
    // refused keeps the focus.
    if (typing_ && !takeTyped()) return true;
    return QWidget::focusNextPrevChild(next);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    if (isReadOnly()) return;
    // A click puts the cursor where it falls after the focus has come; the whole text is selected after it.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && !typing_ && !lineEdit()->hasSelectedText()) selectWhole();
        });
    else
        selectWhole();
}

void DateBox::selectWhole() {
    QLineEdit* edit = lineEdit();
    // Unheard by the spin box, which would otherwise make the part at the cursor the one the arrows step.
    const QSignalBlocker quiet(edit);
    edit->selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    // The focus goes to what the mouse pressed before the press reaches it.
    if (!takeTyped() && event->reason() == Qt::MouseFocusReason && !holdingClick_) {
        holdingClick_ = true;
        qApp->installEventFilter(this);
    }
    QDateEdit::focusOutEvent(event);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // Held where it reaches a widget, so that the window still sees the button go up.
    if (!holdingClick_ || !watched->isWidgetType()) return QDateEdit::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            setFocus(Qt::OtherFocusReason);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            holdingClick_ = false;
            qApp->removeEventFilter(this);
            return event->type() == QEvent::MouseButtonRelease;
        default:
            return QDateEdit::eventFilter(watched, event);
    }
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
    // While a whole date is typed, any text stands until the box takes it or refuses it.
    return typing_ ? QValidator::Intermediate : QDateEdit::validate(input, pos);
}

void DateBox::fixup(QString& input) const {
    if (!typing_) QDateEdit::fixup(input);
}

}  // namespace tamsel
