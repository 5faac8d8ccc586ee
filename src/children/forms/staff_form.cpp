/*
 * Lists staff with their department names in a grid and opens separate forms to add, edit, assess
 * or text them. refresh() rereads the teacher table and builds rows_, the display copy that the
 * grid, the department filter, the search and the SMS button work from. Adding and editing go
 * through the editor form and then rebuild everything, whereas deleting writes the one row back
 * and takes it out of rows_. Grid slots are indexes into rows_, so the vector and the grid must be
 * changed together.
 */
#include "children/forms/staff_form.h"

#include "children/forms/department_list.h"
#include "core/quick_search.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

StaffForm::StaffForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"教职员工"_s, u"教职员工管理"_s) {
    titleBand()->setTitle(u"教职员工管理"_s);
    titleBand()->setSubtitle(u"这里显示所有教职员工的信息，方便维护和管理"_s);
    using C = Column<StaffRow>;
    listRows(rows_,
             std::vector<C>{
                 {u"编号"_s, 60, &StaffRow::code},
                 {u"姓名"_s, 70, &StaffRow::name},
                 {u"性别"_s, 40, &StaffRow::sex},
                 {u"身份证"_s, 140, &StaffRow::key},
                 {u"出生日期"_s, 86, &StaffRow::birthday},
                 {u"民族"_s, 50, &StaffRow::ethnic},
                 {u"籍贯"_s, 70, &StaffRow::hometown},
                 {u"学历"_s, 50, &StaffRow::educ},
                 {u"入职日期"_s, 86, &StaffRow::joindate},
                 {u"部门"_s, 80, &StaffRow::depaName},
                 {u"职务"_s, 70, &StaffRow::post},
                 {u"手机"_s, 96, &StaffRow::tel},
                 {u"QQ"_s, 80, &StaffRow::qq},
                 {u"家庭地址"_s, 150, &StaffRow::address},
                 {u"职称"_s, 60, &StaffRow::title},
                 {u"政治面貌"_s, 64, &StaffRow::polit},
                 {u"当前状态"_s, 64, &StaffRow::status},
                 {u"备注"_s, 120, &StaffRow::memo},
             },
             &StaffRow::teacId);
    useSeparateEditor();
    edit->setCaption(u"修改(&M)"_s);
    exportAs(u"教职员工资料"_s);
    printAs(u"教职员工资料"_s);

    departments_ = new DepartmentList(app_, this);
    addBeside(departments_);
    connect(departments_, &DepartmentList::clicked, this, [this](int depaId) {
        // The predicate is kept by the grid after this handler returns, so depaId is captured by
        // value. It compares the department itself and does not look at departments below it.
        xpgrid1->setNarrowing([this, depaId](int slot) { return rows_[size_t(slot)].depaId == depaId; });
        xpgrid1->goFirst();
    });
    search_ =
        addQuickSearch(u"可以使用“姓名”、“拼音首字”、“身份证”、“备注”、“编号”、“手机”等进行快速查询"_s,
                       [this](int slot, const QuickSearch& q) {
                           const StaffRow& r = rows_[size_t(slot)];
                           // One matching field is enough to show the row. The initials are
                           // searched although they have no column of their own.
                           for (const QString* f : {&r.name, &r.pinYin, &r.key, &r.memo, &r.code, &r.educ,
                                                    &r.tel, &r.polit, &r.sex, &r.title, &r.ethnic})
                               if (q.matches(*f)) return true;
                           return false;
                       });

    assess_ = new XpCommand(u"员工测评"_s, u"assess"_s, this);
    assess_->setObjectName(u"assess"_s);
    connect(assess_, &QPushButton::clicked, this, [this] {
        // currentId() gives 0 when no row is current, and then nothing opens.
        if (const Id id = currentId()) app_.screens->open(u"assess"_s, {1, qint64(id)});
    });
    sms_ = new XpCommand(u"短信精灵"_s, u"sms"_s, this);
    sms_->setObjectName(u"sms"_s);
    connect(sms_, &QPushButton::clicked, this, [this] {
        // The whole list goes, whatever the department or search narrowing shows.
        QStringList numbers;
        for (const StaffRow& r : rows_) numbers << r.tel;
        app_.screens->open(u"sendsms"_s, {2, numbers});
    });
    leftButtons()->addWidget(assess_);
    leftButtons()->addWidget(sms_);
    connect(ref, &QPushButton::clicked, this, [this] { refresh(); });
    setOpensMaximised(true);
    resize(1200, 640);
}

bool StaffForm::init() {
    // The rows are loaded before the base class finishes its start. A failed read is reported
    // inside refresh() and does not stop the form from opening.
    refresh();
    return EditForm::init();
}

void StaffForm::refresh() {
    showWait(app_);
    // On failure the method returns before touching rows_, so the previous list stays on screen.
    // The wait display has to be cleared on this path as well as at the end.
    if (auto read = app_.teacher.fill(); !read) {
        clearwait(app_);
        dataErr(app_, read.error());
        return;
    }
    std::vector<StaffRow> rows;
    rows.reserve(size_t(app_.teacher.count()));
    for (const Teacher& t : app_.teacher) {
        const Department* d = app_.department.find(t.depaId);
        // Staff whose department is not found are left out of the list, and so also out of the
        // numbers handed to the SMS form.
        if (!d) continue;
        rows.push_back(
            StaffRow{t.teacCode,   t.teacName,     t.teacSex,  t.teacKey,      t.teacBirthday,
                     t.teacEthnic, t.teacHometown, t.teacEduc, t.teacJoindate, d->depaName.trimmed(),
                     t.teacPost,   t.teacMtel,     t.teacQQ,   t.teacAdd,      t.teacTitle,
                     t.teacPolit,  t.teacStatus,   t.teacMemo, t.teacPinYin,   t.teacId,
                     t.depaId});
    }
    // The new rows are moved into the vector the grid already works from. Sort and narrowing are
    // then dropped, so a refresh ends with the full list at its first row.
    rows_ = std::move(rows);
    xpgrid1->dropSort();
    xpgrid1->setNarrowing({});
    xpgrid1->goFirst();
    clearwait(app_);
    xpgrid1->setFocus();
}

void StaffForm::onAdd() {
    // The editor's result is ignored: the list is reread even after a cancel. The chosen
    // department is passed along as the preset for the new record.
    app_.screens->pick(u"teacheredit"_s, {1, departments_->chosen()});
    refresh();
}

void StaffForm::onEdit() {
    const Id id = currentId();
    if (id == 0) return;
    app_.screens->pick(u"teacheredit"_s, {2, qint64(id)});
    refresh();
}

void StaffForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    if (!app_.messages->show(MessageIcon::Information, u"重要提示！"_s, u"确定要删除此数据吗？"_s,
                             MessageButtons::YesNo))
        return;
    // The row is removed in memory first and then written back; if the write fails, revertRow()
    // undoes the removal so that the table agrees with the list, which still shows the row.
    app_.teacher.remove(id);
    if (auto done = app_.teacher.writeBackRow(id); !done) {
        app_.teacher.revertRow(id);
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
        return;
    }
    // Only the row leaves; the department or search narrowing stays.
    const int slot = xpgrid1->currentSlot();
    // Erasing shifts the later rows: with ten rows, removing slot 3 turns slots 4 to 9 into 3 to
    // 8, so the grid must reload before its slots are used again. If no row is current afterwards,
    // the first shown one is selected.
    rows_.erase(rows_.begin() + slot);
    xpgrid1->reload();
    if (xpgrid1->currentSlot() < 0) xpgrid1->goFirst();
}

}  // namespace tamsel
