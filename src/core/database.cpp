#include "core/database.h"

#include "core/settings_store.h"
#include "core/stored_initials.h"
#include "core/table.h"
#include "core/tables.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace detail {

const char* sqlType(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Key:
            return "INTEGER PRIMARY KEY NOT NULL";
        case ColumnKind::TextKey:
            return "TEXT PRIMARY KEY NOT NULL COLLATE NOCASE";
        case ColumnKind::Integer:
        case ColumnKind::Currency:
        case ColumnKind::YesNo:
            return "INTEGER";
        case ColumnKind::Text:
        case ColumnKind::Memo:
        case ColumnKind::Stamp:
            return "TEXT";
    }
    return "TEXT";
}

}  // namespace detail

namespace {

template <class... Rows>
QStringList createStatements() {
    return {createTableSql<Rows>()...};
}

Result<void> run(Connection& conn, const QString& sql, const SqlParams& params = {}) {
    auto done = conn.execute(sql, params);
    if (!done) return done.error();
    return {};
}

bool probe(Connection& conn, const QString& sql) {
    return conn.query(sql).ok();
}

// Tables that every release's database holds; the upgrade adds nothing to a file without them.
constexpr const char16_t* kBaseTables[] = {
    u"Setting",    u"Child",   u"ChildType", u"Parents",     u"Teacher",    u"Department",
    u"Position",   u"Assess",  u"Sms",       u"ChargeLevel", u"ChargeItem", u"Trans",
    u"ChargeList", u"OweList", u"Handle",    u"SysUser",     u"Permit"};

// Reading one-off query cells: an integer, or nothing.
std::optional<qint64> integerCell(const Value& v) {
    if (const auto* n = std::get_if<qint64>(&v)) return *n;
    return std::nullopt;
}

QString textCell(const Value& v) {
    if (const auto* t = std::get_if<QString>(&v)) return *t;
    return {};
}

// What the fill works from, for one receipt of a child that has a receipt to fill.
struct OlderReceipt {
    qint64 id = 0;
    qint64 child = 0;
    QString day;  // yyyy-MM-dd; empty when the receipt has no date
    qint64 sum = 0, arrears = 0, cash = 0, collected = 0;
    std::optional<qint64> recorded;
};

// The take of a receipt that did not record it, in ten-thousandths. What its received amount leaves after its
// cash and its collections, as the receipt save would have stored it, below 0 too (a negative balance's debt
// collected in cash, arrears above the sum), but never more than it received nor more than the child had
// left: the deposits booked to it up to that day less what its earlier receipts took. Nothing on a receipt
// of no sum or dated before the cash journal's first row.
qint64 inferredTake(const OlderReceipt& r, const QString& journalFrom, qint64 available) {
    if (r.sum <= 0 || journalFrom.isEmpty() || r.day < journalFrom) return 0;
    const qint64 received = r.sum - r.arrears;
    const qint64 left = received - r.cash - r.collected;
    return std::min({left, std::max<qint64>(received, 0), std::max<qint64>(available, 0)});
}

// What each receipt took from the child's balance, on a book written before receipts recorded it, by
// inferredTake; receipts that recorded what they took keep it, and count among the earlier takes. A deposit
// is found by the child's name in its memo, as the book check finds it; one under a name that two children
// bear counts for neither. Nothing is inferred from before the balances were kept. The column comes in the
// same transaction.
Result<void> fillTransPrepaid(Connection& conn, bool balancesKept) {
    const bool column = probe(conn, u"SELECT TransPrepaid FROM Trans LIMIT 1"_s);
    if (column) {
        auto empty = conn.query(u"SELECT 1 FROM Trans WHERE TransPrepaid IS NULL LIMIT 1"_s);
        if (!empty) return empty.error();
        if (empty->empty()) return {};
    }
    if (!conn.beginTrans()) return conn.lastError();
    auto filled = [&]() -> Result<void> {
        if (!column)
            if (auto r = run(conn, u"ALTER TABLE Trans ADD COLUMN TransPrepaid INTEGER"_s); !r) return r;
        if (!balancesKept)
            return run(conn, u"UPDATE Trans SET TransPrepaid = 0 WHERE TransPrepaid IS NULL"_s);

        auto first = conn.query(
            u"SELECT min(substr(CashFlowDate, 1, 10)) FROM CashFlow WHERE CashFlowDate IS NOT NULL"_s);
        if (!first) return first.error();
        const QString journalFrom = first->empty() ? QString() : textCell(first->rows[0][0]);

        // The receipts of every child that has one to fill, each child's in date order.
        auto rows = conn.query(
            u"WITH cash AS (SELECT CashFlowCode AS id, sum(CashFlowMoney) AS money FROM CashFlow "
            u"WHERE CashFlowType = 1 GROUP BY CashFlowCode), "
            u"paid AS (SELECT TransId AS id, sum(Price2) AS money FROM OweList GROUP BY TransId) "
            u"SELECT t.TransId, coalesce(t.ChildId, 0), coalesce(substr(t.TransDate, 1, 10), ''), "
            u"coalesce(t.TransSum, 0), coalesce(t.TransArrears, 0), t.TransPrepaid, coalesce(c.money, 0), "
            u"coalesce(p.money, 0) FROM Trans t LEFT JOIN cash c ON c.id = t.TransId "
            u"LEFT JOIN paid p ON p.id = t.TransId WHERE coalesce(t.ChildId, 0) IN "
            u"(SELECT coalesce(ChildId, 0) FROM Trans WHERE TransPrepaid IS NULL) "
            u"ORDER BY 2, 3, 1"_s);
        if (!rows) return rows.error();
        // Deposits by child and day, of names that one child alone bears.
        auto deposits = conn.query(
            u"WITH single AS (SELECT min(ChildId) AS id, ChildName AS name FROM Child "
            u"WHERE ChildName IS NOT NULL GROUP BY ChildName HAVING count(*) = 1) "
            u"SELECT s.id, substr(f.CashFlowDate, 1, 10) AS day, coalesce(sum(f.CashFlowMoney), 0) "
            u"FROM CashFlow f JOIN single s ON s.name = substr(f.CashFlowMemo, 7) "
            u"WHERE f.CashFlowType = 3 AND substr(f.CashFlowMemo, 1, 6) = ? AND f.CashFlowDate IS NOT NULL "
            u"GROUP BY s.id, day ORDER BY s.id, day"_s,
            {u"预缴款收入—"_s});
        if (!deposits) return deposits.error();
        std::map<qint64, std::vector<std::pair<QString, qint64>>> byChild;
        for (const auto& d : deposits->rows)
            byChild[integerCell(d[0]).value_or(0)].emplace_back(textCell(d[1]),
                                                                integerCell(d[2]).value_or(0));

        std::vector<std::pair<qint64, qint64>> takes;  // receipt, take
        qint64 child = -1, deposited = 0, taken = 0;
        size_t next = 0;
        const std::vector<std::pair<QString, qint64>>* booked = nullptr;
        static const std::vector<std::pair<QString, qint64>> none;
        for (const auto& row : rows->rows) {
            OlderReceipt r;
            r.id = integerCell(row[0]).value_or(0);
            r.child = integerCell(row[1]).value_or(0);
            r.day = textCell(row[2]);
            r.sum = integerCell(row[3]).value_or(0);
            r.arrears = integerCell(row[4]).value_or(0);
            r.recorded = integerCell(row[5]);
            r.cash = integerCell(row[6]).value_or(0);
            r.collected = integerCell(row[7]).value_or(0);
            if (r.child != child) {
                child = r.child;
                deposited = taken = 0;
                next = 0;
                const auto found = byChild.find(child);
                booked = found == byChild.end() ? &none : &found->second;
            }
            // Deposits of the receipt's day come first.
            while (next < booked->size() && !r.day.isEmpty() && (*booked)[next].first <= r.day)
                deposited += (*booked)[next++].second;
            const qint64 take = r.recorded ? *r.recorded : inferredTake(r, journalFrom, deposited - taken);
            if (!r.recorded) takes.emplace_back(r.id, take);
            taken += take;
        }

        constexpr size_t kChunk = 400;
        for (size_t from = 0; from < takes.size(); from += kChunk) {
            const size_t to = std::min(takes.size(), from + kChunk);
            QString values;
            SqlParams params;
            for (size_t i = from; i < to; ++i) {
                values += i == from ? u"(?, ?)"_s : u", (?, ?)"_s;
                params.emplace_back(takes[i].first);
                params.emplace_back(takes[i].second);
            }
            if (auto r =
                    run(conn,
                        u"WITH v(id, take) AS (VALUES "_s + values +
                            u") UPDATE Trans SET TransPrepaid = v.take FROM v WHERE v.id = Trans.TransId"_s,
                        params);
                !r)
                return r;
        }
        return {};
    }();
    if (!filled) {
        conn.rollbackTrans();
        return filled;
    }
    return conn.commitTrans();
}

}  // namespace

