/*
 * Provides the entry controls of the forms: text, number and money boxes, a multi-line box, lists,
 * check boxes, spinners and option groups. In a box with a validator, keyPressEvent() tries each
 * typed character through takes() before QLineEdit sees it, and setRefused() shows or ends the
 * refusal. Amount and Price only supply a validator, a notice and typed access to the text, which
 * stays the one place where the value is kept. The boxes for typing select all their content when
 * they get the focus.
 */
#include "framework/text_boxes.h"

#include "framework/buttons.h"
#include "framework/edit_menu.h"
#include "framework/pictures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace tamsel {

XpTextBox::XpTextBox(QWidget* parent) : QLineEdit(parent) {
    // Named with its class because a virtual call in a constructor does not reach a derived
    // class's override anyway.
    XpTextBox::themechange(0);
    // A refused key leaves the text as it was; any change of it, typed or set, ends the refusal.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (refused_) setRefused(QString());
    });
}

void XpTextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

void XpTextBox::focusOutEvent(QFocusEvent* event) {
    setRefused(QString());
    QLineEdit::focusOutEvent(event);
}

void XpTextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Counts as typing only when the key yields a printable character without Ctrl or Alt, so
    // shortcuts, Backspace and the arrow keys go to the other branch.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (character && validator() && !isReadOnly()) {
        // One refusal blocks all further characters, valid ones too: after "x" in a number box a
        // following "5" is swallowed as well, so that fast typing does not leave a number with a
        // piece missing.
        if (refused_ || !takes(typed)) {
            // The notice keeps naming the key that started the refusal.
            setRefused(refused_ ? refusedKey_ : typed);
            // Accepted although nothing was inserted, so that the key does not travel on to the
            // parent widget.
            event->accept();
            return;
        }
    } else if (refused_ && event->key() != Qt::Key_Shift) {
        // Editing the text, or Enter, ends the refusal.
        setRefused(QString());
    }
    QLineEdit::keyPressEvent(event);
}

// Rehearses the key on a copy of the text, replacing the selection as the real edit would: "123"
// with "2" selected and "x" typed is tested as "1x3". An intermediate result passes; only an
// invalid one is refused.
bool XpTextBox::takes(const QString& typed) const {
    QString t = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        t.remove(at, selectedText().size());
    }
    t.insert(at, typed);
    at += int(typed.size());
    return validator()->validate(t, at) != QValidator::Invalid;
}

// An empty key ends the refusal, any other starts or continues it. The style is applied again only
// when the state flips, but the notice is shown on every refused key.
void XpTextBox::setRefused(const QString& typed) {
    const bool refused = !typed.isEmpty();
    refusedKey_ = typed;
    if (refused_ != refused) {
        refused_ = refused;
        setProperty("refused", refused);
        style()->unpolish(this);
        style()->polish(this);
    }
    if (refused)
        QToolTip::showText(mapToGlobal(QPoint(0, height())), refusalNotice(typed), this);
    else if (QToolTip::isVisible())
        QToolTip::hideText();
}

QString XpTextBox::refusalNotice(const QString& typed) const {
    return u"此处不能输入“%1”。"_s.arg(typed);
}

void XpTextBox::contextMenuEvent(QContextMenuEvent* event) {
    openLineEditMenu(this, event->globalPos());
}

// Reckons one place per seven pixels of width and at least one, so 70 pixels allow ten places. A
// sign uses up a place: ten digits, or a sign and nine digits.
Amount::Amount(QWidget* parent, int widthPixels) : XpTextBox(parent), places_(std::max(1, widthPixels / 7)) {
    setMinimumWidth(widthPixels);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"^(?:[-+]\\d{0,%1}|\\d{0,%2})$"_s.arg(places_ - 1).arg(places_)), this));
    setValue(0);
}

QString Amount::refusalNotice(const QString& typed) const {
    return u"数量只能输入整数（最多%1位），不能输入“%2”，请检查！"_s.arg(places_).arg(typed);
}

// An empty box or a lone sign, both of which the validator lets stand, reads as 0.
qint64 Amount::value() const {
    return text().trimmed().toLongLong();
}
// setText() is not checked by the validator, so a value with more digits than can be typed is
// still shown in full.
void Amount::setValue(qint64 value) {
    setText(QString::number(value));
}

