/*
 * Decides whether income and expense items may be changed, and saves and deletes them. The writers
 * report through Outcome: refused carries a message for the user, failed an error from the store,
 * and done marks success. They do not ask itemEditable() or itemDeletable() themselves, so a
 * caller has to do that first.
 */
#include "finance/rules/expend_items.h"

#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

Refusal builtIn() {
    return Refusal{u"对不起，系统收支不能编辑及删除！"_s, u"警告"_s, MessageIcon::Critical, {}, 0};
}

}  // namespace

bool isBuiltInItem(const ExpendItem& item) {
    return item.itemMemo.trimmed().startsWith(u"【系统收支】"_s);
}

Outcome saveItem(AppContext& app, const ItemDraft& d, Id* savedId) {
    Outcome out;
    if (d.name.trimmed().isEmpty()) {
        out.refused =
            Refusal{u"请输入收支项目名称！"_s, u"提示"_s, MessageIcon::Information, u"ItemName"_s, 0};
        return out;
    }
    // Opened after the name check, so an empty name is refused before a transaction begins.
    Transaction save(app.conn, app.expendItem);
    Id id = d.itemId;
    if (id == 0) {
        auto next = app.store.getNextId(u"ExpendItem"_s);
        if (!next) {
            out.failed = next.error();
            return out;
        }
        id = *next;
        if (auto added = app.expendItem.append({id, d.type, d.name, d.memo}); !added) {
            out.failed = added.error();
            return out;
        }
    } else {
        // Rereads the row before changing it; if it has gone, modify() finds nothing and the save
        // is refused.
        if (auto read = app.expendItem.refreshRow(id); !read) {
            out.failed = read.error();
            return out;
        }
        const bool there = app.expendItem.modify(id, [&](ExpendItem& item) {
            item.itemType = d.type;
            item.itemName = d.name;
            item.itemMemo = d.memo;
        });
        if (!there) {
            out.refused = Refusal{u"数据可能已被删除！"_s, u"错误"_s, MessageIcon::Critical, {}, 0};
            return out;
        }
    }
    if (auto done = save.commit(); !done) {
        out.failed = done.error();
        return out;
    }
    // Set only after the commit, so the caller does not get the id of an item that was not saved.
    if (savedId) *savedId = id;
    out.done = true;
    return out;
}

Verdict itemEditable(const AppContext& app, Id itemId) {
    // An item that is not found is not refused here; only the mark in the memo is.
    const ExpendItem* item = app.expendItem.find(itemId);
    if (item && isBuiltInItem(*item)) return builtIn();
    return std::nullopt;
}

Verdict itemDeletable(const AppContext& app, Id itemId) {
    // Whatever may not be edited may not be deleted either, and that reason is given first.
    if (auto refused = itemEditable(app, itemId)) return refused;
    bool used = false;
    for (const ExpendList& r : app.expendList) used = used || r.listItemId == itemId;
    if (used)
        return Refusal{u"此收费项目已经被使用，不允许删除！"_s, u"提示"_s, MessageIcon::Critical, {}, 0};
    return std::nullopt;
}

Outcome deleteItem(AppContext& app, Id itemId) {
    Outcome out;
    app.expendItem.remove(itemId);
    if (auto done = app.expendItem.writeBackRow(itemId); !done) {
        // The shared list must not keep a deletion that a later save would write.
        app.expendItem.revertRow(itemId);
        out.failed = done.error();
        return out;
    }
    out.done = true;
    return out;
}

}  // namespace tamsel
