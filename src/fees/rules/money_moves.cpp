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

const QString kGone = u"数据可能已被删除！"_s;

// Reads one row again from the file; false when it is gone.
template <class Row>
Result<bool> reread(Table<Row>& table, Id id) {
    if (auto r = table.refreshRow(id); !r) return r.error();
    return table.find(id) != nullptr;
}

// Reads the row that a move works on again; false, with the outcome filled, when it cannot be read or is
// gone.
template <class Row>
bool stillThere(Table<Row>& table, Id id, MoveOutcome& out) {
    auto there = reread(table, id);
    if (!there) {
        out.failed = there.error();
        return false;
    }
    if (!*there) {
        out.refused = stop(kGone);
        return false;
    }
    return true;
}

// Adds the move's cash row and commits; on a failure the outcome holds it and the transaction rolls back.
void bookAndCommit(AppContext& app, Transaction& save, const CashFlowEntry& row, MoveOutcome& out) {
    if (auto r = appendCashFlow(app, row); !r) {
        out.failed = r.error();
        return;
    }
    if (auto r = save.commit(); !r) {
        out.failed = r.error();
        return;
    }
    out.done = true;
}

}  // namespace

MoveOutcome voidReceipt(AppContext& app, Id transId) {
    MoveOutcome out;
    Transaction save(app.conn, app.trans, app.chargeList, app.cashFlow, app.child);
    if (!stillThere(app.trans, transId, out)) return out;
    const Trans t = *app.trans.find(transId);
    try {
        if (!t.transPrepaid.isZero()) {
            auto child = reread(app.child, t.childId);
            if (!child) {
                out.failed = child.error();
                return out;
            }
            if (*child) app.child.modify(t.childId, [&](Child& c) { c.prepayment += t.transPrepaid; });
        }
    } catch (const MoneyOverflow&) {
        out.refused = stop(u"金额超出范围，请检查！"_s);
        return out;
    }
    app.trans.remove(transId);
    app.chargeList.removeIf([&](const ChargeList& l) { return l.transId == int(transId); });
    app.cashFlow.removeIf([&](const CashFlow& f) {
        return f.cashFlowType == int(CashFlowType::Receipt) && f.cashFlowCode == int(transId);
    });
    if (auto r = save.commit(); !r) {
        out.failed = r.error();
        return out;
    }
    out.done = true;
    return out;
}

MoveOutcome saveDeposit(AppContext& app, const Deposit& d, Money* newBalance) {
    MoveOutcome out;
    if (d.childId < 1) {
        out.refused = stop(u"请选择缴费幼儿！"_s, u"错误"_s, u"ChildId"_s);
        return out;
    }
    Transaction save(app.conn, app.child, app.cashFlow);
    if (!stillThere(app.child, d.childId, out)) return out;
    Money balance;
    try {
        balance = app.child.find(d.childId)->prepayment + d.amount;
    } catch (const MoneyOverflow&) {
        out.refused = stop(u"金额超出范围，请检查！"_s);
        return out;
    }
    app.child.modify(d.childId, [&](Child& c) { c.prepayment = balance; });
    bookAndCommit(app, save,
                  {CashFlowType::Deposit, 0, d.date, d.amount, d.mode, d.handle,
                   u"预缴款收入—"_s + d.childName.trimmed()},
                  out);
    if (out.done && newBalance) *newBalance = balance;
    return out;
}

MoveOutcome saveCollection(AppContext& app, const Collection& c, Money* arrearsLeft) {
    MoveOutcome out;
    Transaction save(app.conn, app.oweList, app.trans, app.cashFlow);
    if (!stillThere(app.trans, c.transId, out)) return out;
    const Money before = app.trans.find(c.transId)->transArrears;
    const Money after = before - c.amount;
    // A negative payment hands back part of what was collected on the receipt, never more.
    Money collected;
    if (c.amount < Money()) {
        auto sum = collectedOn(app, c.transId);
        if (!sum) {
            out.failed = sum.error();
            return out;
        }
        collected = *sum;
    }
    if (c.amount == Money() || after < Money() || (c.amount < Money() && Money() - c.amount > collected)) {
        out.refused = stop(u"录入数据不正确，请检查！"_s, u"数据校验"_s, u"Price2"_s);
        return out;
    }
    auto id = app.store.getNextId(u"OweList"_s);
    if (!id) {
        out.failed = id.error();
        return out;
    }
    if (auto r = app.oweList.append(OweList{*id, app.clock->now(), before, c.amount, after, int(c.transId)});
        !r) {
        out.failed = r.error();
        return out;
    }
    app.trans.modify(c.transId, [&](Trans& t) { t.transArrears = after; });
    bookAndCommit(app, save,
                  {CashFlowType::Collection, 0, c.date, c.amount, c.mode, c.handle,
                   u"欠款收款--"_s + c.childName.trimmed()},
                  out);
    if (out.done && arrearsLeft) *arrearsLeft = after;
    return out;
}

}  // namespace tamsel
