/*
 * Shows whose birthday falls in the current month, children in one grid and staff in another, each
 * with its own export. init sets up the form and then build fills both row vectors once from the
 * tables. A click in the class tree afterwards narrows only the children's grid, by testing the
 * rows already collected; the staff list stays whole.
 */
#include "children/forms/birthday_form.h"

#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/to_excel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The column is returned without a parent; the caller's addLayout takes it over, and the widgets
// already belong to the form.
QVBoxLayout* listColumn(QWidget* parent, const QString& heading, XpGrid* grid, Excel* exportButton) {
    auto* column = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    auto* label = new XpLabel(heading, parent);
    label->setBuddy(grid);
    grid->setAccessibleName(heading);
    head->addWidget(label);
    head->addStretch(1);
    head->addWidget(exportButton);
    column->addLayout(head);
    column->addWidget(grid, 1);
    return column;
}

}  // namespace

BirthdayForm::BirthdayForm(AppContext& app, QWidget* parent, const QVariantList&)
    : OperationForm(app, parent, u"生日提醒"_s, u"生日提醒"_s) {
    titleBand()->setSubtitle(u"这里显示所有本月过生日的宝宝和教职员工们。"_s);
    tree_ = new Tree(app_, this);
    tree_->setObjectName(u"Tree1"_s);
    tree_->setMinimumWidth(170);
    tree_->setMaximumWidth(220);

    children_ = new XpGrid(app_, this);
    children_->setObjectName(u"children"_s);
    using CC = Column<BirthdayChildRow>;
    children_->setColumns(std::vector<CC>{
        {u"班级"_s, 90, &BirthdayChildRow::className},
        {u"宝宝姓名"_s, 80, &BirthdayChildRow::name},
        {u"性别"_s, 40, &BirthdayChildRow::sex},
        {u"生日"_s, 86, &BirthdayChildRow::birthday},
    });
    staff_ = new XpGrid(app_, this);
    staff_->setObjectName(u"staff"_s);
    using SC = Column<BirthdayStaffRow>;
    staff_->setColumns(std::vector<SC>{
        {u"部门"_s, 90, &BirthdayStaffRow::depaName},
        {u"教工姓名"_s, 80, &BirthdayStaffRow::name},
        {u"性别"_s, 40, &BirthdayStaffRow::sex},
        {u"生日"_s, 86, &BirthdayStaffRow::birthday},
    });
    childExport_ = new Excel(this);
    childExport_->setObjectName(u"childExport"_s);
    staffExport_ = new Excel(this);
    staffExport_->setObjectName(u"staffExport"_s);
    connect(childExport_, &QPushButton::clicked, this, [this] { toExcel(app_, *children_, u"小寿星表"_s); });
    connect(staffExport_, &QPushButton::clicked, this, [this] { toExcel(app_, *staff_, u"大寿星表"_s); });

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(tree_);
    row->addLayout(listColumn(this, u"小寿星列表"_s, children_, childExport_), 1);
    row->addLayout(listColumn(this, u"大寿星列表"_s, staff_, staffExport_), 1);
    body()->addLayout(row, 1);

    connect(tree_, &Tree::clicked, this, [this](const QString& key) {
        // The key "_0" lifts the narrowing and shows all the collected children.
        if (key == u"_0"_s) {
            children_->setNarrowing({});
        } else {
            // Copied at the moment of the click, because seleNodeKey is shared through the
            // AppContext and may change later while the narrowing is still in use.
            const QString chain = app_.seleNodeKey;
            children_->setNarrowing(
                [this, chain](int slot) { return inChain(chain, childRows_[size_t(slot)].childTypeId); });
        }
        children_->goFirst();
        children_->setFocus();
        // Counted after the narrowing, so the number is that of the children now shown. It
        // replaces the introductory subtitle.
        titleBand()->setSubtitle(u"当前宝宝共："_s + QString::number(children_->shownCount()) + u"名"_s);
    });
    resize(1000, 600);
}

bool BirthdayForm::init() {
    tabInLayoutOrder();
    if (!XpForm::init()) return false;
    return build();
}

// Reads the child and teacher tables and collects the matching rows. Rows are appended without
// clearing the vectors, so this is to run once per form; a second call would list everyone twice.
// If a table cannot be read, the error is shown and init fails.
bool BirthdayForm::build() {
    for (TableBase* t : std::initializer_list<TableBase*>{&app_.child, &app_.teacher}) {
        if (auto read = t->fill(); !read) {
            dataErr(app_, read.error());
            return false;
        }
    }
    const int month = app_.clock->today().month();
    // Compares the month alone, whatever the day or year: in May, a birthday of 31 May 2019
    // matches and 1 June 2019 does not. An empty date never matches.
    const auto thisMonth = [month](const DateTime& d) { return !d.isNull() && d.month() == month; };
    for (const Child& c : app_.child) {
        const ChildType* type = app_.childType.find(c.childTypeId);
        // Left out are children whose class is not found, since the row needs its name, and those
        // with the status "毕业".
        if (!type || c.childStatus == u"毕业"_s || !thisMonth(c.childBirthday)) continue;
        childRows_.push_back(BirthdayChildRow{type->childTypeName.trimmed(), c.childName, c.childSex,
                                              c.childBirthday, c.childId, c.childTypeId});
    }
    for (const Teacher& t : app_.teacher) {
        const Department* d = app_.department.find(t.depaId);
        // Staff without a known department are skipped; no status is looked at here.
        if (!d || !thisMonth(t.teacBirthday)) continue;
        staffRows_.push_back(
            BirthdayStaffRow{d->depaName.trimmed(), t.teacName, t.teacSex, t.teacBirthday, t.teacId});
    }
    // Handed over only after both loops, when the vectors no longer grow and their elements no
    // longer move.
    children_->setRows(childRows_);
    staff_->setRows(staffRows_);
    children_->goFirst();
    staff_->goFirst();
    return true;
}

}  // namespace tamsel