namespace {
Result<void> layOut(const QString& path);

// A receipt's lines, collections and cash rows are looked up by its id; without these, editing a receipt
// reads every line of ten years.
const QStringList& receiptIndexes() {
    static const QStringList statements = {
        u"CREATE INDEX IF NOT EXISTS ChargeList_TransId ON ChargeList (TransId)"_s,
        u"CREATE INDEX IF NOT EXISTS OweList_TransId ON OweList (TransId)"_s,
        u"CREATE INDEX IF NOT EXISTS CashFlow_Code ON CashFlow (CashFlowCode)"_s};
    return statements;
}

// The index that such a statement makes.
QString indexName(const QString& statement) {
    return statement.section(u' ', 5, 5);
}

// A statement as SQLite keeps it in the schema: without "IF NOT EXISTS", blanks made single.
QString keptForm(const QString& statement) {
    return QString(statement).replace(u" IF NOT EXISTS"_s, QString(), Qt::CaseInsensitive).simplified();
}
}  // namespace

bool madeByTheProgram(const QString& type, const QString& name, const QString& sql) {
    if (type == u"table"_s) return !sql.simplified().startsWith(u"CREATE VIRTUAL"_s, Qt::CaseInsensitive);
    if (type != u"index"_s) return false;
    if (sql.isEmpty()) return name.startsWith(u"sqlite_autoindex_"_s);
    const QString kept = sql.simplified();
    return std::any_of(receiptIndexes().begin(), receiptIndexes().end(), [&](const QString& own) {
        return kept.compare(keptForm(own), Qt::CaseInsensitive) == 0;
    });
}

