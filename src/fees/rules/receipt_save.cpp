/*
 * Works out how a receipt is paid, split between the child's prepaid balance and cash, and saves
 * new and edited receipts. The preview and the save share one calculation, work, so both follow
 * the same rules; the preview feeds it rows held in memory, the save figures read again inside its
 * transaction. An edit is not written over the old receipt: the stored rows are removed, the
 * receipt is appended under a new id and its collections are moved to that id. Refusals carry a
 * message for the user, failures an error, and both roll the save back once it has begun.
 */
#include "fees/rules/receipt_save.h"

#include "core/transaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

// For messages only: the rounding to two places does not touch the figures that are stored.
QString noteAmount(Money amount) {
    return amount.rounded(2).toString(2);
}

namespace {

const QString kGone = u"数据可能已被删除！"_s;

Refusal stop(const QString& message, const QString& field = {}, const QString& title = u"错误"_s) {
    return Refusal{message, title, MessageIcon::Critical, field, 0};
}

// Where the receipt stands before the save.
struct Standing {
    bool usePrepayment = false;  // the setting
    // Below 0 it is a debt of the child.
    Money balance;               // the child's balance now
    // The two stored figures below are filled in and read only when this is true; a receipt moved
    // to another child is worked out like a new one.
    bool editingSameChild = false;
    Money storedPrepaid;   // the stored receipt's take from the balance
    // A sum of 100 with arrears of 20 and collections of 10 gives 70.
    Money storedReceived;  // the stored receipt's sum less arrears less collections
};

// The prepayment message: what is to be paid (lead names it), what the balance pays and what is left.
QString drawNote(const QString& lead, Money due, Money balance) {
    // A balance below 0 is a debt, which the receipt collects with it.
    if (balance < Money())
        return lead + noteAmount(due) + u"元，另收预缴款欠款"_s + noteAmount(-balance) + u"元，共需支付"_s +
               noteAmount(due - balance) + u"元。"_s;
    // Due 100 with a balance of 30: the balance pays 30 and 70 remain to be paid.
    if (due > balance)
        return lead + noteAmount(due) + u"元，扣除其预缴款"_s + noteAmount(balance) + u"元，还需支付"_s +
               noteAmount(due - balance) + u"元。"_s;
    // Also taken when both are equal, which leaves a balance of 0.
    return lead + noteAmount(due) + u"元，将于其预缴款中全额扣除，无需另行付款。扣除后预缴款余额"_s +
           noteAmount(balance - due) + u"元。"_s;
}

// The message of an edit that lowers what the receipt receives: how much less, what of it goes back to the
// balance, and what of the cash paid on it is to be handed back (or, should the receipt have been paid less
// in cash than it now books, what more is to be collected).
QString returnNote(Money fall, Money toBalance, Money cashBack) {
    // The two amounts add up to the fall: a fall of 50 with 20 back to the balance leaves 30 to
    // hand back in cash. If more than the fall goes to the balance, the cash part is below 0 and
    // is told as money to collect.
    QStringList parts;
    if (toBalance > Money()) parts << noteAmount(toBalance) + u"元退回预缴款"_s;
    if (cashBack > Money()) parts << noteAmount(cashBack) + u"元现金应退还"_s;
    if (cashBack < Money()) parts << u"另需收取现金"_s + noteAmount(Money() - cashBack) + u"元"_s;
    if (parts.isEmpty()) return {};
    return u"本单修改后应收款减少"_s + noteAmount(fall) + u"元，"_s +
           (toBalance > Money() && cashBack > Money() ? u"其中"_s : QString()) + parts.join(u"，"_s) +
           u"。"_s;
}

// The money of the receipt. Throws MoneyOverflow for figures out of range.
Result<ReceiptMoney> work(const std::vector<ReceiptLine>& lines, Money typedArrears, Money collected,
                          const Standing& at) {
    // The order matters: sum, arrears and received come first, since the split between balance and
    // cash rests on what is received.
    ReceiptMoney m;
    for (const ReceiptLine& l : lines) m.sum += l.total;
    m.arrears = storedArrears(m.sum, typedArrears);
    m.collected = collected;
    // For a sum above 0 the arrears may run from 0 to what is not yet collected: with a sum of 100
    // and 40 collected, up to 60. Arrears of 0 pass even when more was collected than the new sum,
    // so received can fall below 0, as with a sum of 30 and 40 collected. A sum of 0 or less is
    // not checked here.
    if (m.sum > Money() && (m.arrears < Money() || (m.arrears > Money() && m.arrears > m.sum - collected)))
        return failure(u"录入数据不正确，请检查！"_s);
    m.received = m.sum - m.arrears - collected;
    m.balance = at.balance;

    if (at.editingSameChild) {
        // The receipt keeps what it took, up to what it now receives; the rest goes back to the balance.
        const Money now = std::max(m.received, Money());
        // Held at 0 or above, so that a receipt below 0 does not count as having received anything
        // when the rise is measured.
        const Money before = std::max(at.storedReceived, Money());
        const Money keep = std::min(at.storedPrepaid, now);
        // A take of 60 on a receipt that now receives 40 is kept at 40, and 20 return to the
        // balance. A take below 0, a debt once collected, is kept as it is, so an edit does not
        // open that debt again.
        m.balance += at.storedPrepaid - keep;
        Money more;
        // Only the rise is drawn, and only from a balance above 0; unlike a new receipt, an edit
        // collects no debt. From 100 to 150 with a balance of 30, the balance pays 30 of the rise
        // and cash the other 20.
        if (now > before && at.usePrepayment && m.balance > Money()) {
            const Money rise = now - before;
            more = std::min(rise, m.balance);
            // Worded before the balance is lowered, because the message needs the balance as it
            // was before the draw.
            m.note = drawNote(u"本单修改后应收款增加"_s, rise, m.balance);
            m.balance -= more;
        }
        m.prepaid = keep + more;
        m.cash = m.received - m.prepaid;
        // What was paid on it in cash: what it received less what it took, as its cash row shows it.
        const Money paidInCash = at.storedReceived - at.storedPrepaid;
        // Cannot meet the rise above, so one note never replaces the other.
        if (m.received < at.storedReceived)
            m.note = returnNote(at.storedReceived - m.received, at.storedPrepaid - keep, paidInCash - m.cash);
        return m;
    }

    // A debt is settled here too. Receiving 100 with a balance of -20 takes -20, sets the balance
    // to 0 and asks 120 in cash. With a balance of 130 the take is 100, 30 stay and no cash is
    // due. Without the setting the balance is left alone and the whole amount is cash.
    if (at.usePrepayment && !at.balance.isZero() && m.sum > Money() && m.received >= Money()) {
        m.note = drawNote(u"本单实际应收款"_s, m.received, at.balance);
        if (m.received > at.balance) {
            m.prepaid = at.balance;
            m.balance = Money();
        } else {
            m.prepaid = m.received;
            m.balance = at.balance - m.received;
        }
    }
    // Below 0 when the receipt pays money out: a sum of -50 without arrears takes nothing from the
    // balance and gives cash of -50.
    m.cash = m.received - m.prepaid;
    return m;
}

// Fills in only the id and the four columns it selects. The other fields keep their defaults, so
// the result serves for the calculation and is not a row to store.
Result<std::optional<Trans>> storedTrans(AppContext& app, Id transId) {
    auto rows =
        app.conn.query(u"SELECT ChildId, TransSum, TransArrears, TransPrepaid FROM Trans WHERE TransId=?"_s,
                       {qint64(transId)});
    if (!rows) return rows.error();
    if (rows->empty()) return std::optional<Trans>();
    // A value that is not an integer, such as null, reads as 0.
    auto number = [](const Value& v) { return std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : 0; };
    Trans t;
    t.transId = transId;
    t.childId = int(number(rows->rows[0][0]));
    t.transSum = Money::fromRaw(number(rows->rows[0][1]));
    t.transArrears = Money::fromRaw(number(rows->rows[0][2]));
    t.transPrepaid = Money::fromRaw(number(rows->rows[0][3]));
    return std::optional<Trans>(t);
}

// The keys that a query finds, read through the file's indexes rather than from every row in memory.
Result<std::vector<Id>> keysWhere(AppContext& app, const QString& sql, const SqlParams& params) {
    auto rows = app.conn.query(sql, params);
    if (!rows) return rows.error();
    std::vector<Id> keys;
    for (const auto& row : rows->rows)
        if (const auto* key = std::get_if<qint64>(&row.front())) keys.push_back(Id(*key));
    return keys;
}

// The query must have exactly one placeholder, which takes the id.
Result<bool> exists(AppContext& app, const QString& sql, qint64 id) {
    auto rows = app.conn.query(sql, {id});
    if (!rows) return rows.error();
    return !rows->empty();
}

// Stops at the first fault, in the order code, child, lines. It expects lines already passed
// through storedLines, so a draft whose lines all have a count of 0 is refused as empty.
Verdict checkInput(const ReceiptDraft& d, const std::vector<ReceiptLine>& lines) {
    if (d.code.trimmed().isEmpty()) return stop(u"请输入单号！"_s, u"TransCode"_s);
    if (d.childId < 1) return stop(u"请选择缴费幼儿！"_s, u"ChildId"_s);
    if (lines.empty()) return stop(u"不能保存没有数据的单据！"_s);
    return std::nullopt;
}

// A new entrant needs a name, and lines that come to something.
Verdict checkNewEntrant(const ReceiptDraft& d) {
    // Needs newChild to be set; saveReceipt calls this only when enrolling.
    if (d.newChild->childName.trimmed().isEmpty())
        return Refusal{u"宝宝姓名不得为空"_s, u"提示"_s, MessageIcon::Information, u"ChildName"_s, 0};
    Money sum;
    // Lines of 50 and -50 cancel out and are refused as well. The sum can throw MoneyOverflow,
    // which the caller catches.
    for (const ReceiptLine& l : d.lines) sum += l.total;
    if (sum.isZero()) return Refusal{u"不能保存空数据"_s, u"错误"_s, MessageIcon::Information, {}, 0};
    return std::nullopt;
}

Refusal badFigures(const QString& message) {
    // Matches the text that work returns. Change the wording in both places, or the refusal no
    // longer names the arrears field.
    if (message == u"录入数据不正确，请检查！"_s) return stop(message, u"TransArrears"_s, u"数据校验"_s);
    return stop(message);
}

}  // namespace

