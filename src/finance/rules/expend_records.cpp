/*
 * Saves and deletes income and expense records together with their cash flow rows. One Transaction
 * spans both tables in each operation, so a single commit() covers the record and its cash flow.
 * The link between them is the cash flow type plus cashFlowCode, which holds the record's listId.
 * Amounts are signed alike in both tables, with expenses negated.
 */
#include "finance/rules/expend_records.h"

#include "core/cash_flow.h"
#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

const QString kGone = u"数据可能已被删除！"_s;

Refusal stop(const QString& message, const QString& field = {}) {
    return Refusal{message, u"错误"_s, MessageIcon::Critical, field, 0};
}

// The type is tested too, because the code is a bare number that identifies a record only within
// this type.
bool isRowOf(const CashFlow& f, Id listId) {
    return f.cashFlowType == int(CashFlowType::IncomeExpense) && f.cashFlowCode == listId;
}

}  // namespace

QString expendCashMemo(bool income, const QString& itemName) {
    return (income ? u"其它收入—"_s : u"费用支出—"_s) + itemName.trimmed();
}

Outcome saveRecord(AppContext& app, const ExpendDraft& d, Id* savedId) {
    Outcome out;
    if (d.itemId < 1) {
        out.refused = stop(u"请选择收支项目！"_s, u"ListItemId"_s);
        return out;
    }
    if (d.amount.isZero()) {
        out.refused = stop(u"金额为得为0！"_s, u"Money"_s);
        return out;
    }
    // An expense of 120 is stored as -120 and an income of 120 as 120. Only zero is refused above,
    // so an expense entered as -20 becomes 20.
    const Money signedAmount = d.income ? d.amount : Money() - d.amount;
    const DateTime day = d.date.dateOnly();
    const QString mode = d.mode.trimmed();
    const QString handle = d.handle.trimmed();

    Transaction save(app.conn, app.expendList, app.cashFlow);
    // Rereads the item, so that one deleted in the meantime is noticed before anything is booked
    // on it.
    if (auto read = app.expendItem.refreshRow(d.itemId); !read) {
        out.failed = read.error();
        return out;
    }
    const ExpendItem* item = app.expendItem.find(d.itemId);
    if (!item) {
        out.refused = stop(u"此收支项目可能已被删除，请重新选择收支项目！"_s, u"ListItemId"_s);
        return out;
    }
    Id id = d.listId;
    if (id != 0) {
        if (auto read = app.expendList.refreshRow(id); !read) {
            out.failed = read.error();
            return out;
        }
        const bool there = app.expendList.modify(id, [&](ExpendList& r) {
            r.listCode = d.code.trimmed();
            r.listDate = day;
            r.listItemId = d.itemId;
            r.listMode = mode;
            r.listInvoice = d.invoice.trimmed();
            r.listMoney = signedAmount;
            r.listMemo = d.memo.trimmed();
            r.listHandle = handle;
        });
        if (!there) {
            out.refused = stop(kGone);
            return out;
        }
        // Collects the ids first, so the table is not modified while it is being walked.
        std::vector<Id> rows;
        for (const CashFlow& f : app.cashFlow)
            if (isRowOf(f, id)) rows.push_back(f.cashFlowId);
        // Memo and time stay as the record was first booked.
        for (Id row : rows)
            app.cashFlow.modify(row, [&](CashFlow& f) {
                f.cashFlowDate = day;
                f.cashFlowMode = mode;
                f.cashFlowMoney = signedAmount;
                f.cashFlowHandle = handle;
            });
    } else {
        auto next = app.store.getNextId(u"ExpendList"_s);
        if (!next) {
            out.failed = next.error();
            return out;
        }
        id = *next;
        ExpendList r;
        r.listId = id;
        r.listCode = d.code.trimmed();
        r.listDate = day;
        r.listHandle = handle;
        r.listInvoice = d.invoice.trimmed();
        r.listItemId = d.itemId;
        r.listMemo = d.memo.trimmed();
        r.listMode = mode;
        r.listMoney = signedAmount;
        // Set only for a new record; an edit leaves the user id as it was.
        r.userId = app.userId;
        if (auto added = app.expendList.append(std::move(r)); !added) {
            out.failed = added.error();
            return out;
        }
        // Booked under the id just drawn, by which isRowOf() finds the row again when the record
        // is edited or deleted.
        if (auto added = appendCashFlow(app, {CashFlowType::IncomeExpense, id, day, signedAmount, mode,
                                              handle, expendCashMemo(d.income, item->itemName)});
            !added) {
            out.failed = added.error();
            return out;
        }
    }
    if (auto done = save.commit(); !done) {
        out.failed = done.error();
        return out;
    }
    // Filled only after the commit, for new and edited records alike; a refused or failed save
    // leaves the caller's variable untouched.
    if (savedId) *savedId = id;
    out.done = true;
    return out;
}

Outcome deleteRecord(AppContext& app, Id listId) {
    Outcome out;
    Transaction drop(app.conn, app.expendList, app.cashFlow);
    // Rereads the record first, so that one already gone is refused below before its cash flow is
    // touched.
    if (auto read = app.expendList.refreshRow(listId); !read) {
        out.failed = read.error();
        return out;
    }
    if (!app.expendList.remove(listId)) {
        out.refused = stop(kGone);
        return out;
    }
    // Removes each cash flow row linked to the record; finding none is not treated as an error.
    app.cashFlow.removeIf([&](const CashFlow& f) { return isRowOf(f, listId); });
    if (auto done = drop.commit(); !done) {
        out.failed = done.error();
        return out;
    }
    out.done = true;
    return out;
}

}  // namespace tamsel
