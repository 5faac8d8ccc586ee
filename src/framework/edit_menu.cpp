/*
 * Builds and runs the edit menu of a one-line box. openLineEditMenu() reads the state of the box
 * once, passes it to addEditEntry() as the enabled flag of each entry, and stays in exec() until
 * the menu closes.
 */
#include "framework/edit_menu.h"

#include "framework/pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace tamsel {

bool clipboardHasText() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The clipboard may hand out no data at all, and an empty text counts as none, so that paste
    // is not offered for nothing.
    return data && data->hasText() && !data->text().isEmpty();
}

QAction* addEditEntry(QMenu& menu, const EditEntry& e, bool enabled, std::function<void()> run) {
    QAction* action = menu.addAction(QString::fromUtf16(e.caption));
    action->setStatusTip(QString::fromUtf16(e.tip));
    if (!e.keys.isEmpty()) action->setShortcut(e.keys);
    if (e.pictureName) action->setIcon(picture(QString::fromUtf16(e.pictureName)));
    action->setEnabled(enabled);
    // The menu owns the action and is the context of the connection, so both end with the menu. A
    // null pictureName leaves the entry without a picture.
    QObject::connect(action, &QAction::triggered, &menu, std::move(run));
    return action;
}

void openLineEditMenu(QLineEdit* box, const QPoint& globalPos) {
    QMenu menu(box);
    const bool selected = box->hasSelectedText();
    const bool hidden = box->echoMode() != QLineEdit::Normal;
    const bool writable = !box->isReadOnly();
    // Undo and redo need no flag: with nothing to take back or repeat, QLineEdit does nothing.
    addEditEntry(menu, {u"撤消编辑操作(&U)", u"撤消上一次命令或操作", QKeySequence(u"Ctrl+Z"_s), u"undo"},
                 true, [box] { box->undo(); });
    addEditEntry(menu, {u"重做编辑操作(&D)", u"重做上一次命令或操作", QKeySequence(u"Ctrl+R"_s), u"redo"},
                 true, [box] { box->redo(); });
    menu.addSeparator();
    addEditEntry(menu, {u"剪切(&T)", u"移去选定内容并将其放入剪贴板", QKeySequence(u"Ctrl+X"_s), u"Cut"},
                 selected && !hidden && writable, [box] { box->cut(); });
    addEditEntry(menu, {u"复制(&C)", u"将选定内容复制到剪贴板上", QKeySequence(u"Ctrl+C"_s), u"Copy"},
                 selected && !hidden, [box] { box->copy(); });
    addEditEntry(menu, {u"粘贴(&P)", u"粘贴剪贴板上的内容", QKeySequence(u"Ctrl+V"_s), u"Paste"},
                 clipboardHasText() && writable, [box] { box->paste(); });
    // Deleting is allowed in a box that hides its text, because nothing reaches the clipboard.
    addEditEntry(menu, {u"删除(&D)", u"移去选定内容，并且不将其放到剪贴板上", QKeySequence(), u"Delete"},
                 selected && writable, [box] { box->del(); });
    menu.addSeparator();
    addEditEntry(menu, {u"全选(&A)", u"选定当前窗口中的所有文本或数据项", QKeySequence(u"Ctrl+A"_s), nullptr},
                 true, [box] { box->selectAll(); });
    menu.exec(globalPos);
}

}  // namespace tamsel