// Drops lines with a count of 0 and keeps the order of the rest; a count below 0 stays. The
// preview and the save both filter through this, so they add up the same lines.
std::vector<ReceiptLine> storedLines(const std::vector<ReceiptLine>& lines) {
    std::vector<ReceiptLine> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const ReceiptLine& l) { return !l.count.isZero(); });
    return kept;
}

// Opens and commits no transaction of its own. An error halfway can leave the header and some
// lines appended, so the caller has to hold a transaction and roll it back.
Result<Id> appendReceipt(AppContext& app, Trans header, const std::vector<ReceiptLine>& lines,
                         std::optional<CashFlowEntry> cash) {
    auto transId = app.store.getNextId(u"trans"_s);
    if (!transId) return transId.error();
    header.transId = *transId;
    // The time of day is dropped; the receipt is stored under its day.
    header.transDate = header.transDate.dateOnly();
    if (auto r = app.trans.append(std::move(header)); !r) return r.error();
    for (const ReceiptLine& l : lines) {
        auto listId = app.store.getNextId(u"chargelist"_s);
        if (!listId) return listId.error();
        ChargeList row{*listId, *transId, l.chargeId, l.unit, l.price, l.count, l.total, l.memo};
        if (auto r = app.chargeList.append(std::move(row)); !r) return r.error();
    }
    if (cash) {
        // The cash row points to its receipt by this code, which can be set only now that the id
        // is drawn. Voiding and editing find the row through it.
        cash->code = *transId;
        if (auto r = appendCashFlow(app, *cash); !r) return r.error();
    }
    return Id(*transId);
}

