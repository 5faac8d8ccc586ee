/*
 * Checks, stores and deletes fee items. Saving validates the entry first, then adds a new row or
 * changes the existing one in memory, and the commit ends both paths. Deleting works on a single
 * row without that transaction and puts the row back itself if the write fails. Whether an item is
 * in use is a separate question that the delete does not ask, so a caller who cares has to ask it
 * beforehand.
 */
#include "fees/rules/fee_schedule.h"

#include "core/transaction.h"

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkChargeItem(const ChargeItemInput& entry) {
    if (entry.name.trimmed().isEmpty())
        return Refusal{u"请输入收费项目名称！"_s, u"提示"_s, MessageIcon::Information, u"chargeName"_s};
    if (entry.levelId <= 0)
        return Refusal{u"请选择所属收费标准！"_s, u"提示"_s, MessageIcon::Information, u"chargeLevelId"_s};
    return std::nullopt;
}

MoveOutcome saveChargeItem(AppContext& app, Id editedId, const ChargeItemInput& entry, Id* savedId) {
    MoveOutcome out;
    if ((out.refused = checkChargeItem(entry))) return out;
    // Shared by adding and editing so both store the same fields. It leaves chargeId alone, which
    // the add path sets itself.
    const auto fill = [&entry](ChargeItem& item) {
        item.chargeLevelId = entry.levelId;
        item.chargeInvalid = entry.invalid;
        item.chargeName = entry.name;
        item.chargeUnit = entry.unit;
        item.chargeMoney = entry.price;
        item.chargeMemo = entry.memo;
    };
    Transaction save(app.conn, app.chargeItem);
    Id id = editedId;
    if (editedId == 0) {
        auto drawn = app.store.getNextId(u"chargeItem"_s);
        if (!drawn) {
            out.failed = drawn.error();
            return out;
        }
        id = *drawn;
        ChargeItem item;
        item.chargeId = id;
        fill(item);
        if (auto put = app.chargeItem.append(item); !put) {
            out.failed = put.error();
            return out;
        }
    } else {
        // This has to come before modify: a row deleted from the file since the editor opened is
        // then found missing below, instead of being changed from an outdated copy.
        if (auto read = app.chargeItem.refreshRow(editedId); !read) {
            out.failed = read.error();
            return out;
        }
        // Written over a row that is gone, the edit would be reported as saved and be lost.
        if (!app.chargeItem.modify(editedId, fill)) {
            out.refused = Refusal{u"数据可能已被删除！"_s, u"错误"_s, MessageIcon::Critical};
            return out;
        }
    }
    if (auto done = save.commit(); !done) {
        out.failed = done.error();
        return out;
    }
    // The id is handed out only after the commit, so a caller's variable stays untouched on a
    // refusal or failure.
    if (savedId) *savedId = id;
    out.done = true;
    return out;
}

Result<bool> chargeItemInUse(AppContext& app, Id chargeId) {
    // The question goes to the database rather than to the lines in memory. One matching row
    // settles it, hence the limit.
    auto used =
        app.conn.query(u"SELECT ListId FROM ChargeList WHERE ChargeId=? LIMIT 1"_s, {qint64(chargeId)});
    if (!used) return used.error();
    return !used->empty();
}

Result<void> deleteChargeItem(AppContext& app, Id chargeId) {
    // A remove that reports false ends here as success, with nothing written to the file.
    if (!app.chargeItem.remove(chargeId)) return {};
    if (auto written = app.chargeItem.writeBackRow(chargeId); !written) {
        // The row has already left memory at this point, so a failed write has to bring it back
        // before the error is returned.
        app.chargeItem.revertRow(chargeId);
        return written;
    }
    return {};
}

}  // namespace tamsel
