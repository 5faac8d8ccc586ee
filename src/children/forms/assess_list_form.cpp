/*
 * Lists assessment records in a grid, from which one can be edited, deleted, exported or printed.
 * Date range and type are applied when refresh loads rows_, whereas department and quick search
 * only look through rows already loaded. Grid callbacks and currentId treat a slot number as an
 * index into rows_, so a change of rows_ has to be followed by resetting sort, narrowing and
 * position, as refresh does.
 */
#include "children/forms/assess_list_form.h"

#include "children/forms/department_list.h"
#include "framework/buttons.h"
#include "framework/grid/xp_grid.h"
#include "framework/labels.h"
#include "framework/print/print_dialog.h"
#include "framework/quick_search_box.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"
#include "framework/to_excel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

AssessListForm::AssessListForm(AppContext& app, QWidget* parent, const QVariantList&)
    : ReportForm(app, parent, u"员工测评记录表"_s, u"员工测评记录表"_s) {
    grid_ = new XpGrid(app_, this);
    grid_->setObjectName(u"grid"_s);
    grid_->setAccessibleName(u"员工测评记录表"_s);
    grid_->autototal = true;
    using C = Column<AssessRow>;
    grid_->setColumns(std::vector<C>{
        {u"员工姓名"_s, 80, &AssessRow::teacName},
        {u"性别"_s, 40, &AssessRow::teacSex},
        {u"测评类型"_s, 70, &AssessRow::type},
        {u"测评时间"_s, 86, &AssessRow::date},
        {u"测评项目"_s, 180, &AssessRow::item},
        {u"测评内容"_s, 360, &AssessRow::detail},
    });
    // Handed over once, while still empty. refresh later refills this same member and calls
    // recount instead of setting the rows again.
    grid_->setRows(rows_);
    auto* search = new QuickSearchBox(
        app_, grid_, u"可以使用“员工姓名”、“拼音首字”进行快速查询"_s,
        [this](int slot, const QuickSearch& q) {
            // A row is found by either the name or its pinYin text.
            const AssessRow& r = rows_[size_t(slot)];
            return q.matches(r.teacName) || q.matches(r.pinYin);
        },
        this);
    search->setMinimumWidth(160);
    // The local keeps the QuickSearchBox type, which is needed for label() and the searched
    // signal; the member is only an XpTextBox.
    search_ = search;
    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    range_ = new ReportDate(app_, this);
    bar->addWidget(range_);
    auto* typeLabel = new XpLabel(u"类型："_s, this);
    type_ = new XpComboBox(this);
    type_->setObjectName(u"type"_s);
    type_->setAccessibleName(u"类型"_s);
    type_->addItems({u"奖励"_s, u"惩罚"_s, u"测评"_s, u"荣誉"_s, u"全部"_s});
    // Starts on the last entry, "全部", index 4 of the five. refresh passes the text of the choice,
    // not its index, so the wording matters to assessmentRows.
    type_->setCurrentIndex(type_->count() - 1);
    typeLabel->setBuddy(type_);
    bar->addWidget(typeLabel);
    bar->addWidget(type_);
    bar->addWidget(search->label());
    bar->addWidget(search_);
    bar->addStretch(1);
    body()->addLayout(bar);

    departments_ = new DepartmentList(app_, this);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    middle->addWidget(departments_);
    middle->addWidget(grid_, 1);
    body()->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ref = new Ref(this);
    edit = new Edit(this);
    deleteButton = new DeleteButton(this);
    excel = new Excel(this);
    printer = new Printer(this);
    auto* exit = new Exit(this);
    for (QWidget* b : std::initializer_list<QWidget*>{ref, edit, deleteButton, excel, printer, exit})
        buttons->addWidget(b);
    body()->addLayout(buttons);

    connect(ref, &QPushButton::clicked, this, [this] { refresh(); });
    connect(departments_, &DepartmentList::clicked, this, [this](int depaId) {
        // The department id is captured by value, but rows_ is read at each call. Only rows with
        // exactly this id pass. The position goes back to the first row, since the earlier current
        // row may now be hidden.
        grid_->setNarrowing([this, depaId](int slot) { return rows_[size_t(slot)].depaId == depaId; });
        grid_->goFirst();
        grid_->recount();
    });
    connect(search, &QuickSearchBox::searched, grid_, &XpGrid::recount);
    connect(edit, &QPushButton::clicked, this, [this] {
        // 2 is the edit mode of the "assess" screen. With no current row the id is 0 and nothing
        // opens.
        if (const Id id = currentId()) app_.screens->open(u"assess"_s, {2, qint64(id)});
    });
    // Goes through the button, so both ways of editing share one handler and a disabled button
    // would block both.
    connect(grid_, &XpGrid::activatedRow, this, [this](int) { edit->click(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(excel, &QPushButton::clicked, this, [this] { toExcel(app_, *grid_, u"员工测评记录表"_s); });
    connect(printer, &QPushButton::clicked, this, [this] { openPrint(app_, *grid_, u"员工测评记录表"_s); });
    resize(1100, 620);
}

bool AssessListForm::init() {
    tabInLayoutOrder();
    refresh();
    return ReportForm::init();
}

// Loads the rows for the chosen range and type. Nothing returns between switching the updates off
// and on again, which must stay so, or the form would stop repainting and the wait notice would
// remain.
void AssessListForm::refresh() {
    showWait(app_, u"正在刷新数据..."_s);
    setUpdatesEnabled(false);
    rows_ = assessmentRows(app_, range_->from(), range_->to(), type_->currentText());
    // The old sort and narrowing belong to the previous rows, whose slots now hold other records.
    // Both go, so a department picked earlier no longer applies after a refresh.
    grid_->dropSort();
    grid_->setNarrowing({});
    grid_->goFirst();
    grid_->recount();
    setUpdatesEnabled(true);
    clearwait(app_);
}

Id AssessListForm::currentId() const {
    // A negative slot means no current row. 0 then stands for "no record", which both callers
    // test.
    const int slot = grid_->currentSlot();
    return slot >= 0 ? rows_[size_t(slot)].assessId : 0;
}

void AssessListForm::onDelete() {
    // The id is taken before the question is asked, so the answer concerns the record that was
    // current at the click. On failure the list stays as it was.
    const Id id = currentId();
    if (id == 0) return;
    if (!app_.messages->ask(u"提示"_s, u"您确定要删除此数据吗？"_s)) return;
    if (auto done = deleteAssessment(app_, id); !done) {
        dataErr(app_, done.error());
        app_.messages->show(MessageIcon::Critical, u"提示"_s, u"删除失败！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"删除数据成功！"_s);
    refresh();
}

}  // namespace tamsel
