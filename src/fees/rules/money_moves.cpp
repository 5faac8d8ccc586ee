#include "fees/rules/money_moves.h"

#include "fees/rules/receipt_save.h"

#include "core/transaction.h"
#include "fees/rules/cash_flow.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

Refusal stop(const QString& message, const QString& title = u"错误"_s, const QString& field = {}) {
    return Refusal{message, title, MessageIcon::Critical, field, 0};
}

MoveOutcome failedWith(const Error& error) {
    MoveOutcome out;
    out.failed = error;
    return out;
}

MoveOutcome refusedWith(Refusal refusal) {
    MoveOutcome out;
    out.refused = std::move(refusal);
    return out;
}

MoveOutcome finished(const Result<void>& committed) {
    if (!committed) return failedWith(committed.error());
    MoveOutcome out;
    out.done = true;
    return out;
}

// Reads one row again from the file; false when it is gone.
template <class Row>
Result<bool> reread(Table<Row>& table, Id id) {
    if (auto r = table.refreshRow(id); !r) return r.error();
    return table.find(id) != nullptr;
}

// Reads the row that the save stands on again from the file; the save ends when it cannot be read or is
// gone.
template <class Row>
std::optional<MoveOutcome> missing(Table<Row>& table, Id id) {
    auto there = reread(table, id);
    if (!there) return failedWith(there.error());
    if (!*there) return refusedWith(stop(u"数据可能已被删除！"_s));
    return std::nullopt;
}

// The money received goes into the cash journal with the save.
MoveOutcome bookAndCommit(AppContext& app, Transaction& save, const CashFlowEntry& entry) {
    if (auto r = appendCashFlow(app, entry); !r) return failedWith(r.error());
    return finished(save.commit());
}

}  // namespace

MoveOutcome voidReceipt(AppContext& app, Id transId) {
    Transaction save(app.conn, app.trans, app.chargeList, app.cashFlow, app.child);
    if (auto end = missing(app.trans, transId)) return *end;
    const Trans t = *app.trans.find(transId);
    try {
        if (!t.transPrepaid.isZero()) {
            auto child = reread(app.child, t.childId);
            if (!child) return failedWith(child.error());
            if (*child) app.child.modify(t.childId, [&](Child& c) { c.prepayment += t.transPrepaid; });
        }
    } catch (const MoneyOverflow&) {
        return refusedWith(stop(u"金额超出范围，请检查！"_s));
    }
    app.trans.remove(transId);
    app.chargeList.removeIf([&](const ChargeList& l) { return l.transId == int(transId); });
    app.cashFlow.removeIf([&](const CashFlow& f) {
        return f.cashFlowType == int(CashFlowType::Receipt) && f.cashFlowCode == int(transId);
    });
    return finished(save.commit());
}

MoveOutcome saveDeposit(AppContext& app, const Deposit& d, Money* newBalance) {
    if (d.childId < 1) return refusedWith(stop(u"请选择缴费幼儿！"_s, u"错误"_s, u"ChildId"_s));
    Transaction save(app.conn, app.child, app.cashFlow);
    if (auto end = missing(app.child, d.childId)) return *end;
    Money balance;
    try {
        balance = app.child.find(d.childId)->prepayment + d.amount;
    } catch (const MoneyOverflow&) {
        return refusedWith(stop(u"金额超出范围，请检查！"_s));
    }
    app.child.modify(d.childId, [&](Child& c) { c.prepayment = balance; });
    MoveOutcome out = bookAndCommit(app, save,
                                    {CashFlowType::Deposit, 0, d.date, d.amount, d.mode, d.handle,
                                     u"预缴款收入—"_s + d.childName.trimmed()});
    if (out.done && newBalance) *newBalance = balance;
    return out;
}

MoveOutcome saveCollection(AppContext& app, const Collection& c, Money* arrearsLeft) {
    Transaction save(app.conn, app.oweList, app.trans, app.cashFlow);
    if (auto end = missing(app.trans, c.transId)) return *end;
    const Money before = app.trans.find(c.transId)->transArrears;
    const Money after = before - c.amount;
    // A negative payment hands back part of what was collected on the receipt, never more.
    Money collected;
    if (c.amount < Money()) {
        auto sum = collectedOn(app, c.transId);
        if (!sum) return failedWith(sum.error());
        collected = *sum;
    }
    if (c.amount == Money() || after < Money() || (c.amount < Money() && Money() - c.amount > collected))
        return refusedWith(stop(u"录入数据不正确，请检查！"_s, u"数据校验"_s, u"Price2"_s));
    auto id = app.store.getNextId(u"OweList"_s);
    if (!id) return failedWith(id.error());
    if (auto r = app.oweList.append(OweList{*id, app.clock->now(), before, c.amount, after, int(c.transId)});
        !r)
        return failedWith(r.error());
    app.trans.modify(c.transId, [&](Trans& t) { t.transArrears = after; });
    MoveOutcome out = bookAndCommit(app, save,
                                    {CashFlowType::Collection, 0, c.date, c.amount, c.mode, c.handle,
                                     u"欠款收款--"_s + c.childName.trimmed()});
    if (out.done && arrearsLeft) *arrearsLeft = after;
    return out;
}

}  // namespace tamsel
