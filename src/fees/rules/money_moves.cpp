/*
 * Voids receipts, books deposits, refunds and collections of arrears, and words the question and
 * the notice around a void. The three saves follow one path: open a Transaction over the tables
 * they touch, read the main row again from the file, check the figures, change the rows and commit
 * last. The private helpers turn a refusal, an error or a commit into the outcome handed back.
 * Results that go out through a pointer are written only once the commit has succeeded.
 */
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

// Done is set only when the commit went through; a failed commit comes back as an error like one
// from an earlier step.
MoveOutcome finished(const Result<void>& committed) {
    if (!committed) return failedWith(committed.error());
    MoveOutcome out;
    out.done = true;
    return out;
}

// Reads one row again from the file; false when it is gone.
template <class Row>
Result<bool> reread(Table<Row>& table, Id id) {
    // A refresh without an error does not prove that the row exists, so the table is asked
    // afterwards.
    if (auto r = table.refreshRow(id); !r) return r.error();
    return table.find(id) != nullptr;
}

// Reads the row that the save stands on again from the file; the save ends when it cannot be read or is
// gone.
template <class Row>
std::optional<MoveOutcome> missing(Table<Row>& table, Id id) {
    // An empty result means that the save may go on; otherwise the caller returns the outcome it
    // holds.
    auto there = reread(table, id);
    if (!there) return failedWith(there.error());
    if (!*there) return refusedWith(stop(u"数据可能已被删除！"_s));
    return std::nullopt;
}

// The money received goes into the cash journal with the save.
MoveOutcome bookAndCommit(AppContext& app, Transaction& save, const CashFlowEntry& entry) {
    // Appended before the commit, so that the journal entry and the change it belongs to are
    // stored together.
    if (auto r = appendCashFlow(app, entry); !r) return failedWith(r.error());
    return finished(save.commit());
}

}  // namespace

namespace {

Result<Money> receiptCash(AppContext& app, Id transId) {
    auto rows = app.conn.query(
        u"SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow WHERE CashFlowType=? AND CashFlowCode=?"_s,
        {qint64(CashFlowType::Receipt), qint64(transId)});
    if (!rows) return rows.error();
    // A sum without GROUP BY gives one row even when nothing matches, and coalesce turns its null
    // into 0, so the first cell can be read without a check for an empty result.
    const Value& v = rows->rows[0][0];
    return Money::fromRaw(std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : 0);
}

// Reads the figures of a receipt whose row has just been read again.
Result<VoidFigures> figuresOf(AppContext& app, const Trans& t) {
    // The cash to hand back is what the journal holds for this receipt, not a figure worked out
    // from the receipt's row. Call this while the receipt's cash rows still exist, or it comes out
    // as 0.
    VoidFigures f;
    auto collected = collectedOn(app, t.transId);
    if (!collected) return collected.error();
    f.collected = *collected;
    auto cash = receiptCash(app, t.transId);
    if (!cash) return cash.error();
    f.cashBack = *cash;
    // A child gone from the book has no balance to take the take back.
    if (app.child.find(t.childId)) f.toBalance = t.transPrepaid;
    return f;
}

// Where the receipt's own money goes, in the manner of a lowered receipt's message.
QString goesBack(const VoidFigures& f) {
    // With 30 to the balance and 70 in cash the text names both, parted by a comma. A figure below
    // 0 turns round: a receipt that collected a prepaid debt of 20 holds a take of -20, and
    // voiding it puts those 20 back as debt. Two zero figures give an empty text, which the
    // callers test for.
    QStringList parts;
    if (f.toBalance > Money()) parts << noteAmount(f.toBalance) + u"元退回预缴款"_s;
    if (f.toBalance < Money()) parts << noteAmount(-f.toBalance) + u"元重新计入预缴款欠款"_s;
    if (f.cashBack > Money()) parts << noteAmount(f.cashBack) + u"元现金应退还"_s;
    if (f.cashBack < Money()) parts << u"已退还的现金"_s + noteAmount(-f.cashBack) + u"元应收回"_s;
    return parts.join(u"，"_s);
}

QString staysBooked(const VoidFigures& f) {
    return u"此单已收回的欠款"_s + noteAmount(f.collected) + u"元仍留在现金流水帐中，不随此单删除"_s;
}

}  // namespace

Result<std::optional<VoidFigures>> voidFigures(AppContext& app, Id transId) {
    auto there = reread(app.trans, transId);
    if (!there) return there.error();
    if (!*there) return std::optional<VoidFigures>();
    // The row was found just before, so the pointer is not null here.
    auto f = figuresOf(app, *app.trans.find(transId));
    if (!f) return f.error();
    return std::optional<VoidFigures>(*f);
}