// Names the first missing item and stops; an empty verdict means that they are all there.
Result<Verdict> checkItemsThere(AppContext& app, const std::vector<ReceiptLine>& lines) {
    for (const ReceiptLine& l : lines) {
        auto there = exists(app, u"SELECT 1 FROM ChargeItem WHERE chargeId=?"_s, l.chargeId);
        if (!there) return there.error();
        if (!*there)
            return Verdict(stop(u"收费项目“"_s + l.name.trimmed() + u"”已被删除，请删除此行后再保存！"_s));
    }
    return Verdict();
}

// Payments handed back are stored below 0 and lower the sum: 50 and -20 give 30. A receipt without
// collections gives 0.
Result<Money> collectedOn(AppContext& app, Id transId) {
    auto rows =
        app.conn.query(u"SELECT coalesce(sum(Price2), 0) FROM OweList WHERE TransId=?"_s, {qint64(transId)});
    if (!rows) return rows.error();
    const Value& v = rows->rows[0][0];
    return Money::fromRaw(std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : 0);
}

// Changes nothing. The balance comes from the row in memory and counts as 0 when the child is not
// found.
Result<ReceiptMoney> previewReceipt(AppContext& app, const ReceiptDraft& draft) {
    Standing at;
    at.usePrepayment = app.settings.prepayment == u"是"_s;
    if (const Child* c = app.child.find(draft.childId)) at.balance = c->prepayment;
    Money collected;
    if (draft.storedId != 0) {
        // The figure from when the form was opened; saveReceipt compares it with the file and
        // refuses if it has changed.
        collected = draft.collectedAtOpen;
        if (const Trans* t = app.trans.find(draft.storedId)) {
            if (t->childId == draft.childId) {
                at.editingSameChild = true;
                at.storedPrepaid = t->transPrepaid;
                at.storedReceived = t->transSum - t->transArrears - collected;
            }
        }
    }
    try {
        return work(storedLines(draft.lines), draft.arrears, collected, at);
    } catch (const MoneyOverflow&) {
        return failure(u"金额超出范围，请检查！"_s);
    }
}

