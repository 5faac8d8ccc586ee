#include "children/rules/class_moves.h"

#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Result<void> promoteChildren(AppContext& app, const std::vector<Id>& children, int targetClass) {
    Transaction save(app.conn, app.child);
    for (Id id : children) app.child.modify(id, [&](Child& c) { c.childTypeId = targetClass; });
    return save.commit();
}

Result<void> graduateChildren(AppContext& app, const std::vector<Id>& children, DateTime today) {
    Transaction save(app.conn, app.child);
    for (Id id : children) {
        const Child* c = app.child.find(id);
        if (!c || c->childStatus == u"毕业"_s) continue;
        app.child.modify(id, [&](Child& row) {
            row.childStatus = u"毕业"_s;
            row.childLeaveDate = today;
        });
    }
    return save.commit();
}

bool ticksForGraduation(const Child& child) {
    return child.childStatus != u"离园"_s;
}

}  // namespace tamsel
