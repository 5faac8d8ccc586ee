/*
 * Gives each ready-made button its caption, picture name and access key by passing them to
 * XpCommand. Exit alone also connects its own click, and routes Esc through that same click.
 */
#include "accounts/controls/base_buttons.h"

#include <QShortcut>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

Add::Add(QWidget* parent) : XpCommand(u"添加(&A)"_s, u"add"_s, parent) {}
Edit::Edit(QWidget* parent) : XpCommand(u"修改(&E)"_s, u"edit"_s, parent) {}
Delete::Delete(QWidget* parent) : XpCommand(u"删除(&D)"_s, u"delete"_s, parent) {}
Save::Save(QWidget* parent) : XpCommand(u"保存(&S)"_s, u"save"_s, parent) {}
SaveAdd::SaveAdd(QWidget* parent) : XpCommand(u"保存添加"_s, u"saveadd"_s, parent) {}
AddChild::AddChild(QWidget* parent) : XpCommand(u"添加子类"_s, u"addchild"_s, parent) {}
Total::Total(QWidget* parent) : XpCommand(u"汇总(&T)"_s, u"total"_s, parent) {}
// Alt+E is in Edit's caption too, hence the yielding flag here.
Export::Export(QWidget* parent) : XpCommand(u"导出(&E)"_s, u"export"_s, parent) {
    setYieldsAccessKey(true);
}
Printer::Printer(QWidget* parent) : XpCommand(u"打印(&P)"_s, u"printer"_s, parent) {
    setYieldsAccessKey(true);
}
Preview::Preview(QWidget* parent) : XpCommand(u"预览(&V)"_s, u"preview"_s, parent) {}
Ok::Ok(QWidget* parent) : XpCommand(u" 确定(&O)"_s, u"ok"_s, parent) {}
Help::Help(QWidget* parent) : XpCommand(u"帮助(&H)"_s, u"help"_s, parent) {}
Backup::Backup(QWidget* parent) : XpCommand(u"备份数据"_s, u"backup"_s, parent) {}
Restore::Restore(QWidget* parent) : XpCommand(u"恢复数据"_s, u"restore"_s, parent) {}

// The caption is a bare ellipsis, so an accessible name has to say what the button is for.
Select::Select(QWidget* parent) : XpCommand(u"…"_s, QString(), parent) {
    setAccessibleName(u"选择"_s);
}

Exit::Exit(QWidget* parent) : XpCommand(u"退出(&X)"_s, u"exit"_s, parent) {
    setYieldsAccessKey(true);
    // Closes the top-level window around the button, whose close event can still refuse.
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // Going through click() makes Esc run whatever else the form connected to the press. A
        // disabled or hidden button ignores the key.
        if (isEnabled() && isVisible()) click();
    });
}

}  // namespace tamsel::controls
