#include "admin/forms/screen.h"

#include "admin/rules/overview.h"
#include "core/procedures.h"
#include "framework/labels.h"
#include "framework/pictures.h"
#include "framework/screen_registry.h"
#include "framework/shapes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Modules whose screens have no gate of their own; the dispatch asks for them.
bool gatedAtDispatch(const QString& module) {
    return module == u"入园登记"_s || module == u"帐户管理"_s;
}

}  // namespace

Screen::Screen(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
    setAttribute(Qt::WA_StyledBackground);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(makeHeader());

    // The menu and the overview scroll when the window is smaller than they are, and the groups wrap into
    // rows when the window is too narrow for all of them side by side.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"mainBody"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setObjectName(u"mainBodyContent"_s);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(24, 20, 24, 20);
    body->setSpacing(16);
    groups_ = new QGridLayout;
    groups_->setSpacing(16);
    groupCards_ = {
        makeGroup(u"group-children"_s, u"园务管理"_s,
                  {u"· 宝宝管理"_s, u"· 宝宝升级"_s, u"· 宝宝毕业"_s, u"· 宝宝离园"_s, u"· 家长信息"_s,
                   u"· 教职员工"_s, u"· 生日提醒"_s, u"· 短信助理"_s}),
        makeGroup(u"group-business"_s, u"经营管理"_s,
                  {u"· 收费登记"_s, u"· 批量收费"_s, u"· 预缴款登记"_s, u"· 经营收支"_s}),
        makeGroup(u"group-reports"_s, u"报表中心"_s,
                  {u"◎ 收费汇总报表"_s, u"◎ 收费流水帐"_s, u"◎ 缴费汇总报表"_s, u"◎ 收费实收欠费报表"_s,
                   u"◎ 收费欠费流水帐"_s, u"◇ 收支流水帐"_s, u"◇ 收支汇总报表"_s, u"◇ 月度财务经营报表"_s,
                   u"◇ 幼儿园现金流总报表"_s, u"◇ 已毕业宝宝信息表"_s, u"◇ 已离园宝宝信息表"_s,
                   u"◇ 员工测评记录表"_s}),
        makeGroup(u"group-settings"_s, u"基础设置"_s,
                  {u"· 班级设置"_s, u"· 部门设置"_s, u"· 职务设置"_s, u"· 收费项目设置"_s,
                   u"· 收费标准设置"_s, u"· 收支项目设置"_s, u"· 经手人"_s, u"· 收付款方式"_s}),
        makeGroup(u"group-system"_s, u"系统维护"_s,
                  {u"· 系统设置"_s, u"· 数据备份与恢复"_s, u"· 密码修改"_s, u"· 打印单据修改"_s,
                   u"· 操作员管理"_s, u"· 数据清理"_s}),
    };
    placeGroups(int(groupCards_.size()));
    body->addLayout(groups_, 1);
    body->addWidget(makeOverview());
    scroll->setWidget(content);
    root->addWidget(scroll, 1);
}

void Screen::placeGroups(int columns) {
    if (columns == groupColumns_) return;
    for (QWidget* card : groupCards_) groups_->removeWidget(card);
    for (int c = 0; c < groups_->columnCount(); ++c) groups_->setColumnStretch(c, 0);
    for (int i = 0; i < int(groupCards_.size()); ++i)
        groups_->addWidget(groupCards_[i], i / columns, i % columns);
    for (int c = 0; c < columns; ++c) groups_->setColumnStretch(c, 1);
    groupColumns_ = columns;
}

void Screen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    int widest = 0;
    for (const QWidget* card : groupCards_) widest = std::max(widest, card->minimumSizeHint().width());
    const QMargins margins = groups_->parentWidget()->layout()->contentsMargins();
    const int room =
        width() - margins.left() - margins.right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int spacing = groups_->horizontalSpacing();
    placeGroups(std::clamp((room + spacing) / (widest + spacing), 1, int(groupCards_.size())));
}

