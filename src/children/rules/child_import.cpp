#include "children/rules/child_import.h"

#include "core/procedures.h"
#include "core/transaction.h"
#include "platform/gbk.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// How a class name is stored: trimmed, then cut to the width of ChildTypeName.
QString storedClassName(const QString& name) {
    return cutToGbk(name.trimmed(), 20).trimmed();
}

}  // namespace

Verdict checkImportColumns(const ImportTable& input) {
    if (!input.hasField(u"姓名"_s))
        return Refusal{u"EXCEL样式不对,Excel表中没有【"_s + u"姓名"_s + u"】列"_s, u"提示"_s,
                       MessageIcon::Information};
    return std::nullopt;
}

Result<int> importChildren(AppContext& app, const ImportTable& input, const QString& shortDateFormat) {
    if (const Verdict refused = checkImportColumns(input)) return failure(refused->message);
    const QDate today = app.clock->today().date();
    const auto text = [&input](qsizetype row, const QString& field) { return input.value(row, field); };
    const auto date = [&](qsizetype row, const QString& field) {
        if (!input.hasField(field)) return DateTime();
        const QDate d = excelDate(text(row, field), today, shortDateFormat);
        return DateTime::fromDate(d.isValid() ? d : today);
    };

    Transaction save(app.conn, app.child, app.childType);
    if (!save.started()) return failure(u"无法开始事务。"_s);
    const bool hasClass = input.hasField(u"班级"_s);
    QHash<QString, int> classes;
    if (hasClass) {
        for (const ChildType& c : app.childType) {
            const QString name = storedClassName(c.childTypeName);
            if (!classes.contains(name)) classes.insert(name, int(c.childTypeId));
        }
    }
    int added = 0;
    for (qsizetype r = 0; r < qsizetype(input.rows.size()); ++r) {
        const QString name = text(r, u"姓名"_s).trimmed();
        if (name.isEmpty()) continue;
        Child c = childByName(name);
        c.childSid = text(r, u"学号"_s);
        c.childKey = text(r, u"身份证"_s);
        c.childSex = text(r, u"性别"_s);
        c.childBirthday = date(r, u"出生日期"_s);
        c.childEthnic = text(r, u"民族"_s);
        c.childHometown = text(r, u"籍贯"_s);
        c.childJoinDate = date(r, u"报名日期"_s);
        c.childSion = text(r, u"入学形式"_s);
        c.childAdd = text(r, u"家庭住址"_s);
        c.childPresent = text(r, u"介绍人"_s);
        c.childAccountType = text(r, u"户口类型"_s);
        c.childAccount = text(r, u"户口所在地"_s);
        c.childCode = text(r, u"接送卡号"_s);
        c.childMemo = text(r, u"备注"_s);
        const QString className = hasClass ? storedClassName(text(r, u"班级"_s)) : QString();
        // An empty class cell gives no class rather than a class without a name.
        if (!className.isEmpty()) {
            auto found = classes.find(className);
            if (found == classes.end()) {
                auto id = app.store.getNextId(u"ChildType"_s);
                if (!id) return id.error();
                if (auto put = app.childType.append(ChildType{*id, 0, className}); !put) return put.error();
                found = classes.insert(className, *id);
            }
            c.childTypeId = found.value();
        }
        auto id = app.store.getNextId(u"child"_s);
        if (!id) return id.error();
        c.childId = *id;
        if (auto put = app.child.append(std::move(c)); !put) return put.error();
        ++added;
    }
    if (auto done = save.commit(); !done) return done.error();
    return added;
}

XlsSheet importTemplate() {
    XlsSheet sheet;
    sheet.name = u"Sheet1"_s;
    sheet.captions = {u"学号"_s,     u"姓名"_s,     u"性别"_s,       u"身份证"_s,   u"出生日期"_s,
                      u"民族"_s,     u"籍贯"_s,     u"班级"_s,       u"报名日期"_s, u"入学形式"_s,
                      u"家庭住址"_s, u"户口类型"_s, u"户口所在地"_s, u"当前状态"_s, u"介绍人"_s,
                      u"接送卡号"_s, u"备注"_s,     u"预缴款"_s};
    const auto row = [](const QString& sid, const QString& name, const QString& sex, const QString& key,
                        DateTime birthday, const QString& className, const QString& address) {
        return XlsRow{sid,       name,      sex,
                      key,       birthday,  u"汉族"_s,
                      QString(), className, DateTime::fromParts(2026, 9, 1),
                      u"日托"_s, address,   u"城镇户口"_s,
                      QString(), u"在校"_s, QString(),
                      QString(), QString(), Money()};
    };
    sheet.rows = {
        row(u"001"_s, u"王小明"_s, u"男"_s, u"110101202201010011"_s, DateTime::fromParts(2022, 1, 1),
            u"小一班"_s, u"幸福路1号"_s),
        row(u"002"_s, u"李思思"_s, u"女"_s, QString(), DateTime::fromParts(2022, 3, 15), u"小一班"_s,
            u"幸福路2号"_s),
        row(u"003"_s, u"张乐乐"_s, u"男"_s, QString(), DateTime::fromParts(2021, 6, 8), u"中一班"_s,
            u"和平街8号"_s),
        row(u"004"_s, u"陈果"_s, u"女"_s, QString(), DateTime::fromParts(2021, 11, 20), u"中一班"_s,
            u"和平街9号"_s),
    };
    return sheet;
}

}  // namespace tamsel
