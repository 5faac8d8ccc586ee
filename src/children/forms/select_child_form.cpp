#include "children/forms/select_child_form.h"

#include "core/quick_search.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/text_boxes.h"

using namespace Qt::StringLiterals;

namespace tamsel {

SelectChildForm::SelectChildForm(AppContext& app, QWidget* parent, const QVariantList&)
    : PickerForm(app, parent, u"选择幼儿"_s) {
    search->setToolTip(u"可以输入“姓名”和“拼音首字”进行快速查询"_s);
    classes_ = new XpList(this);
    classes_->setAccessibleName(u"班级"_s);
    classes_->setMaximumWidth(140);
    addBeside(classes_);
    grid->setObjectName(u"children"_s);
    using C = Column<PickRow>;
    grid->setColumns(std::vector<C>{
        {u"所属班级"_s, 90, &PickRow::className},
        {u"姓名"_s, 80, &PickRow::name},
        {u"性别"_s, 44, &PickRow::sex},
        {u"生日"_s, 86, &PickRow::birthday},
        {u"住址"_s, 200, &PickRow::address},
    });
    grid->setRows(rows_);
    // The class list and the search replace each other; only the class itself counts, not those below it.
    // A click on the class already highlighted narrows again after a search replaced it.
    const auto narrowToClass = [this](int row) {
        if (row < 0) return;
        const int id = classes_->item(row)->data(Qt::UserRole).toInt();
        grid->setNarrowing([this, id](int slot) { return rows_[size_t(slot)].childTypeId == id; });
        grid->goFirst();
    };
    connect(classes_, &QListWidget::currentRowChanged, this, narrowToClass);
    connect(classes_, &QListWidget::itemClicked, this,
            [this, narrowToClass](QListWidgetItem* item) { narrowToClass(classes_->row(item)); });
    buildPicker(
        u"您知道吗？ >>  可以用键盘上下键选择班级和宝宝，选定后可以按回车键直接返回上一层调用窗口。"_s,
        [this](int slot, const QuickSearch& q) {
            const PickRow& r = rows_[size_t(slot)];
            return q.empty() || q.matches(r.name) || q.matches(r.pinYin);
        },
        [this](int slot) { return QVariant(qint64(rows_[size_t(slot)].childId)); });
    resize(760, 480);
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
    grid->reload();
    grid->goFirst();
    // Typing a search and pressing Tab lands on the children it found; the class list comes last, since
    // entering it narrows the children to a class.
    QWidget* order[] = {search, grid, choose, cancel, classes_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    grid->setFocus();
    return XpForm::init();
}

}  // namespace tamsel