Result<void> createDatabase(const QString& path) {
    if (QFile::exists(path)) return failure(u"数据库文件已存在，不能覆盖："_s + path);
    auto made = layOut(path);
    if (!made) QFile::remove(path);
    return made;
}

namespace {

Result<void> layOut(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return failure(text);
    }
    QByteArray script = "BEGIN;";
    const QStringList tables =
        createStatements<Setting, Child, ChildType, Parents, Leave, Department, Position, Teacher, Assess,
                         Sms, ChargeLevel, ChargeItem, Trans, ChargeList, OweList, PayMode, Handle,
                         ExpendItem, ExpendList, CashFlow, SysUser, Permit>();
    for (const QString& sql : tables + receiptIndexes()) script += sql.toUtf8() + ';';
    script += "COMMIT;";
    char* message = nullptr;
    const int rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &message);
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return failure(text);

    Connection conn;
    if (auto opened = conn.open(path); !opened) return opened;
    conn.beginTrans();
    struct Starter {
        QString sql;
        SqlParams params;
    };
    const std::vector<Starter> rows = {
        {u"INSERT INTO ChildType (ChildTypeId, ChildTypeParentId, ChildTypeName) VALUES (1, 0, ?)"_s,
         {u"小班"_s}},
        {u"INSERT INTO ChargeLevel (chargeLevelId, chargeLevelName, chargeLevelMemo) VALUES (1, ?, '')"_s,
         {u"普通"_s}},
        {u"INSERT INTO ChargeItem (chargeId, chargeLevelId, chargeName, chargePy, chargeUnit, chargeMoney, "
         u"chargeMemo, "
         u"chargeInvalid) VALUES (1, 1, ?, '', ?, 12000000, '', ?)"_s,
         {u"保教费"_s, u"月"_s, u"否"_s}},
        {u"INSERT INTO ChargeItem (chargeId, chargeLevelId, chargeName, chargePy, chargeUnit, chargeMoney, "
         u"chargeMemo, "
         u"chargeInvalid) VALUES (2, 1, ?, '', ?, 155000, '', ?)"_s,
         {u"伙食费"_s, u"天"_s, u"否"_s}},
        {u"INSERT INTO ChargeItem (chargeId, chargeLevelId, chargeName, chargePy, chargeUnit, chargeMoney, "
         u"chargeMemo, "
         u"chargeInvalid) VALUES (3, 1, ?, '', ?, 2000000, '', ?)"_s,
         {u"校车费"_s, u"月"_s, u"否"_s}},
        {u"INSERT INTO PayMode (ID, PayModeName) VALUES (1, ?)"_s, {u"现金"_s}},
        {u"INSERT INTO ExpendItem (ItemId, ItemType, ItemName, ItemMemo) VALUES (1, ?, ?, '')"_s,
         {u"收入"_s, u"其它收入"_s}},
        {u"INSERT INTO ExpendItem (ItemId, ItemType, ItemName, ItemMemo) VALUES (2, ?, ?, '')"_s,
         {u"支出"_s, u"办公用品"_s}},
        {u"INSERT INTO ExpendItem (ItemId, ItemType, ItemName, ItemMemo) VALUES (3, ?, ?, '')"_s,
         {u"支出"_s, u"水电费"_s}},
        {u"INSERT INTO ExpendItem (ItemId, ItemType, ItemName, ItemMemo) VALUES (4, ?, ?, '')"_s,
         {u"支出"_s, u"教职工工资"_s}},
    };
    for (const Starter& s : rows)
        if (auto r = run(conn, s.sql, s.params); !r) return r;

    SettingsStore store(conn);
    const std::pair<const char16_t*, int> counters[] = {
        {u"ChildType", 1}, {u"ChargeLevel", 1}, {u"chargeItem", 3}, {u"PayMode", 1}, {u"ExpendItem", 4}};
    for (const auto& [counter, value] : counters)
        if (auto r = store.writeValue(QString::fromUtf16(counter), QString::number(value)); !r) return r;
    if (auto r = markInitialsCurrent(store); !r) return r;
    if (auto r = conn.commitTrans(); !r) return r;
    return addAccountTables(conn);
}