Price::Price(QWidget* parent, int places, bool withSign) : XpTextBox(parent), places_(places) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As in Amount the sign costs a digit: with five places "12345.67" and "-1234.56" can be
    // typed, "-12345" cannot. Without withSign no sign is taken at all.
    const QString sign = withSign ? u"[-+]\\d{0,%1}|"_s.arg(places - 1) : QString();
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"^(?:"_s + sign + u"\\d{0,%1})(?:\\.\\d{0,2})?$"_s.arg(places)), this));
    setValue(Money());
    // A typed amount shows its two decimals once it is entered, like one the form sets.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // The comparison avoids setting a text that is already in its final form; a read-only box
        // is left as it is.
        if (!isReadOnly() && text() != value().toString(2)) setValue(value());
    });
}

QString Price::refusalNotice(const QString& typed) const {
    return u"金额只能输入数字（整数最多%1位，最多两位小数），不能输入“%2”，请检查！"_s.arg(places_).arg(
        typed);
}

// Text that does not parse gives a default Money instead of an error.
Money Price::value() const {
    return Money::parse(text()).value_or(Money());
}
void Price::setValue(Money value) {
    setText(value.toString(2));
}

XpEdit::XpEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves on to the next control as in the single-line boxes, so no tab character can be
    // typed.
    setTabChangesFocus(true);
}

void XpEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // Deferred as in XpTextBox, because the click that gives the focus sets the cursor afterwards
    // and would undo the selection; by then the focus may have moved on, hence the check.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

void XpEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Which entries are enabled is settled once, before the menu opens; exec() below then blocks
    // until it closes, so the menu can live on the stack.
    const bool selected = textCursor().hasSelection();
    const bool editable = !isReadOnly();
    addEditEntry(menu, {u"撤消(&U)", u"撤消上一次命令或操作", QKeySequence(u"Ctrl+Z"_s), u"undo"},
                 editable && document()->isUndoAvailable(), [this] { undo(); });
    addEditEntry(menu, {u"重做(&D)", u"重做上一次命令或操作", QKeySequence(u"Ctrl+R"_s), u"redo"},
                 editable && document()->isRedoAvailable(), [this] { redo(); });
    menu.addSeparator();
    addEditEntry(menu, {u"剪切(&T)", u"移去选定内容并将其放入剪贴板", QKeySequence(u"Ctrl+X"_s), u"Cut"},
                 selected && editable, [this] { cut(); });
    addEditEntry(menu, {u"复制(&C)", u"将选定内容复制到剪贴板上", QKeySequence(u"Ctrl+C"_s), u"Copy"},
                 selected, [this] { copy(); });
    addEditEntry(menu, {u"粘贴(&P)", u"粘贴剪贴板上的内容", QKeySequence(u"Ctrl+V"_s), u"Paste"},
                 editable && canPaste(), [this] { paste(); });
    addEditEntry(menu, {u"删除(&D)", u"移去选定内容，并且不将其放到剪贴板上", QKeySequence(), u"Delete"},
                 selected && editable, [this] { textCursor().removeSelectedText(); });
    menu.addSeparator();
    addEditEntry(menu, {u"全选(&A)", u"选定当前窗口中的所有文本或数据项", QKeySequence(u"Ctrl+A"_s), nullptr},
                 !document()->isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

XpComboBox::XpComboBox(QWidget* parent) : QComboBox(parent) {}

XpCheckBox::XpCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setAccessibleName(plainCaption(caption));
    XpCheckBox::themechange(0);
}

XpSpinner::XpSpinner(QWidget* parent) : QSpinBox(parent) {}

void XpSpinner::focusInEvent(QFocusEvent* event) {
    QSpinBox::focusInEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

XpOptionGroup::XpOptionGroup(const QStringList& captions, QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* layout = new QBoxLayout(
        orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ids start at 1, so value() gives 1 for the first caption and 2 for the second.
    int id = 1;
    for (const QString& caption : captions) {
        auto* option = new QRadioButton(caption, this);
        option->setAccessibleName(plainCaption(caption));
        group_->addButton(option, id++);
        layout->addWidget(option);
    }
    layout->addStretch(1);
    // The first option is chosen from the start. With no captions there is no button 1, and
    // value() then gives -1.
    if (group_->button(1)) group_->button(1)->setChecked(true);
    // idClicked comes only from the user's clicks, so setValue() does not emit changed.
    connect(group_, &QButtonGroup::idClicked, this, &XpOptionGroup::changed);
}

int XpOptionGroup::value() const {
    return group_->checkedId();
}

void XpOptionGroup::setValue(int value) {
    // A value without a button leaves the present choice alone.
    if (auto* b = group_->button(value)) b->setChecked(true);
}

}  // namespace tamsel
