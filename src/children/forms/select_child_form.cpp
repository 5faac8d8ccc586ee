#include "children/forms/select_child_form.h"

#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

SelectChildForm::SelectChildForm(AppContext& app, QWidget* parent, const QVariantList&)
    : XpForm(app, parent) {
    setWindowTitle(u"选择幼儿"_s);
    setClosesOnEscape(true);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new XpLabel(u"快速查找："_s, this);
    search_ = new XpTextBox(this);
    search_->setAccessibleName(u"快速查找"_s);
    search_->setToolTip(u"可以输入“姓名”和“拼音首字”进行快速查询"_s);
    label->setBuddy(search_);
    top->addWidget(label);
    top->addWidget(search_, 1);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    classes_ = new XpList(this);
    classes_->setAccessibleName(u"班级"_s);
    classes_->setMaximumWidth(180);
    middle->addWidget(classes_);
    grid_ = new XpGrid(app_, this);
    grid_->setObjectName(u"children"_s);
    using C = Column<PickRow>;
    grid_->setColumns(std::vector<C>{
        {u"所属班级"_s, 90, &PickRow::className},
        {u"姓名"_s, 80, &PickRow::name},
        {u"性别"_s, 44, &PickRow::sex},
        {u"生日"_s, 86, &PickRow::birthday},
        {u"住址"_s, 200, &PickRow::address},
    });
    grid_->installEventFilter(this);
    middle->addWidget(grid_, 1);
    root->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    auto* hint = new XpLabel(
        u"您知道吗？ >>  可以用键盘上下键选择班级和宝宝，选定后可以按回车键直接返回上一层调用窗口。"_s, this);
    hint->setWordWrap(true);
    bottom->addWidget(hint, 1);
    choose = new XpCommand(u"选择(&O)"_s, u"ok"_s, this);
    discard = new XpCommand(u"放弃(&C)"_s, u"undo"_s, this);
    bottom->addWidget(choose);
    bottom->addWidget(discard);
    root->addLayout(bottom);

    connect(classes_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        const int id = classes_->item(row)->data(Qt::UserRole).toInt();
        grid_->setNarrowing([this, id](int slot) { return rows_[size_t(slot)].childTypeId == id; });
        grid_->goFirst();
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QuickSearch q(text, app_.settings.exact);
        if (q.empty())
            grid_->setNarrowing({});
        else
            grid_->setNarrowing([this, q](int slot) {
                return q.matches(rows_[size_t(slot)].name) || q.matches(rows_[size_t(slot)].pinYin);
            });
        grid_->goFirst();
    });
    connect(grid_, &XpGrid::activatedRow, this, [this](int) { chooseCurrent(); });
    connect(choose, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connect(discard, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 480);
}

bool SelectChildForm::init() {
    for (const ChildType& c : app_.childType) {
        auto* item = new QListWidgetItem(c.childTypeName.trimmed(), classes_);
        item->setData(Qt::UserRole, qint64(c.childTypeId));
    }
    for (const Child& c : app_.child) {
        const ChildType* cls = app_.childType.find(c.childTypeId);
        if (!cls) continue;
        rows_.push_back(PickRow{cls->childTypeName, c.childName, c.childSex, c.childBirthday, c.childAdd,
                                c.childPinYin, c.childId, c.childTypeId});
    }
    grid_->setRows(rows_);
    grid_->goFirst();
    grid_->setFocus();
    return XpForm::init();
}

void SelectChildForm::chooseCurrent() {
    const int slot = grid_->currentSlot();
    if (slot < 0) return;
    setResult(qint64(rows_[size_t(slot)].childId));
    accept();
}

bool SelectChildForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return XpForm::eventFilter(watched, event);
}

}  // namespace tamsel
