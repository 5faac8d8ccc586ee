#include "children/rules/child_records.h"

#include "core/transaction.h"

#include <unordered_set>

using namespace Qt::StringLiterals;

namespace tamsel {

Result<void> deleteChildWithRecords(AppContext& app, Id childId, bool withGuardians) {
    if (!app.child.contains(childId)) return failure(u"要删除的宝宝已不存在。"_s);
    Transaction save(app.conn, app.child, app.trans, app.chargeList, app.parents);
    removeChildRecords(app, childId, withGuardians);
    return save.commit();
}

void removeChildRecords(AppContext& app, Id childId, bool withGuardians) {
    std::unordered_set<int> receipts;
    for (const Trans& t : app.trans)
        if (t.childId == int(childId)) receipts.insert(int(t.transId));
    app.chargeList.removeIf([&](const ChargeList& l) { return receipts.contains(l.transId); });
    app.trans.removeIf([&](const Trans& t) { return t.childId == int(childId); });
    if (withGuardians) app.parents.removeIf([&](const Parents& p) { return p.childId == int(childId); });
    app.child.remove(childId);
}

QString classNameOf(const AppContext& app, int childTypeId) {
    const ChildType* c = app.childType.find(childTypeId);
    return c ? c->childTypeName : QString();
}

}  // namespace tamsel
