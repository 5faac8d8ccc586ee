/*
 * Lists receipts line by line and lets the user void or edit the receipt of the current line. Data
 * runs from query() into queried_, the full result, and through show() into shown_, the rows the
 * grid holds. Choosing a payment mode cuts shown_ afresh from queried_, while class, type and
 * search narrow the grid over shown_ without changing it. The callbacks index shown_ by slot, so
 * the grid must be given its rows again whenever that list changes.
 */
#include "fees/forms/charge_list_form.h"

#include "core/pay_mode_match.h"
#include "core/quick_search.h"
#include "fees/rules/money_moves.h"
#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/quick_search_box.h"
#include "framework/report_bar.h"
#include "framework/report_buttons.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

ChargeListForm::ChargeListForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : ReportForm(app, parent, u"收费流水帐"_s, u"幼儿园收费流水帐"_s) {
    // Without an argument this is 0, and init() opens the date range instead of one child.
    childId_ = args.value(0).toInt();
}

bool ChargeListForm::init() {
    if (!ReportForm::init()) return false;
    auto* bar = new ReportBar(this);
    reportDate = bar->addDateRange([this] { ref(); });
    refButton = bar->refButton();
    mode = bar->addBox(u"收款方式"_s, u"mode"_s);
    for (const PayMode& p : app_.payMode) mode->addItem(p.payModeName.trimmed());
    mode->setCurrentIndex(-1);
    type = bar->addBox(u"类型"_s, u"type"_s, 80);
    type->addItems({u"全部"_s, u"收费"_s, u"退费"_s});
    auto* searchBox = bar->addSearch(u"可以使用“单号”、“幼儿姓名”、“拼音首字”、“收费项目”进行快速查询"_s);
    search = searchBox;

    auto* split = new QSplitter;
    tree = new Tree(app_, split);
    grid = new XpGrid(app_, split);
    grid->setObjectName(u"ledger"_s);
    grid->autototal = true;
    using C = Column<LedgerLine>;
    // On an upright A4 sheet the printed list ends with "金额", its one sum, inside the frame.
    grid->setColumns<LedgerLine>({
        {u"日期"_s, 78, &LedgerLine::transDate},
        {u"单号"_s, 108, &LedgerLine::transCode},
        {u"幼儿姓名"_s, 64, &LedgerLine::childName},
        {u"所在班级"_s, 64, &LedgerLine::childTypeName},
        {u"收费项目"_s, 92, &LedgerLine::chargeName},
        {u"单位"_s, 40, &LedgerLine::listUnit},
        {u"数量"_s, 42, &LedgerLine::listCount, C::Quantity},
        {u"单价"_s, 64, &LedgerLine::listPrice},
        {u"金额"_s, 90, &LedgerLine::listTotal, C::Total},
        {u"备注"_s, 120, &LedgerLine::listMemo},
        {u"经手人"_s, 64, &LedgerLine::transHandle},
        {u"收款方式"_s, 72, &LedgerLine::transMode},
    });
    split->setStretchFactor(1, 1);
    body()->addWidget(split, 1);

    editButton = new Edit(this);
    voidButton = new DeleteButton(this);
    std::tie(excel, printer) = addReportButtons(this, grid, u"幼儿园收费流水帐"_s, {editButton, voidButton});

    connect(voidButton, &QPushButton::clicked, this, &ChargeListForm::voidCurrent);
    connect(editButton, &QPushButton::clicked, this, &ChargeListForm::editCurrent);
    tree->narrows(grid, [this](int slot) { return Id(shown_[size_t(slot)].childTypeId); });
    connect(type, &QComboBox::activated, this, [this](int index) {
        if (index == 0) {
            grid->setNarrowing({});
        } else {
            // The index follows the order of addItems(): 0 all, 1 charges, 2 refunds. The sign of
            // the line's total decides, so 50 is a charge, -50 a refund, and a line of 0 appears
            // under "全部" alone.
            const bool charge = index == 1;
            grid->setNarrowing([this, charge](int slot) {
                const Money t = shown_[size_t(slot)].listTotal;
                return charge ? t > Money() : t < Money();
            });
        }
        // Narrowing changes which rows show, so the totals are counted again.
        grid->recount();
    });
    searchBox->searchIn(grid, [this](int slot, const QuickSearch& q) {
        const LedgerLine& l = shown_[size_t(slot)];
        return q.matches(l.transCode) || q.matches(l.childName) || q.matches(l.childPinYin) ||
               q.matches(l.chargeName);
    });
    connect(searchBox, &QuickSearchBox::searched, grid, &XpGrid::recount);
    connect(mode, &QComboBox::activated, this, [this](int) {
        const QString chosen = mode->currentText();
        const int width = textWidth(&Trans::transMode);
        std::vector<LedgerLine> kept;
        // Starting from queried_ rather than shown_ lets a second choice of mode bring back lines
        // the first one dropped.
        for (const LedgerLine& l : queried_)
            if (payModeMatches(l.transMode, chosen, width)) kept.push_back(l);
        show(std::move(kept));
    });

    if (childId_ > 0) {
        const int child = childId_;
        // All receipts of the child are listed, whatever the date boxes say.
        query([child](const Trans& t) { return t.childId == child; });
    } else {
        ref();
    }
    resize(1200, 640);
    return true;
}

