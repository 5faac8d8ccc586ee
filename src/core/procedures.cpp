/*
 * Brings an opened book into use and answers small questions for the screens: which charging form
 * to open, how a child known by name starts out, and whether an operator may enter a module.
 * Opening runs the upgrade, then the initials, then the fills, because the later steps read what
 * the earlier ones may have changed.
 */
#include "core/procedures.h"

#include "core/book_check.h"
#include "core/database.h"
#include "core/stored_initials.h"
#include "platform/chinese_text.h"

using namespace Qt::StringLiterals;

namespace tamsel {

bool openData(AppContext& app, BookCheck* check) {
    // Without a check this is false, so a failed upgrade or renewal then stops the opening.
    const auto damaged = [&] { return check && tellDamage(app, *check); };
    // A damaged book opens without its upgrade, which its message stands for.
    if (auto upgraded = updateData(app.conn); !upgraded && !damaged()) {
        dataErr(app, upgraded.error());
        return false;
    }
    if (auto renewed = renewStoredInitials(app.conn); !renewed && !damaged()) {
        dataErr(app, renewed.error());
        return false;
    }
    for (TableBase* table : app.tables()) {
        if (auto filled = table->fill(); !filled) {
            // Called for its message alone, so that damage is told before the table's own error.
            damaged();
            table->markUnreadable(filled.error());
            dataErr(app, filled.error());
        }
    }
    // Told before the office works on it; the check has mostly run beside the fills.
    damaged();
    return true;
}

bool tellDamage(AppContext& app, BookCheck& check) {
    // Nothing left to tell means either no damage or damage already told; the return value keeps
    // the two apart.
    if (!check.takeUntold()) return check.damage().has_value();
    if (app.messages) app.messages->error(u"数据文件损坏"_s, BookCheck::message(*check.damage()));
    return true;
}

QString chargeFormName(const QString& setting) {
    if (setting == u"日常收费一"_s) return u"charge"_s;
    if (setting == u"新生入园"_s) return u"chargenew"_s;
    return u"charge2"_s;
}

void chargeMode(AppContext& app) {
    if (app.screens) app.screens->open(chargeFormName(app.settings.chargeMode));
}

Child childByName(const QString& name) {
    Child c;
    c.childName = name.trimmed();
    c.childPinYin = topy(c.childName);
    c.childStatus = u"在校"_s;
    return c;
}

Gate permissionGate(AppContext& app, const QString& module, Error* error) {
    if (module.isEmpty()) return Gate::Open;
    const ModelRow* row = app.local.findModel(module);
    if (!row) return Gate::Open;
    if (app.userId == 0) return Gate::Open;
    // A grant is the mere presence of a row; a failed query gives Failed, not Refused, so the
    // caller can tell an error from a missing grant.
    auto found = app.conn.query(u"SELECT PermitId FROM Permit WHERE UserId=? AND ModelId=? LIMIT 1"_s,
                                {qint64(app.userId), qint64(row->modelId)});
    if (!found) {
        if (error) *error = found.error();
        return Gate::Failed;
    }
    return found->empty() ? Gate::Refused : Gate::Open;
}

}  // namespace tamsel
