/*
 * Empties the chosen record groups inside one Transaction, mixing whole-table DELETE statements
 * with row removals in the in-memory tables. Errors from the statements are collected rather than
 * ending the work at once, and any of them leads to a rollback instead of the commit.
 */
#include "admin/rules/clear_data.h"

#include "core/transaction.h"

#include <unordered_set>

using namespace Qt::StringLiterals;

namespace tamsel {

std::vector<Error> clearData(AppContext& app, ClearChoice choice) {
    std::vector<Error> errors;
    Transaction save(app.conn, app.chargeList, app.trans, app.parents, app.child);
    if (!save.started()) return {app.conn.lastError()};
    // The table name is joined into the SQL text, so it must be one of the literals below.
    auto run = [&](const char* table) {
        if (auto done = app.conn.execute(u"DELETE FROM "_s + QString::fromLatin1(table)); !done)
            errors.push_back(done.error());
    };
    // This list contains every table of the business branch, which is why that branch is skipped
    // when basics is set.
    if (choice.basics) {
        for (const char* table : {"Child", "Teacher", "ChargeList", "Trans", "ExpendItem", "ExpendList",
                                  "Parents", "CashFlow", "Leave"})
            run(table);
    } else if (choice.formerPupils) {
        run("Leave");
        // Charge lines carry only a receipt id, so the children's receipts must be collected while
        // the Trans rows still exist. A child in any status other than 在校 counts as former.
        std::unordered_set<Id> children, receipts;
        for (const Child& c : app.child)
            if (c.childStatus != u"在校"_s) children.insert(c.childId);
        for (const Trans& t : app.trans)
            if (children.contains(t.childId)) receipts.insert(t.transId);
        // With the business records going as a whole, their statements take the receipts too.
        if (!choice.business) {
            app.chargeList.removeIf([&](const ChargeList& l) { return receipts.contains(l.transId); });
            app.trans.removeIf([&](const Trans& t) { return receipts.contains(t.transId); });
        }
        app.parents.removeIf([&](const Parents& p) { return children.contains(p.childId); });
        app.child.removeIf([&](const Child& c) { return children.contains(c.childId); });
    }
    if (choice.business && !choice.basics) {
        for (const char* table : {"Trans", "ChargeList", "ExpendList", "CashFlow"}) run(table);
    }
    if (!errors.empty()) {
        save.rollback();
        return errors;
    }
    if (auto done = save.commit(); !done) {
        errors.push_back(done.error());
        return errors;
    }
    return errors;
}

}  // namespace tamsel