void ChargeListForm::query(const std::function<bool(const Trans&)>& keep) {
    queried_ = ledgerLines(app_, keep);
    // Passes a copy, so that queried_ stays whole when shown_ is cut down.
    show(queried_);
}

void ChargeListForm::show(std::vector<LedgerLine> rows) {
    shown_ = std::move(rows);
    // The old narrowing is dropped before the new rows go in, so the list starts out complete.
    grid->setNarrowing({});
    grid->setRows(shown_);
    grid->reload();
    grid->recount();
}

void ChargeListForm::ref() {
    showWait(app_, u"正在刷新数据..."_s);
    // A refresh leaves the one-child view for good and goes by the dates.
    childId_ = 0;
    const DateTime from = reportDate->from().dateOnly();
    const DateTime to = reportDate->to().dateOnly();
    query([from, to](const Trans& t) {
        // With the time of day removed on both sides, the two end days count in full: a receipt of
        // 16:30 on the last day compares as that day and is kept.
        const DateTime day = t.transDate.dateOnly();
        return day >= from && day <= to;
    });
    clearwait(app_);
}

void ChargeListForm::voidCurrent() {
    const int slot = grid->currentSlot();
    if (slot < 0) return;
    // Copied out because the line it comes from is erased further down.
    const Id transId = shown_[size_t(slot)].transId;
    auto asked = voidFigures(app_, transId);
    if (!asked) {
        dataErr(app_, asked.error());
        return;
    }
    // The figures are read before anything is changed, so the question can state them; if there
    // are none, default ones stand in.
    if (!app_.messages->ask(u"提示"_s, voidQuestion(asked->value_or(VoidFigures())))) return;
    VoidFigures moved;
    // Three outcomes: done, refused with a message of its own, or failed with a data error. A
    // failure leaves the list untouched, while success, or a refusal for a receipt that no longer
    // exists, goes on to remove the lines.
    const MoveOutcome out = voidReceipt(app_, transId, &moved);
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        // A refused void leaves the receipt on the books; only one that is gone leaves the list.
        if (app_.trans.find(transId)) return;
    } else if (out.failed) {
        dataErr(app_, *out.failed);
        app_.messages->error(u"错误"_s, u"删除失败！"_s);
        return;
    }
    // Every line of the receipt goes, also lines the filter hides.
    auto gone = [transId](const LedgerLine& l) { return l.transId == transId; };
    // Both lists lose the receipt. If it stayed in queried_, the next choice of payment mode would
    // show it again.
    queried_.erase(std::remove_if(queried_.begin(), queried_.end(), gone), queried_.end());
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), gone), shown_.end());
    grid->setRows(shown_);
    grid->reload();
    grid->goFirst();
    grid->setFocus();
    grid->recount();
    if (const QString notice = voidNotice(moved); !notice.isEmpty())
        app_.messages->information(u"提示"_s, notice);
}

// The form hands itself over with the receipt's id, so the editor can run ref() on it after a
// save.
void ChargeListForm::editCurrent() {
    const int slot = grid->currentSlot();
    if (slot < 0) return;
    // Every receipt is edited on the first charging form, whatever form charged it.
    app_.screens->open(u"charge"_s,
                       {qint64(shown_[size_t(slot)].transId), QVariant::fromValue<QObject*>(this)});
}

}  // namespace tamsel
