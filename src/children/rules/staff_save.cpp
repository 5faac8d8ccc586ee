#include "children/rules/staff_save.h"

#include "children/rules/id_number.h"
#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkStaffEntry(const Teacher& teacher) {
    const auto refuse = [](const QString& message, const QString& field) {
        return Refusal{message, u"提示"_s, MessageIcon::Information, field};
    };
    if (teacher.teacName.trimmed().isEmpty()) return refuse(u"请输入教职员工姓名！"_s, u"TeacName"_s);
    if (teacher.depaId <= 0) return refuse(u"请选择所在部门！"_s, u"DepaId"_s);
    return checkIdNumber(teacher.teacKey, QString());
}

Result<Id> saveStaff(AppContext& app, bool adding, Id editedId, const StaffEntry& entry) {
    Id teacId = editedId;
    if (!adding) {
        if (auto read = app.teacher.refreshRow(editedId); !read) return read.error();
        if (!app.teacher.contains(editedId)) return failure(u"要保存的教职员工已被删除。"_s);
    }
    Transaction save(app.conn, app.teacher);
    if (!save.started()) return failure(u"无法开始事务。"_s);
    if (adding) {
        auto id = app.store.getNextId(u"Teacher"_s);
        if (!id) return id.error();
        teacId = *id;
        Teacher row = entry.teacher;
        row.teacId = teacId;
        if (auto put = app.teacher.append(row); !put) return put.error();
    } else {
        app.teacher.modify(teacId, [&entry, teacId](Teacher& t) {
            t = entry.teacher;
            t.teacId = teacId;
        });
    }
    const QString photo = entry.photoBase64;
    if (auto done = save.commit([&app, teacId, photo] { return app.teacher.storePhoto(teacId, photo); });
        !done)
        return done.error();
    return teacId;
}

}  // namespace tamsel