QWidget* Screen::makeHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(u"mainHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(28, 8, 16, 8);
    row->setSpacing(14);
    auto* brand = new QLabel(header);
    brand->setPixmap(picturePixmap(u"brand"_s, 42, Qt::white));
    row->addWidget(brand);
    unitname_ = new QLabel(header);
    unitname_->setObjectName(u"unitName"_s);
    unitname_->setTextFormat(Qt::PlainText);
    row->addWidget(unitname_);
    row->addStretch(1);
    const std::pair<QString, QString> entries[] = {{u"入园登记"_s, u"in1"_s},
                                                   {u"收费登记"_s, u"out1"_s},
                                                   {u"帐户管理"_s, u"account1"_s},
                                                   {u"关于"_s, u"home1"_s}};
    for (const auto& [caption, pictureName] : entries) {
        auto* button = new TitleButton(caption, pictureName, header);
        connect(button, &TitleButton::activated, this, [this](const QString& c) {
            dispatch(c);
            if (c == u"关于"_s && app_.screens) app_.screens->open(u"about"_s);
        });
        row->addWidget(button);
    }
    return header;
}

QWidget* Screen::makeGroup(const QString& pictureName, const QString& heading, const QStringList& entries) {
    auto* card = new XpShape(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 14, 14, 14);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* icon = new QLabel(card);
    icon->setPixmap(picturePixmap(pictureName, 20));
    head->addWidget(icon);
    head->addWidget(new MainButton(heading, card), 1);
    column->addLayout(head);
    column->addSpacing(4);
    for (const QString& caption : entries) {
        auto* entry = new MainCmdButton(caption, card);
        connect(entry, &MainCmdButton::activated, this, &Screen::dispatch);
        column->addWidget(entry);
    }
    column->addStretch(1);
    return card;
}

QWidget* Screen::makeOverview() {
    auto* card = new XpShape(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 12, 18, 12);
    column->setSpacing(4);
    auto* heading = new MainButton(u"幼儿园概况信息一览"_s, card);
    heading->setCursor(Qt::PointingHandCursor);
    heading->setToolTip(u"点击可刷新一览表汇总数据"_s);
    connect(heading, &MainButton::clicked, this, &Screen::recount);
    column->addWidget(heading);
    const std::pair<MainCmdButton**, QString> lines[] = {
        {&childrenLine_, u"child"_s}, {&staffLine_, u"teacher"_s}, {&chargesLine_, u"chargetotal2"_s}};
    for (const auto& [line, screenName] : lines) {
        *line = new MainCmdButton(QString(), card);
        connect(*line, &MainCmdButton::activated, this, [this, name = screenName] {
            if (app_.screens) app_.screens->open(name);
        });
        column->addWidget(*line);
    }
    return card;
}

void Screen::init() {
    unitname_->setText(app_.settings.unitName);
    unitname_->setAccessibleName(app_.settings.unitName);
    recount();
    themechange(app_.themeType);
}

void Screen::recount() {
    const DateTime today = app_.clock ? app_.clock->today() : DateTime();
    const OverviewLines lines = overviewLines(app_, today);
    childrenLine_->setText(lines.children);
    staffLine_->setText(lines.staff);
    chargesLine_->setText(lines.charges);
    for (MainCmdButton* line : {childrenLine_, staffLine_, chargesLine_})
        line->setAccessibleName(line->text());
}

void Screen::themechange(int ntype) {
    themeMembers(this, ntype);
}

void Screen::dispatch(const QString& caption) {
    const ModelRow* row = app_.local.findModel(caption);
    if (!row && caption.size() > 2 && QStringView(u"·◎◇").contains(caption[0]) && caption[1] == u' ')
        row = app_.local.findModel(caption.mid(2));
    if (!row) return;
    if (gatedAtDispatch(row->modelName.trimmed())) {
        Error why;
        switch (permissionGate(app_, row->modelName.trimmed(), &why)) {
            case Gate::Open:
                break;
            case Gate::Failed:
                dataErr(app_, why);
                return;
            case Gate::Refused:
                if (app_.messages) app_.messages->error(u"错误"_s, u"对不起，你没有此权限！"_s);
                return;
        }
    }
    const Command command = parseCommand(row->modelCmd.trimmed());
    if (!command.name.isEmpty() && app_.screens) app_.screens->open(command.name, command.args);
}

}  // namespace tamsel