Result<bool> hasTable(Connection& conn, const char16_t* name) {
    auto found = conn.query(u"SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"_s,
                            {QString::fromUtf16(name)});
    if (!found) return found.error();
    return !found->empty();
}

}  // namespace

Result<void> addAccountTables(Connection& conn) {
    struct Starter {
        const char16_t* id;
        const char16_t* key;
        const char16_t* name;
        const char16_t* kind;
    };
    // The top-level types are the overview's three groups.
    static constexpr Starter kTypes[] = {{u"1", u"0001", u"园务管理", nullptr},
                                         {u"2", u"0002", u"财务管理", nullptr},
                                         {u"3", u"0003", u"系统维护", nullptr},
                                         {u"4", u"00020001", u"现金", nullptr},
                                         {u"5", u"00020002", u"银行存款", nullptr}};
    static constexpr Starter kItems[] = {
        {u"#1", u"0001", u"收入项目", u"收入"},    {u"1", u"00010001", u"存入", u"收入"},
        {u"2", u"00010002", u"其它收入", u"收入"}, {u"#2", u"0002", u"支出项目", u"支出"},
        {u"3", u"00020001", u"取出", u"支出"},     {u"4", u"00020002", u"日常支出", u"支出"}};

    conn.beginTrans();
    auto made = [&]() -> Result<void> {
        auto add = [&](const char16_t* name, const QString& create) -> Result<bool> {
            auto there = hasTable(conn, name);
            if (!there) return there.error();
            if (*there) return false;
            if (auto r = run(conn, create); !r) return r.error();
            return true;
        };
        for (const auto& [name, create] : {std::pair{u"Account", createTableSql<Account>()},
                                           std::pair{u"Capital", createTableSql<Capital>()}})
            if (auto r = add(name, create); !r) return r.error();
        auto types = add(u"AccountType", createTableSql<AccountType>());
        if (!types) return types.error();
        if (*types)
            for (const Starter& t : kTypes)
                if (auto r = run(
                        conn,
                        u"INSERT INTO AccountType (AccountTypeId, AccountTypeKey, AccountTypeName) "
                        u"VALUES (?, ?, ?)"_s,
                        {QString::fromUtf16(t.id), QString::fromUtf16(t.key), QString::fromUtf16(t.name)});
                    !r)
                    return r;
        auto items = add(u"CapitalType", createTableSql<CapitalType>());
        if (!items) return items.error();
        if (*items)
            for (const Starter& t : kItems)
                if (auto r = run(conn,
                                 u"INSERT INTO CapitalType (CapitalTypeId, CapitalTypeKey, CapitalTypeName, "
                                 u"CapitalTypeType) VALUES (?, ?, ?, ?)"_s,
                                 {QString::fromUtf16(t.id), QString::fromUtf16(t.key),
                                  QString::fromUtf16(t.name), QString::fromUtf16(t.kind)});
                    !r)
                    return r;
        return {};
    }();
    if (!made) {
        conn.rollbackTrans();
        return made;
    }
    return conn.commitTrans();
}

