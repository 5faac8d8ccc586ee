/*
 * Shows the children who have not graduated and hands work on them to the editor, the deletion and
 * the import. refresh copies app_.child into rows_, the flat rows that the grid, the narrowing
 * tests and the quick search read by slot. Adding, editing, deleting and importing end in refresh
 * when they succeed, so the list is rebuilt from a new read and not patched. The tree and the
 * status box both set the grid's narrowing, and the count is taken again after each.
 */
#include "children/forms/child_form.h"

#include "children/forms/child_import_flow.h"
#include "children/rules/child_records.h"
#include "core/quick_search.h"
#include "framework/class_tree.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ChildForm::ChildForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"宝宝管理"_s, u"宝宝资料"_s) {
    titleBand()->setTitle(u"宝宝资料"_s);
    titleBand()->setSubtitle(u"这里显示所有在读宝宝的信息，方便维护和管理"_s);
    using C = Column<RosterRow>;
    // The grid is bound to rows_ itself, so refresh changes the contents of this vector and does
    // not put another in its place.
    listRows(rows_,
             std::vector<C>{
                 {u"学号"_s, 70, &RosterRow::sid},
                 {u"姓名"_s, 70, &RosterRow::name},
                 {u"性别"_s, 40, &RosterRow::sex},
                 {u"身份证"_s, 140, &RosterRow::key},
                 {u"出生日期"_s, 86, &RosterRow::birthday},
                 {u"民族"_s, 50, &RosterRow::ethnic},
                 {u"籍贯"_s, 70, &RosterRow::hometown},
                 {u"班级"_s, 80, &RosterRow::className},
                 {u"报名日期"_s, 86, &RosterRow::joinDate},
                 {u"入学形式"_s, 64, &RosterRow::sion},
                 {u"家庭住址"_s, 240, &RosterRow::address},
                 {u"户口类型"_s, 70, &RosterRow::accountType},
                 {u"户口所在地"_s, 90, &RosterRow::account},
                 {u"当前状态"_s, 64, &RosterRow::status},
                 {u"介绍人"_s, 60, &RosterRow::present},
                 {u"接送卡号"_s, 80, &RosterRow::code},
                 {u"备注"_s, 120, &RosterRow::memo},
                 {u"预缴款"_s, 80, &RosterRow::prepayment},
             },
             &RosterRow::childId);
    useSeparateEditor();
    edit->setCaption(u"修改(&M)"_s);
    exportAs(u"幼儿资料"_s);
    printAs(u"宝宝资料"_s);

    tree_ = addTree();
    connect(tree_, &Tree::clicked, this, [this](const QString& key) {
        if (key == u"_0"_s) {
            xpgrid1->setNarrowing({});
        } else {
            // The chain is copied into the test because app_.seleNodeKey is shared and can change
            // while the grid still uses this narrowing.
            const QString chain = app_.seleNodeKey;
            xpgrid1->setNarrowing(
                [this, chain](int slot) { return inChain(chain, rows_[size_t(slot)].childTypeId); });
        }
        recountLabel();
        xpgrid1->goFirst();
        xpgrid1->setFocus();
    });
    // One matching field is enough. pinYin has no column; the row carries it for this search.
    search_ = addQuickSearch(u"可以使用“”学号”、“拼音首字”、“姓名”、“身份证”、“备注”进行快速查询"_s,
                             [this](int slot, const QuickSearch& q) {
                                 const RosterRow& r = rows_[size_t(slot)];
                                 return q.matches(r.name) || q.matches(r.pinYin) || q.matches(r.key) ||
                                        q.matches(r.memo) || q.matches(r.code);
                             });
    onlyInSchool_ = new QCheckBox(u"仅显示当前在园宝宝"_s, this);
    // Ticked before the signal is connected, so applyStatus does not run yet: it would reach
    // recountLabel before count_ exists.
    onlyInSchool_->setChecked(true);
    connect(onlyInSchool_, &QCheckBox::toggled, this, [this] { applyStatus(); });
    toolRow()->addWidget(onlyInSchool_);

    auto* importRow = new QHBoxLayout;
    importRow->setSpacing(10);
    auto* heading = new Link(u"数据导入说明："_s, this);
    connect(heading, &Link::clicked, excel, &QPushButton::click);
    template_ = new Link(u"下载导入模板"_s, this);
    template_->setObjectName(u"template"_s);
    connect(template_, &Link::clicked, this, [this] { downloadImportTemplate(app_); });
    count_ = new XpLabel(u"当前宝宝共：0名"_s, this);
    count_->setObjectName(u"count"_s);
    importRow->addWidget(count_);
    importRow->addStretch(1);
    importRow->addWidget(heading);
    importRow->addWidget(template_);
    body()->addLayout(importRow);

    charges_ = new XpCommand(u"收费记录"_s, u"charge"_s, this);
    connect(charges_, &QPushButton::clicked, this, [this] {
        // Id 0 means that no child is current, and then no ledger is opened.
        if (const Id id = currentId()) app_.screens->open(u"chargelist"_s, {qint64(id)});
    });
    leftButtons()->addWidget(charges_);
    import_ = new XpCommand(u"导入"_s, u"import"_s, this);
    connect(import_, &QPushButton::clicked, this, [this] { runImport(); });
    rightButtons()->insertWidget(0, import_);
    connect(ref, &QPushButton::clicked, this, [this] { refresh(); });
    resize(1200, 640);
}

