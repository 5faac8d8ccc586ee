#include "children/rules/leaving.h"

#include "children/rules/child_records.h"
#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

const QString& leftStatus() {
    static const QString status = u"离园"_s;
    return status;
}

int leftChildrenNamed(const AppContext& app, const QString& name) {
    int n = 0;
    for (const Child& c : app.child)
        if (c.childStatus == leftStatus() && c.childName == name) ++n;
    return n;
}

}  // namespace

Money arrearsOf(const AppContext& app, Id childId) {
    Money sum;
    for (const Trans& t : app.trans)
        if (t.childId == int(childId)) sum += t.transArrears;
    return sum;
}

QString arrearsNote(Money arrears) {
    if (!(arrears > Money())) return {};
    return u"注：当前宝宝有"_s + QString::number(arrears.wholeRounded()) + u"元欠费还没有处理！"_s;
}

Leave leavingRecord(const AppContext& app, const Child& child, const LeavingEntry& entry) {
    Leave l;
    l.leaveName = child.childName;
    l.leavePinYin = child.childPinYin;
    l.leaveSex = child.childSex;
    l.leaveKey = child.childKey;
    l.leaveAdd = child.childAdd;
    l.leaveMode = entry.mode;
    l.leaveDate = entry.date;
    l.leaveReason = entry.reason;
    l.leaveMemo = entry.memo;
    l.leaveChildId = int(child.childId);
    for (const Parents& p : app.parents) {
        if (p.childId != int(child.childId)) continue;
        l.leaveParents = p.parentsName;
        l.leaveRelation = p.parentsRelation;
        l.leaveTel = p.parentsTel;
        l.leaveUnit = p.parentsUnit;
        break;
    }
    return l;
}

Result<void> recordLeaving(AppContext& app, const LeavingEntry& entry) {
    const Child* child = app.child.find(entry.childId);
    if (!child) return failure(u"要离园的宝宝已不存在。"_s);
    Leave record = leavingRecord(app, *child, entry);
    Transaction save(app.conn, app.child, app.leave);
    app.child.modify(entry.childId, [&](Child& c) {
        c.childStatus = leftStatus();
        c.childLeaveDate = entry.date;
    });
    auto id = app.store.getNextId(u"Leave"_s);
    if (!id) return id.error();
    record.leaveId = *id;
    if (auto added = app.leave.append(record); !added) return added;
    return save.commit();
}

Id childOfRecord(const AppContext& app, const Leave& record) {
    if (record.leaveChildId != 0) {
        const Child* c = app.child.find(record.leaveChildId);
        return c && c->childStatus == leftStatus() && c->childName == record.leaveName ? c->childId : 0;
    }
    if (leftChildrenNamed(app, record.leaveName) != 1) return 0;
    for (const Child& c : app.child)
        if (c.childStatus == leftStatus() && c.childName == record.leaveName) return c.childId;
    return 0;
}

std::vector<Id> recordsOfChild(const AppContext& app, Id childId) {
    const Child* child = app.child.find(childId);
    if (!child) return {};
    const bool nameIsItsOwn = leftChildrenNamed(app, child->childName) == 1;
    std::vector<Id> ids;
    for (const Leave& l : app.leave) {
        const bool mine = l.leaveChildId != 0 ? l.leaveChildId == int(childId)
                                              : nameIsItsOwn && child->childStatus == leftStatus() &&
                                                    l.leaveName == child->childName;
        if (mine) ids.push_back(l.leaveId);
    }
    return ids;
}

Result<void> takeBack(AppContext& app, Id childId) {
    if (!app.child.contains(childId)) return failure(u"要返园的宝宝已不存在。"_s);
    const std::vector<Id> records = recordsOfChild(app, childId);
    Transaction save(app.conn, app.child, app.leave);
    app.child.modify(childId, [](Child& c) { c.childStatus = u"在校"_s; });
    for (Id id : records) app.leave.remove(id);
    return save.commit();
}

Result<void> deleteLeftChild(AppContext& app, Id childId) {
    if (!app.child.contains(childId)) return failure(u"要删除的宝宝已不存在。"_s);
    const std::vector<Id> records = recordsOfChild(app, childId);
    Transaction save(app.conn, app.child, app.leave, app.trans, app.chargeList, app.parents);
    for (Id id : records) app.leave.remove(id);
    removeChildRecords(app, childId, true);
    return save.commit();
}

}  // namespace tamsel
