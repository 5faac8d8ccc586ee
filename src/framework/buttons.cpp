#include "framework/buttons.h"

#include "framework/pictures.h"

#include <QHBoxLayout>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace tamsel {

QString plainCaption(QString caption) {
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
    setText(caption);
    setAccessibleName(plainCaption(caption));
}

void XpCommand::setPrimary(bool primary) {
    setProperty("primary", primary);
    if (primary) setIcon(picture(u"ok"_s, Qt::white));
    style()->unpolish(this);
    style()->polish(this);
}

QSize XpCommand::sizeHint() const {
    QSize size = QPushButton::sizeHint();
    if (!icon().isNull()) size.rwidth() += iconSize().width() + 8;
    return size;
}

std::pair<Over*, Cancel*> addDoneDiscard(QBoxLayout* layout, QWidget* parent) {
    auto* row = new QHBoxLayout;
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
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
}
Ref::Ref(QWidget* parent) : XpCommand(u"刷新(&R)"_s, u"refresh"_s, parent) {
    setObjectName(u"Ref"_s);
}
Excel::Excel(QWidget* parent) : XpCommand(u"导出(&E)"_s, u"excel"_s, parent) {}
Printer::Printer(QWidget* parent) : XpCommand(u"打印(&P)"_s, u"print"_s, parent) {}
Save::Save(QWidget* parent) : XpCommand(u"保存(&S)"_s, u"save"_s, parent) {}
Select::Select(QWidget* parent) : XpCommand(u"…"_s, QString(), parent) {
    setAccessibleName(u"选择"_s);
    // It stands beside a field and takes that field's height.
    setProperty("field", true);
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
}

}  // namespace tamsel