Result<void> updateData(Connection& conn) {
    // Nothing is written to a file that is not one of ours.
    for (const char16_t* name : kBaseTables) {
        auto found = conn.query(u"SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"_s,
                                {QString::fromUtf16(name)});
        if (!found) return found.error();
        if (found->empty()) return failure(u"数据库中缺少数据表 "_s + QString::fromUtf16(name) + u"。"_s);
    }
    if (auto journal = conn.useRollbackJournal(); !journal) return journal;

    // Receipts from before the balances and the cash journal were kept took nothing from a balance.
    const bool balancesKept = probe(conn, u"SELECT Prepayment FROM Child LIMIT 1"_s) &&
                              probe(conn, u"SELECT * FROM CashFlow LIMIT 1"_s);

    SettingsStore store(conn);
    // Ways of payment, with the income and expense tables.
    conn.beginTrans();
    if (!probe(conn, u"SELECT * FROM PayMode LIMIT 1"_s)) {
        for (const QString& sql : createStatements<ExpendItem, ExpendList, PayMode>()) {
            if (auto r = run(conn, sql); !r) {
                conn.rollbackTrans();
                return r;
            }
        }
        Result<void> r = run(conn, u"INSERT INTO PayMode (ID, PayModeName) VALUES (1, ?)"_s, {u"现金"_s});
        if (r) r = store.writeValue(u"PayMode"_s, u"1"_s);
        if (!r) {
            conn.rollbackTrans();
            return r;
        }
    }
    if (auto r = conn.commitTrans(); !r) return r;

    // Prepaid balance of children.
    if (!probe(conn, u"SELECT Prepayment FROM Child LIMIT 1"_s))
        if (auto r = run(conn, u"ALTER TABLE Child ADD COLUMN Prepayment INTEGER"_s); !r) return r;

    // Cash journal and leaving records.
    conn.beginTrans();
    if (!probe(conn, u"SELECT * FROM CashFlow LIMIT 1"_s)) {
        for (const QString& sql : createStatements<CashFlow, Leave>()) {
            if (auto r = run(conn, sql); !r) {
                conn.rollbackTrans();
                return r;
            }
        }
    }
    if (auto r = conn.commitTrans(); !r) return r;

    if (auto r = fillTransPrepaid(conn, balancesKept); !r) return r;

    // The child of a leaving record, which a name alone does not tell when two share it.
    if (!probe(conn, u"SELECT LeaveChildId FROM Leave LIMIT 1"_s))
        if (auto r = run(conn, u"ALTER TABLE Leave ADD COLUMN LeaveChildId INTEGER"_s); !r) return r;

    // Only those missing: a statement that may write waits for the check of the book's pages.
    for (const QString& sql : receiptIndexes()) {
        auto found =
            conn.query(u"SELECT 1 FROM sqlite_master WHERE type='index' AND name=?"_s, {indexName(sql)});
        if (!found) return found.error();
        if (found->empty())
            if (auto r = run(conn, sql); !r) return r;
    }
    return {};
}

}  // namespace tamsel
