/*
 * Builds the command buttons and settles which of them answer to an Alt key. A button keeps its
 * full caption in caption_ and shows it with or without the key through showCaption. As buttons
 * show, hide or change caption, settleAccessKeys groups the showing buttons of the window by key,
 * and a yielding button drops its key when another button has the better claim. The standard
 * buttons at the end differ in caption, picture and whether they yield.
 */
#include "framework/buttons.h"

#include "framework/pictures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace tamsel {

QString plainCaption(QString caption) {
    // A doubled "&" stands for a real one, so it is set aside while the single marks are removed:
    // "A&&B(&C)" becomes "A&B(C)".
    caption.replace(u"&&"_s, u"\x01"_s);
    caption.remove(u'&');
    caption.replace(u"\x01"_s, u"&"_s);
    return caption;
}

XpCommand::XpCommand(const QString& caption, const QString& pictureName, QWidget* parent)
    : QPushButton(parent) {
    setCaption(caption);
    if (!pictureName.isEmpty()) {
        setIcon(picture(pictureName));
        setIconSize(QSize(16, 16));
    }
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
}

void XpCommand::setCaption(const QString& caption) {
    caption_ = caption;
    showCaption(true);
    // A button not yet visible needs no settling here; its Show event brings it.
    if (isVisible()) settleAccessKeys(window());
}

void XpCommand::showCaption(bool withKey) {
    QString shown = caption_;
    if (!withKey) {
        // "导出(&E)" shows as "导出": a letter in brackets that no key presses would mislead.
        static const QRegularExpression bracketedKey(u"[(（]&[^&][)）]"_s);
        // A key outside brackets loses only its mark in the next step: "&Save" becomes "Save".
        shown.remove(bracketedKey);
        shown = plainCaption(shown);
    }
    // A name given apart from the caption ("选择" for "…") stays while the caption does.
    if (text() == shown) return;
    setText(shown);
    setAccessibleName(plainCaption(shown));
}

bool XpCommand::event(QEvent* event) {
    const bool handled = QPushButton::event(event);
    // As its window shows, and as it is shown or hidden on a window that shows; never while the window
    // hides or goes.
    if (event->type() == QEvent::Show || (event->type() == QEvent::HideToParent && window()->isVisible()))
        settleAccessKeys(window());
    return handled;
}

void settleAccessKeys(QWidget* window) {
    std::map<QKeySequence, std::vector<QAbstractButton*>> claims;
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        auto* command = qobject_cast<XpCommand*>(button);
        // The full caption is read, not the text shown: a button that has dropped its key could
        // otherwise never claim it again.
        const QString caption = command ? command->caption_ : button->text();
        // Relative to the window, so the answer also holds while the window itself is not yet on
        // screen.
        if (!button->isVisibleTo(window)) {
            if (command) command->showCaption(true);
            continue;
        }
        if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
            claims[key].push_back(button);
        else if (command)
            command->showCaption(true);
    }
    for (auto& [key, buttons] : claims) {
        const auto yields = [](QAbstractButton* b) {
            auto* command = qobject_cast<XpCommand*>(b);
            return command && command->yieldsAccessKey_;
        };
        // The first button that does not yield keeps the key, else the first in the list. With
        // Edit "修改(&E)" and Excel "导出(&E)" in one window, Edit keeps Alt+E and Excel shows "导出".
        auto keeper =
            std::find_if(buttons.begin(), buttons.end(), [&](QAbstractButton* b) { return !yields(b); });
        if (keeper == buttons.end()) keeper = buttons.begin();
        for (auto it = buttons.begin(); it != buttons.end(); ++it)
            if (auto* command = qobject_cast<XpCommand*>(*it))
                command->showCaption(it == keeper || !yields(*it));
    }
}

void XpCommand::setPrimary(bool primary) {
    setProperty("primary", primary);
    if (primary) setIcon(picture(u"ok"_s, Qt::white));
    // A style sheet rule that depends on a property is applied again only when the widget is
    // polished anew.
    style()->unpolish(this);
    style()->polish(this);
}

QSize XpCommand::sizeHint() const {
    QSize size = QPushButton::sizeHint();
    // A picture 16 wide adds 24 to the width: its own size and a gap of 8.
    if (!icon().isNull()) size.rwidth() += iconSize().width() + 8;
    return size;
}

std::pair<Over*, Cancel*> addDoneDiscard(QBoxLayout* layout, QWidget* parent) {
    auto* row = new QHBoxLayout;
    // The stretch comes first and pushes both buttons to the right end. The parent owns the
    // buttons; the caller gets the pointers to connect them.
    row->addStretch(1);
    auto* over = new Over(parent);
    auto* cancel = new Cancel(parent);
    row->addWidget(over);
    row->addWidget(cancel);
    layout->addLayout(row);
    return {over, cancel};
}

Add::Add(QWidget* parent) : XpCommand(u"添加(&A)"_s, u"add"_s, parent) {}
Edit::Edit(QWidget* parent) : XpCommand(u"修改(&E)"_s, u"edit"_s, parent) {}
DeleteButton::DeleteButton(QWidget* parent) : XpCommand(u"删除(&D)"_s, u"delete"_s, parent) {}
Over::Over(QWidget* parent) : XpCommand(u"完成(&O)"_s, u"ok"_s, parent) {}
Cancel::Cancel(QWidget* parent) : XpCommand(u"放弃(&C)"_s, u"undo"_s, parent) {}
Exit::Exit(QWidget* parent) : XpCommand(u"退出(&X)"_s, u"exit"_s, parent) {
    setYieldsAccessKey(true);
    // close() goes through the window's closeEvent, so a form can still refuse to close.
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
}
Ref::Ref(QWidget* parent) : XpCommand(u"刷新(&R)"_s, u"refresh"_s, parent) {
    setObjectName(u"Ref"_s);
}
Excel::Excel(QWidget* parent) : XpCommand(u"导出(&E)"_s, u"excel"_s, parent) {
    setYieldsAccessKey(true);
}
Printer::Printer(QWidget* parent) : XpCommand(u"打印(&P)"_s, u"print"_s, parent) {
    setYieldsAccessKey(true);
}
Save::Save(QWidget* parent) : XpCommand(u"保存(&S)"_s, u"save"_s, parent) {}
Select::Select(QWidget* parent) : XpCommand(u"…"_s, QString(), parent) {
    // Set after the base constructor, which has already made "…" the accessible name.
    setAccessibleName(u"选择"_s);
    // It stands beside a field and takes that field's height.
    setProperty("field", true);
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
}

}  // namespace tamsel