// The sentence on collections and the one on money going back appear only when there is something
// to tell; with neither, the plain warning and the question remain.
QString voidQuestion(const VoidFigures& f) {
    QStringList told;
    if (!f.collected.isZero()) told << staysBooked(f) + u"。"_s;
    if (const QString back = goesBack(f); !back.isEmpty()) told << u"删除后，此单"_s + back + u"。"_s;
    return u"删除此单，此单中包含的其他信息也都将被删除。\n\n"_s +
           (told.isEmpty() ? QString() : told.join(QString()) + u"\n\n"_s) + u"你确定要删除此数据吗？"_s;
}

// Empty when nothing was collected on the receipt, even if cash is to be handed back; the question
// before the void has named that already.
QString voidNotice(const VoidFigures& f) {
    if (f.collected.isZero()) return {};
    const QString back = goesBack(f);
    return u"此单已删除。"_s + staysBooked(f) + (back.isEmpty() ? QString() : u"；此单"_s + back) + u"。"_s;
}

MoveOutcome voidReceipt(AppContext& app, Id transId, VoidFigures* moved) {
    Transaction save(app.conn, app.trans, app.chargeList, app.cashFlow, app.child);
    if (auto end = missing(app.trans, transId)) return *end;
    const Trans t = *app.trans.find(transId);
    try {
        // The balance is read again before the take is added, so that the sum builds on the file's
        // figure. A take of 30 on a balance of 10 leaves 40; a take of -20 on a balance of 0
        // leaves -20. When the child is gone this step is skipped and the void goes on.
        if (!t.transPrepaid.isZero()) {
            auto child = reread(app.child, t.childId);
            if (!child) return failedWith(child.error());
            if (*child) app.child.modify(t.childId, [&](Child& c) { c.prepayment += t.transPrepaid; });
        }
    } catch (const MoneyOverflow&) {
        return refusedWith(stop(u"金额超出范围，请检查！"_s));
    }
    // Must come before the removals below, because the cash figure is summed from the journal rows
    // that they delete.
    auto figures = figuresOf(app, t);
    if (!figures) return failedWith(figures.error());
    app.trans.remove(transId);
    app.chargeList.removeIf([&](const ChargeList& l) { return l.transId == int(transId); });
    // Both type and code have to match: the code holds a receipt id for rows of the receipt type,
    // and collections are booked under a type of their own, which keeps them in the journal.
    app.cashFlow.removeIf([&](const CashFlow& f) {
        return f.cashFlowType == int(CashFlowType::Receipt) && f.cashFlowCode == int(transId);
    });
    MoveOutcome out = finished(save.commit());
    if (out.done && moved) *moved = *figures;
    return out;
}

MoveOutcome saveDeposit(AppContext& app, const Deposit& d, Money* newBalance) {
    if (d.childId < 1) return refusedWith(stop(u"请选择缴费幼儿！"_s, u"错误"_s, u"ChildId"_s));
    Transaction save(app.conn, app.child, app.cashFlow);
    if (auto end = missing(app.child, d.childId)) return *end;
    Money balance;
    try {
        // Worked out before any row changes, so an overflow ends in a refusal with the balance as
        // it was.
        balance = app.child.find(d.childId)->prepayment + d.amount;
    } catch (const MoneyOverflow&) {
        return refusedWith(stop(u"金额超出范围，请检查！"_s));
    }
    // Asks only for a refund, not for a payment that leaves an old debt partly open. A balance of
    // 50 and an amount of -80 give -30; the message gets the former 50 back as -30 less -80 and
    // names a debt of 30. The same deposit with belowZeroAgreed set passes, against a balance read
    // anew.
    if (d.amount < Money() && balance < Money() && !d.belowZeroAgreed)
        return refusedWith(
            Refusal{u"退款金额大于预缴款余额，"_s + noteAmount(-d.amount) + u"元退款后，预缴款余额由"_s +
                        noteAmount(balance - d.amount) + u"元变为"_s + noteAmount(balance) + u"元，即欠款"_s +
                        noteAmount(-balance) +
                        (app.settings.prepayment == u"是"_s ? u"元，下次收费时一并收取"_s : u"元"_s) +
                        u"。\n\n你确定要退款吗？"_s,
                    u"提示"_s, MessageIcon::Question, u"Price"_s, 0});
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
    // The sum is needed only to limit a negative payment; for other amounts it stays 0 and is not
    // used.
    if (c.amount < Money()) {
        auto sum = collectedOn(app, c.transId);
        if (!sum) return failedWith(sum.error());
        collected = *sum;
    }
    // With arrears of 100 and 40 collected so far, amounts from -40 to 100 pass, except 0. 120
    // would leave arrears of -20, and -50 would hand back more than was collected.
    if (c.amount == Money() || after < Money() || (c.amount < Money() && Money() - c.amount > collected))
        return refusedWith(stop(u"录入数据不正确，请检查！"_s, u"数据校验"_s, u"Price2"_s));
    auto id = app.store.getNextId(u"OweList"_s);
    if (!id) return failedWith(id.error());
    // The row keeps the arrears before, the payment and the arrears after, for instance 100, 30
    // and 70. It is stamped with the clock's time, while the journal entry below takes the
    // collection's own date.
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
