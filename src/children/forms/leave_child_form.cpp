/*
 * Lists the graduated children whose leave date falls in the chosen range. refresh reads the child
 * table again and copies the matches into rows_, which the grid, the quick search and the id
 * lookup share. Editing goes through the separate child editor and is followed by a refresh, while
 * a deletion takes just its own row out of the list.
 */
#include "children/forms/leave_child_form.h"

#include "children/rules/child_records.h"
#include "core/quick_search.h"
#include "framework/report_date.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

LeaveChildForm::LeaveChildForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"已毕业宝宝信息表"_s, u"已毕业宝宝信息查询"_s) {
    titleBand()->setTitle(u"已毕业宝宝信息查询"_s);
    titleBand()->setSubtitle(u"这里显示所有曾经在读现在已毕业宝宝的基本信息供日后查询"_s);
    using C = Column<GraduateRow>;
    listRows(rows_,
             std::vector<C>{
                 {u"学号"_s, 70, &GraduateRow::sid},
                 {u"姓名"_s, 70, &GraduateRow::name},
                 {u"性别"_s, 40, &GraduateRow::sex},
                 {u"身份证"_s, 140, &GraduateRow::key},
                 {u"出生日期"_s, 86, &GraduateRow::birthday},
                 {u"民族"_s, 50, &GraduateRow::ethnic},
                 {u"籍贯"_s, 70, &GraduateRow::hometown},
                 {u"离校日期"_s, 86, &GraduateRow::leaveDate},
                 {u"家庭住址"_s, 260, &GraduateRow::address},
                 {u"备注"_s, 140, &GraduateRow::memo},
             },
             &GraduateRow::childId);
    useSeparateEditor();
    edit->setCaption(u"资料(&L)"_s);
    add->setEnabled(false);
    exportAs(u"已毕业宝宝信息表"_s);
    printAs(u"已毕业宝宝信息表"_s);
    search_ = addQuickSearch(u"可以使用“”学号”、“拼音首字”、“姓名”、“身份证”、“备注”进行快速查询"_s,
                             [this](int slot, const QuickSearch& q) {
                                 const GraduateRow& r = rows_[size_t(slot)];
                                 // pinYin is matched although no column shows it, so a row can be
                                 // found by text that is not visible in the grid.
                                 return q.matches(r.name) || q.matches(r.pinYin) || q.matches(r.key) ||
                                        q.matches(r.memo) || q.matches(r.sid);
                             });
    dates_ = addDateRange();
    connect(ref, &QPushButton::clicked, this, [this] { refresh(); });

    charges_ = new XpCommand(u"收费记录"_s, u"charge"_s, this);
    connect(charges_, &QPushButton::clicked, this, [this] {
        // An id of 0 means there is no current row, and the ledger is then not opened.
        if (const Id id = currentId()) app_.screens->open(u"chargelist"_s, {qint64(id)});
    });
    leftButtons()->addWidget(charges_);
    setOpensMaximised(true);
    resize(1200, 640);
}

bool LeaveChildForm::init() {
    if (!EditForm::init()) return false;
    // The range is chosen after the base class has initialised successfully; if that fails, the
    // dates are left alone.
    dates_->chooseRange(u"显示当年"_s);
    return true;
}

void LeaveChildForm::refresh() {
    showWait(app_);
    if (auto read = app_.child.fill(); !read) {
        // A failed read leaves the old rows in place, and the wait notice is cleared before the
        // error appears.
        clearwait(app_);
        dataErr(app_, read.error());
        return;
    }
    // Only the day parts are compared and both ends count. With a range of 1 to 31 March, a child
    // who left on 31 March at 15:00 is listed and one who left on 1 April is not.
    const QDate from = dates_->from().date();
    const QDate to = dates_->to().date();
    std::vector<GraduateRow> rows;
    for (const Child& c : app_.child) {
        // A graduate without a leave date cannot be placed in any range, so it is not listed.
        if (c.childStatus != u"毕业"_s || c.childLeaveDate.isNull()) continue;
        const QDate left = c.childLeaveDate.date();
        if (left < from || left > to) continue;
        rows.push_back({c.childSid, c.childName, c.childSex, c.childKey, c.childBirthday, c.childEthnic,
                        c.childHometown, c.childLeaveDate, c.childAdd, c.childMemo, c.childPinYin,
                        c.childId});
    }
    // The new rows are swapped in only when complete; the sort and narrowing that belonged to the
    // old ones are then dropped.
    rows_ = std::move(rows);
    xpgrid1->dropSort();
    xpgrid1->setNarrowing({});
    xpgrid1->goFirst();
    clearwait(app_);
}

void LeaveChildForm::onEdit() {
    const Id id = currentId();
    if (id == 0) return;
    app_.screens->pick(u"childedit"_s, {2, qint64(id)});
    // Runs whatever the editor returned, so a child whose status or leave date no longer fits
    // drops out of the list.
    refresh();
}

void LeaveChildForm::onDelete() {
    const Id id = currentId();
    if (id == 0) return;
    if (!app_.messages->show(MessageIcon::Information, u"重要提示！"_s,
                             u"确定要删除此数据吗？特别注意：此宝宝所有相关信息会一并删除！"_s,
                             MessageButtons::YesNo))
        return;
    // The list is touched only after the records are gone; on failure the row stays where it was.
    if (auto done = deleteChildWithRecords(app_, id, true); !done) {
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
        return;
    }
    // Removing the one row avoids another database read. The grid must reload straight after,
    // because the rows behind the erased one have moved to lower indexes.
    std::erase_if(rows_, [id](const GraduateRow& r) { return r.childId == id; });
    xpgrid1->reload();
}

}  // namespace tamsel