bool ChildForm::init() {
    refresh();
    return EditForm::init();
}

// Rereads the children and rebuilds the roster. If the read fails, the old rows stay on show; both
// ways out take down the wait notice, the failing one before its error appears.
void ChildForm::refresh() {
    showWait(app_);
    if (auto read = app_.child.fill(); !read) {
        clearwait(app_);
        dataErr(app_, read.error());
        return;
    }
    std::vector<RosterRow> rows;
    rows.reserve(size_t(app_.child.count()));
    for (const Child& c : app_.child) {
        // Graduates never enter rows_, so neither unticking the box nor choosing a class can bring
        // them up.
        if (c.childStatus == u"毕业"_s) continue;
        // The values follow the order of RosterRow's members. Many neighbours are plain strings,
        // so two swapped ones would still compile and show under the wrong headings.
        rows.push_back(
            RosterRow{c.childSid,      c.childName,   c.childSex,      c.childKey,
                      c.childBirthday, c.childEthnic, c.childHometown, classNameOf(app_, c.childTypeId),
                      c.childJoinDate, c.childSion,   c.childAdd,      c.childAccountType,
                      c.childAccount,  c.childStatus, c.childPresent,  c.childCode,
                      c.childMemo,     c.prepayment,  c.childPinYin,   c.childId,
                      c.childTypeId});
    }
    rows_ = std::move(rows);
    // Slots now stand for other children, so the order made for the old rows is dropped before the
    // narrowing is set anew.
    xpgrid1->dropSort();
    applyStatus();
    clearwait(app_);
}

// Unticked, the list also shows children with another status, such as 停学 or 离园. The label is
// counted after the narrowing is set, because it depends on it.
void ChildForm::applyStatus() {
    if (onlyInSchool_->isChecked())
        xpgrid1->setNarrowing([this](int slot) { return rows_[size_t(slot)].status == u"在校"_s; });
    else
        xpgrid1->setNarrowing({});
    recountLabel();
    xpgrid1->goFirst();
    xpgrid1->setFocus();
}

// Counts the rows shown and not rows_: of 30 rows with 25 in 在校, a ticked box gives 25.
void ChildForm::recountLabel() {
    count_->setText(u"当前宝宝共："_s + QString::number(xpgrid1->shownCount()) + u"名"_s);
}

// Mode 1 opens the editor for a new child, with the class selected in the tree as its preset.
void ChildForm::onAdd() {
    runEditor(u"childedit"_s, {1, qint64(tree_->selectedClass())}, [this] { refresh(); });
}

// Mode 2 opens the editor on the child whose id follows.
void ChildForm::onEdit() {
    const Id id = currentId();
    if (id == 0) return;
    runEditor(u"childedit"_s, {2, qint64(id)}, [this] { refresh(); });
}

// The question comes first, as the child's fee records go with it. After a failure the list is
// left alone; it is reread only when the deletion succeeded.
void ChildForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    if (!app_.messages->show(MessageIcon::Information, u"重要提示！"_s,
                             u"确定要删除此数据吗？特别注意：此幼儿所发生的所有收费也会一并删除！"_s,
                             MessageButtons::YesNo))
        return;
    if (auto done = deleteChildWithRecords(app_, id, false); !done) {
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
        return;
    }
    refresh();
}

// A cancelled, refused or failed import returns false and keeps the list, its sort and its current
// row.
void ChildForm::runImport() {
    if (importChildrenFromFile(app_)) refresh();
}

}  // namespace tamsel
