/*
 * Charges one list of fee lines to a whole class, writing a receipt per child inside a single
 * transaction. The draft is checked and its total worked out before the transaction starts; the
 * items are checked and the receipts appended inside it. The outcome keeps two endings apart:
 * refused for something the operator can correct, failed for an error of the store. In either case
 * no receipt ids are handed back.
 */
#include "fees/rules/batch_charge.h"

#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

Refusal stop(const QString& message, const QString& field = {}) {
    return Refusal{message, u"错误"_s, MessageIcon::Critical, field, 0};
}

}  // namespace

std::vector<int> batchChildren(const AppContext& app, int classId) {
    std::vector<int> ids;
    for (const Child& c : app.child) {
        if (c.childTypeId != classId) continue;
        // The status is trimmed before the comparison, so blanks around the stored word do not let
        // a graduate or leaver through.
        const QString status = c.childStatus.trimmed();
        if (status == u"毕业"_s || status == u"离园"_s) continue;
        ids.push_back(int(c.childId));
    }
    return ids;
}

BatchOutcome saveBatch(AppContext& app, const BatchDraft& draft) {
    BatchOutcome out;
    const std::vector<ReceiptLine> lines = storedLines(draft.lines);
    if (lines.empty()) {
        out.refused = stop(u"不能保存没有数据的单据！"_s);
        return out;
    }
    if (draft.classId < 1) {
        out.refused = stop(u"请选择班级！"_s, u"ChildTypeId"_s);
        return out;
    }
    // One total serves every child: lines of 300 and 50 put 350 on each receipt. Adding up before
    // the transaction opens means an overflow can be refused with nothing to roll back.
    Money total;
    try {
        for (const ReceiptLine& l : lines) total += l.total;
    } catch (const MoneyOverflow&) {
        out.refused = stop(u"金额超出范围，请检查！"_s);
        return out;
    }

    Transaction save(app.conn, app.trans, app.chargeList, app.cashFlow);
    // The ids gathered so far are cleared along with the rollback, so a failure at the tenth child
    // does not report nine receipts that were undone.
    auto fail = [&](const Error& e) {
        save.rollback();
        out.transIds.clear();
        out.failed = e;
        return out;
    };
    if (!save.started()) return fail(app.conn.lastError());
    auto itemsThere = checkItemsThere(app, lines);
    if (!itemsThere) return fail(itemsThere.error());
    // Two layers are unpacked here: the outer result told whether the check could run, the inner
    // verdict whether it refuses the lines.
    if (*itemsThere) {
        save.rollback();
        out.refused = **itemsThere;
        return out;
    }

    // The number carries the day of the save, whatever the charge date.
    const DateTime today = app.clock->today();
    for (int childId : batchChildren(app, draft.classId)) {
        const QString name = app.child.find(childId)->childName.trimmed();
        // A number is drawn for each child in turn, and a failure to draw one undoes the receipts
        // already appended for the others.
        auto code = app.store.nextReceiptCode(today);
        if (!code) return fail(code.error());
        Trans t;
        t.childId = childId;
        t.userId = app.userId;
        t.transCode = *code;
        t.transDate = draft.date;
        t.transMode = u"现金"_s;
        t.transHandle = draft.handle;
        t.transSum = total;
        // Every receipt books its cash row, a total of 0 or below too.
        auto transId = appendReceipt(app, std::move(t), lines,
                                     CashFlowEntry{CashFlowType::Receipt, 0, draft.date, total, u"现金"_s,
                                                   draft.handle, u"收费收入—"_s + name});
        if (!transId) return fail(transId.error());
        out.transIds.push_back(*transId);
    }
    if (auto r = save.commit(); !r) {
        out.transIds.clear();
        out.failed = r.error();
    }
    return out;
}

}  // namespace tamsel
