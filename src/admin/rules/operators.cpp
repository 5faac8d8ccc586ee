/*
 * Holds the rules for operators: logging in, checking and saving an edited operator, reading its
 * permissions and deleting it. Passwords are trimmed and hashed before they are stored, and typed
 * ones are trimmed before comparison, so both sides must keep the same trimming. Errors come back
 * as values, which the caller has to show.
 */
#include "admin/rules/operators.h"

#include "core/transaction.h"
#include "platform/secrets.h"

using namespace Qt::StringLiterals;

namespace tamsel {

// The name admin is settled before the table is searched, so " Admin " is the administrator with
// id 0 and an operator row of that name is never consulted. Other names are compared with case. A
// mismatch does not stop the search, so a later row of the same name can still match. An unknown
// name and a wrong password give the same refusal.
std::variant<LoggedIn, Refusal> checkLogin(const QString& adminStored, const Table<SysUser>& users,
                                           const QString& name, const QString& password) {
    const QString who = name.trimmed();
    const QString typed = password.trimmed();
    if (who.isEmpty()) return Refusal{u"请输入操作员！"_s, u"提示"_s, MessageIcon::Critical, u"name"_s};
    const Refusal wrong{u"密码错误！"_s, u"提示"_s, MessageIcon::Critical, u"password"_s};
    if (who.compare(u"admin"_s, Qt::CaseInsensitive) == 0) {
        if (!passwordMatches(adminStored, typed)) return wrong;
        return LoggedIn{0, u"admin(系统管理员)"_s};
    }
    for (const SysUser& user : users)
        if (user.userName.trimmed() == who && passwordMatches(user.userPwd, typed))
            return LoggedIn{user.userId, who};
    return wrong;
}

Verdict checkOperator(const OperatorEdit& edit) {
    if (edit.name.trimmed().isEmpty())
        return Refusal{u"请输入操作员名！"_s, u"错误"_s, MessageIcon::Critical, u"name"_s};
    // The two entries are compared only when the password is to be set, and without surrounding
    // spaces, as saveOperator also trims.
    if (edit.setPassword && edit.password.trimmed() != edit.confirmation.trimmed())
        return Refusal{u"两次密码不同，请重新设置密码！"_s, u"错误"_s, MessageIcon::Critical, u"password"_s};
    return std::nullopt;
}

Result<std::vector<int>> permittedModels(AppContext& app, Id userId) {
    if (auto filled = app.permit.fillWhere(u"UserId=?"_s, {qint64(userId)}); !filled) return filled.error();
    std::vector<int> models;
    // The loop does not filter by user itself; it relies on fillWhere having loaded the rows of
    // this operator.
    for (const Permit& p : app.permit) models.push_back(p.modelId);
    return models;
}

Result<Id> saveOperator(AppContext& app, const OperatorEdit& edit) {
    if (edit.userId != 0) {
        // The old permissions must be in memory before the span opens, because removeIf further
        // down works on the rows of app.permit. The operator row is read again as well, so that
        // one deleted meanwhile is reported instead of saved.
        if (auto filled = app.permit.fillWhere(u"UserId=?"_s, {qint64(edit.userId)}); !filled)
            return filled.error();
        if (auto row = app.sysUser.refreshRow(edit.userId); !row) return row.error();
        if (!app.sysUser.contains(edit.userId)) return failure(u"要保存的操作员已不存在。"_s);
    }
    Transaction save(app.conn, app.sysUser, app.permit);
    if (!save.started()) return failure(app.conn.lastError().text);
    Id id = edit.userId;
    const QString stored = hashPassword(edit.password.trimmed());
    // An empty hash is an error only when something was typed; a blank password is stored as an
    // empty string.
    if (!edit.password.trimmed().isEmpty() && stored.isEmpty()) return failure(u"密码无法加密保存。"_s);
    // A new operator gets its id before the permissions are written, since each permission row
    // refers to it.
    if (id == 0) {
        auto drawn = app.store.getNextId(u"SysUser"_s);
        if (!drawn) return drawn.error();
        id = *drawn;
        if (auto added = app.sysUser.append(SysUser{id, edit.name.trimmed(), edit.memo.trimmed(), stored});
            !added)
            return added.error();
    } else {
        app.sysUser.modify(id, [&](SysUser& u) {
            u.userName = edit.name.trimmed();
            u.userMemo = edit.memo.trimmed();
            // Without setPassword the stored hash stays as it was, and only name and memo change.
            if (edit.setPassword) u.userPwd = stored;
        });
        app.permit.removeIf([&](const Permit& p) { return p.userId == id; });
    }
    // The old permissions of an existing operator are gone by now, so the ticks are simply written
    // anew: modules 2 and 5 become two rows, each with its own drawn id.
    for (int model : edit.modelIds) {
        auto drawn = app.store.getNextId(u"Permit"_s);
        if (!drawn) return drawn.error();
        if (auto added = app.permit.append(Permit{*drawn, model, int(id)}); !added) return added.error();
    }
    if (auto done = save.commit(); !done) return done.error();
    return id;
}

Result<bool> operatorIsUsed(AppContext& app, Id userId) {
    auto found = app.conn.query(u"SELECT TransId FROM Trans WHERE UserId=? LIMIT 1"_s, {qint64(userId)});
    if (!found) return found.error();
    return !found->empty();
}

Result<void> deleteOperator(AppContext& app, Id userId) {
    Transaction save(app.conn, app.sysUser);
    if (!save.started()) return failure(app.conn.lastError().text);
    app.sysUser.remove(userId);
    // The permissions are deleted by a statement handed to commit, not through app.permit, which
    // may not hold this operator's rows at that moment.
    return save.commit([&]() -> Result<void> {
        auto gone = app.conn.execute(u"DELETE FROM Permit WHERE UserId=?"_s, {qint64(userId)});
        if (!gone) return gone.error();
        return {};
    });
}

Result<void> changeOwnPassword(AppContext& app, const QString& password) {
    const QString typed = password.trimmed();
    const QString stored = hashPassword(typed);
    if (!typed.isEmpty() && stored.isEmpty()) return failure(u"密码无法加密保存。"_s);
    if (app.isAdministrator()) return app.store.writeValue(u"admin"_s, stored);
    const Id id = app.userId;
    if (auto row = app.sysUser.refreshRow(id); !row) return row.error();
    if (!app.sysUser.modify(id, [&](SysUser& u) { u.userPwd = stored; }))
        return failure(u"当前操作员已不存在。"_s);
    if (auto written = app.sysUser.writeBackRow(id); !written) {
        // The hash was already changed in memory, so a failed write must be undone there or the
        // run would hold a password that was not stored.
        app.sysUser.revertRow(id);
        return written;
    }
    return {};
}

}  // namespace tamsel
