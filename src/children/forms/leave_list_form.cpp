/*
 * Lists the leaving records of a date range and lets a child be taken back or deleted with its
 * fees. The rows are copies from the leave table, so both actions first go through currentChild to
 * find the child that the current record belongs to. Each successful action ends in refresh, which
 * reads the table again and rebuilds rows_.
 */
#include "children/forms/leave_list_form.h"

#include "children/rules/leaving.h"
#include "core/quick_search.h"
#include "framework/report_date.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

LeaveListForm::LeaveListForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, u"已离园宝宝信息表"_s, u"离园宝宝信息查询"_s) {
    titleBand()->setTitle(u"离园宝宝信息查询"_s);
    titleBand()->setSubtitle(u"这里显示所有非毕业离园宝宝的基本信息供日后查询"_s);
    using C = Column<Leave>;
    listRows(rows_,
             std::vector<C>{
                 {u"宝宝姓名"_s, 70, &Leave::leaveName},
                 {u"性别"_s, 40, &Leave::leaveSex},
                 {u"身份证"_s, 140, &Leave::leaveKey},
                 {u"家庭住址"_s, 240, &Leave::leaveAdd},
                 {u"离园日期"_s, 86, &Leave::leaveDate},
                 {u"离园方式"_s, 64, &Leave::leaveMode},
                 {u"家长姓名"_s, 70, &Leave::leaveParents},
                 {u"监护关系"_s, 64, &Leave::leaveRelation},
                 {u"联系电话"_s, 100, &Leave::leaveTel},
                 {u"工作单位"_s, 120, &Leave::leaveUnit},
                 {u"离园原因"_s, 180, &Leave::leaveReason},
                 {u"备注"_s, 120, &Leave::leaveMemo},
             },
             &Leave::leaveId);
    // Records are not added or edited here, so those buttons are hidden; the delete button is left
    // as it is.
    add->hide();
    edit->hide();
    over->hide();
    cancel->hide();
    exportAs(u"已离园宝宝信息表"_s);
    printAs(u"已离园宝宝信息表"_s);
    search_ = addQuickSearch({}, [this](int slot, const QuickSearch& q) {
        const Leave& r = rows_[size_t(slot)];
        // leavePinYin has no column of its own, so a match on it can keep a row whose visible text
        // does not contain the search.
        return q.matches(r.leaveName) || q.matches(r.leavePinYin);
    });
    dates_ = addDateRange();
    dates_->setCaptions(u"离园"_s, u"日期"_s);
    connect(ref, &QPushButton::clicked, this, [this] { refresh(); });

    back_ = new XpCommand(u"宝宝返园"_s, u"undo"_s, this);
    connect(back_, &QPushButton::clicked, this, [this] { takeCurrentBack(); });
    // Position 0 puts the button ahead of those already on the left.
    leftButtons()->insertWidget(0, back_);
    setOpensMaximised(true);
    resize(1280, 640);
}

bool LeaveListForm::init() {
    if (!EditForm::init()) return false;
    // Set only once the base class has initialised; refresh takes its limits from this control.
    dates_->chooseRange(u"显示当年"_s);
    return true;
}

void LeaveListForm::refresh() {
    showWait(app_);
    if (auto read = app_.leave.fill(); !read) {
        // The wait notice goes before the error is shown, and the list keeps its previous rows.
        clearwait(app_);
        dataErr(app_, read.error());
        return;
    }
    const QDate from = dates_->from().date();
    const QDate to = dates_->to().date();
    std::vector<Leave> rows;
    for (const Leave& l : app_.leave) {
        // A record without a date fits no range and is never listed.
        if (l.leaveDate.isNull()) continue;
        const QDate left = l.leaveDate.date();
        // Both limits count and the time of day is ignored: with a range ending on 30 June, a
        // record of 30 June at 17:00 is kept.
        if (left >= from && left <= to) rows.push_back(l);
    }
    rows_ = std::move(rows);
    // rows_ has a new content and length, so the old sort and narrowing are dropped before the
    // cursor goes to the first row.
    xpgrid1->dropSort();
    xpgrid1->setNarrowing({});
    xpgrid1->goFirst();
    clearwait(app_);
}

// Resolves in two steps, from the current row to its leaving record and from that to a child. No
// current row, no record and no matching child all end in 0. The message is shown here, so callers
// just return on 0.
Id LeaveListForm::currentChild() {
    const Id record = currentId();
    const Leave* l = record ? app_.leave.find(record) : nullptr;
    const Id child = l ? childOfRecord(app_, *l) : 0;
    if (child == 0)
        app_.messages->show(MessageIcon::None, u"错误"_s, u"在宝宝资料中没找到此宝宝，返园操作无法继续！"_s);
    return child;
}

void LeaveListForm::takeCurrentBack() {
    const Id child = currentChild();
    if (child == 0) return;
    // A failure leaves the list as it was; only a success leads to the refresh.
    if (auto done = takeBack(app_, child); !done) {
        app_.messages->error(u"错误"_s, u"数据保存失败！"_s);
        return;
    }
    refresh();
}

void LeaveListForm::onDelete() {
    const Id child = currentChild();
    if (child == 0) return;
    const QString name = app_.child.find(child)->childName.trimmed();
    // No is the default button, so pressing Enter at once does not delete.
    if (!app_.messages->show(MessageIcon::Question, u"删除确认"_s,
                             u"确定将删除当前宝宝“"_s + name + u"”及其一切收费信息吗？"_s,
                             MessageButtons::YesNoDefaultNo))
        return;
    if (auto done = deleteLeftChild(app_, child); !done) {
        app_.messages->error(u"错误"_s, u"数据保存失败！"_s);
        return;
    }
    // Reads the leave table again instead of erasing one row, so the list follows whatever the
    // deletion changed there.
    refresh();
}

}  // namespace tamsel