ReceiptSaveOutcome saveReceipt(AppContext& app, const ReceiptDraft& typed) {
    ReceiptSaveOutcome out;
    // A copy, because enrolling fills in the child's id and name further down.
    ReceiptDraft draft = typed;
    const std::vector<ReceiptLine> lines = storedLines(draft.lines);
    // A new child on a draft that edits a stored receipt is ignored.
    const bool enrolling = draft.newChild.has_value() && draft.storedId == 0;
    if (enrolling) {
        try {
            // Assigns and tests in one step: a verdict that holds a refusal is already in the
            // outcome when it is returned.
            if ((out.refused = checkNewEntrant(draft))) return out;
        } catch (const MoneyOverflow&) {
            out.refused = stop(u"金额超出范围，请检查！"_s);
            return out;
        }
    }
    // A new entrant has no id yet and would fail the child check, so its input is checked after
    // the id is drawn.
    if (!enrolling)
        if ((out.refused = checkInput(draft, lines))) return out;

    Transaction save(app.conn, app.child, app.trans, app.chargeList, app.cashFlow, app.oweList);
    // For errors after the transaction has begun: undoes the changes first, then reports.
    auto fail = [&](const Error& e) {
        save.rollback();
        out.failed = e;
        return out;
    };
    auto refuse = [&](Refusal r) {
        save.rollback();
        out.refused = std::move(r);
        return out;
    };
    if (!save.started()) return fail(app.conn.lastError());
    if (enrolling) {
        // Drawn inside the span, so that a refused or failed save gives the id back.
        auto id = app.store.getNextId(u"child"_s);
        if (!id) return fail(id.error());
        draft.childId = int(*id);
        draft.childName = draft.newChild->childName.trimmed();
        if (auto refused = checkInput(draft, lines)) return refuse(*refused);
    }

    // The child, unless it is the new entrant added here, and the fee items must still be there.
    if (enrolling) {
        Child c = *draft.newChild;
        c.childId = draft.childId;
        // A new entrant starts with a balance of 0, whatever the draft holds, so this first
        // receipt is not paid from a balance.
        c.prepayment = Money();
        if (auto r = app.child.append(std::move(c)); !r) return fail(r.error());
    } else {
        auto childThere = exists(app, u"SELECT 1 FROM Child WHERE ChildId=?"_s, draft.childId);
        if (!childThere) return fail(childThere.error());
        if (!*childThere)
            return refuse(stop(u"所选宝宝的资料已被删除，请重新选择缴费幼儿！"_s, u"ChildId"_s));
    }
    auto itemsThere = checkItemsThere(app, lines);
    if (!itemsThere) return fail(itemsThere.error());
    if (*itemsThere) return refuse(**itemsThere);

    Standing at;
    at.usePrepayment = app.settings.prepayment == u"是"_s;
    Money collected;
    std::optional<Trans> stored;
    if (draft.storedId != 0) {
        auto read = storedTrans(app, draft.storedId);
        if (!read) return fail(read.error());
        stored = *read;
        auto hasLines = exists(app, u"SELECT 1 FROM ChargeList WHERE TransId=?"_s, draft.storedId);
        if (!hasLines) return fail(hasLines.error());
        // A receipt whose row exists but has no lines left counts as gone too.
        if (!stored || !*hasLines) return refuse(stop(kGone));
        auto c = collectedOn(app, draft.storedId);
        if (!c) return fail(c.error());
        collected = *c;
        // The typed arrears rest on the collections known when the form was opened. If 50 came in
        // since then, saving would bring back arrears that have been paid.
        if (collected != draft.collectedAtOpen)
            return refuse(stop(u"此单据打开后又收过欠款，请关闭后重新打开再修改！"_s));
    }

    // Balances as they stand in the file, not as an open form last showed them.
    for (int id : {enrolling ? 0 : draft.childId, stored ? stored->childId : 0})
        if (id > 0)
            if (auto r = app.child.refreshRow(id); !r) return fail(r.error());

    // The balance changes and the sums below can overflow; the catch at the end rolls back
    // whatever was changed by then.
    try {
        if (stored) {
            // For the same child the old take is not added to the balance here, since work returns
            // the part that is not kept; adding it here too would credit it twice.
            if (stored->childId == draft.childId) {
                at.editingSameChild = true;
                at.storedPrepaid = stored->transPrepaid;
                at.storedReceived = stored->transSum - stored->transArrears - collected;
            } else if (!stored->transPrepaid.isZero()) {
                // What the receipt took goes back to the child it was taken from.
                app.child.modify(stored->childId, [&](Child& c) { c.prepayment += stored->transPrepaid; });
            }
        }
        // Read after the refresh above, so the calculation starts from the file's balance.
        if (const Child* c = app.child.find(draft.childId)) at.balance = c->prepayment;

        // Comes before the old receipt is removed, so bad figures are refused while its rows still
        // stand.
        auto money = work(lines, draft.arrears, collected, at);
        if (!money) return refuse(badFigures(money.error().text));

        if (stored) {
            const Id old = draft.storedId;
            if (auto r = app.trans.refreshRow(old); !r) return fail(r.error());
            app.trans.remove(old);
            auto oldLines = keysWhere(app, u"SELECT ListId FROM ChargeList WHERE TransId=?"_s, {qint64(old)});
            if (!oldLines) return fail(oldLines.error());
            for (Id id : *oldLines) app.chargeList.remove(id);
            // Matched by type as well as code, so that journal rows of other types stay.
            auto oldCash =
                keysWhere(app, u"SELECT CashFlowId FROM CashFlow WHERE CashFlowCode=? AND CashFlowType=?"_s,
                          {qint64(old), qint64(CashFlowType::Receipt)});
            if (!oldCash) return fail(oldCash.error());
            for (Id id : *oldCash) app.cashFlow.remove(id);
        }

        Trans t;
        t.childId = draft.childId;
        t.userId = app.userId;
        t.transCode = draft.code.trimmed();
        t.transDate = draft.date;
        t.transMemo = draft.memo.trimmed();
        t.transMode = draft.mode;
        t.transHandle = draft.handle;
        t.transSum = money->sum;
        t.transArrears = money->arrears;
        t.transPrepaid = money->prepaid;
        std::optional<CashFlowEntry> cash;
        // A receipt paid wholly from the balance gets no cash row. An edit books the full cash
        // again, not the difference, as the old row was removed above: 100 lowered to 70 leaves
        // one row of 70. Cash below 0 is booked as a refund.
        if (!money->cash.isZero())
            cash = CashFlowEntry{
                CashFlowType::Receipt,
                0,
                draft.date,
                money->cash,
                draft.mode,
                draft.handle,
                (money->cash > Money() ? u"收费收入—"_s : u"退还收费—"_s) + draft.childName.trimmed()};
        auto transId = appendReceipt(app, std::move(t), lines, std::move(cash));
        if (!transId) return fail(transId.error());

        if (stored) {
            // The collections follow the receipt to its new id.
            auto owes =
                keysWhere(app, u"SELECT OweListId FROM OweList WHERE TransId=?"_s, {qint64(draft.storedId)});
            if (!owes) return fail(owes.error());
            // Without this the collections would still point to the removed id, and collectedOn
            // would find nothing for the edited receipt.
            for (Id o : *owes) app.oweList.modify(o, [&](OweList& row) { row.transId = int(*transId); });
        }
        // Written only when the balance has changed.
        if (app.child.find(draft.childId) && money->balance != app.child.find(draft.childId)->prepayment)
            app.child.modify(draft.childId, [&](Child& c) { c.prepayment = money->balance; });

        if (auto r = save.commit(); !r) {
            out.failed = r.error();
            return out;
        }
        // Set only after the commit. An edited receipt comes back under its new id; the old one no
        // longer finds it.
        out.saved = SavedReceipt{*transId, draft.childId, *money};
        return out;
    } catch (const MoneyOverflow&) {
        return refuse(stop(u"金额超出范围，请检查！"_s));
    }
}

}  // namespace tamsel
