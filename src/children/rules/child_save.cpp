#include "children/rules/child_save.h"

#include "children/rules/id_number.h"
#include "core/transaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkChildEntry(const Child& child, bool sidRequired) {
    const auto refuse = [](const QString& message, const QString& field) {
        return Refusal{message, u"提示"_s, MessageIcon::Information, field};
    };
    if (child.childName.trimmed().isEmpty()) return refuse(u"请输入宝宝姓名！"_s, u"ChildName"_s);
    if (sidRequired && child.childSid.trimmed().isEmpty()) return refuse(u"学号不得为空！"_s, u"ChildSid"_s);
    if (child.childTypeId <= 0) return refuse(u"请选择所在班级！"_s, u"ChildTypeId"_s);
    if (child.childChargeLevelId <= 0) return refuse(u"请选择所使用的收费标准！"_s, u"childChargeLevelId"_s);
    return checkIdNumber(child.childKey, QString());
}

Result<Id> saveChild(AppContext& app, bool adding, Id editedId, const ChildEntry& entry) {
    Id childId = editedId;
    if (!adding) {
        if (auto read = app.child.refreshRow(editedId); !read) return read.error();
        if (!app.child.contains(editedId)) return failure(u"要保存的宝宝已被删除。"_s);
    }
    Transaction save(app.conn, app.child, app.parents);
    if (!save.started()) return failure(u"无法开始事务。"_s);
    if (adding) {
        auto id = app.store.getNextId(u"child"_s);
        if (!id) return id.error();
        childId = *id;
        Child row = entry.child;
        row.childId = childId;
        row.prepayment = Money();
        row.childLeaveDate = DateTime();
        if (auto put = app.child.append(row); !put) return put.error();
    } else {
        app.child.modify(childId, [&entry](Child& c) {
            const Money prepayment = c.prepayment;
            const DateTime leaveDate = c.childLeaveDate;
            c = entry.child;
            c.prepayment = prepayment;
            c.childLeaveDate = leaveDate;
        });
        for (Id removed : entry.removedGuardians) {
            const Parents* p = app.parents.find(removed);
            if (p && p->childId == int(childId)) app.parents.remove(removed);
        }
    }
    for (const GuardianRow& g : entry.guardians) {
        if (g.name.trimmed().isEmpty()) continue;
        const auto fill = [&g, childId](Parents& p) {
            p.childId = int(childId);
            p.parentsName = g.name.trimmed();
            p.parentsSex = g.sex.trimmed();
            p.parentsRelation = g.relation.trimmed();
            p.parentsTel = g.phone.trimmed();
            p.parentsUnit = g.unit.trimmed();
            p.parentsPost = g.post.trimmed();
            p.parentsSms = g.sms;
        };
        const Parents* stored = adding ? nullptr : app.parents.find(g.id);
        if (stored && stored->childId == int(childId)) {
            app.parents.modify(g.id, fill);
            continue;
        }
        // A new child's guardians, and rows not stored for this child, take ids of their own.
        Id id = g.id;
        if (adding || id == 0 || app.parents.contains(id)) {
            auto drawn = app.store.getNextId(u"Parents"_s);
            if (!drawn) return drawn.error();
            id = *drawn;
        }
        Parents p;
        p.parentsId = id;
        fill(p);
        if (auto put = app.parents.append(p); !put) return put.error();
    }
    const QString photo = entry.photoBase64;
    if (auto done = save.commit([&app, childId, photo] { return app.child.storePhoto(childId, photo); });
        !done)
        return done.error();
    return childId;
}

}  // namespace tamsel
