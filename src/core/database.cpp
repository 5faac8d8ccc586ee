#include "core/database.h"

#include "core/settings_store.h"
#include "core/stored_initials.h"
#include "core/table.h"
#include "core/tables.h"

#include <QFile>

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

// What each receipt took from the child's balance, on a book written before receipts recorded it. The older
// release wrote a cash row for whatever was paid in cash, so the journal tells the rest: what the receipt
// received less its cash and its collections, as the save stored it (below 0 too, when a negative balance's
// debt was collected in cash or the arrears passed the sum), never more than it received. A receipt dated
// before the journal's first row was paid outside it and took nothing; nothing is taken where the balances
// were not kept. A recorded take stays. The column comes in the same transaction.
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
        return run(
            conn,
            u"WITH journal AS (SELECT min(substr(CashFlowDate, 1, 10)) AS since FROM CashFlow "
            u"WHERE CashFlowDate IS NOT NULL), "
            u"cash AS (SELECT CashFlowCode AS id, sum(CashFlowMoney) AS money FROM CashFlow "
            u"WHERE CashFlowType = 1 GROUP BY CashFlowCode), "
            u"paid AS (SELECT TransId AS id, sum(Price2) AS money FROM OweList GROUP BY TransId), "
            u"receipt AS (SELECT t.rowid AS row, coalesce(t.TransSum, 0) - coalesce(t.TransArrears, 0) AS "
            u"received, coalesce(c.money, 0) + coalesce(p.money, 0) AS paidOtherwise, "
            u"coalesce(substr(t.TransDate, 1, 10), '') >= coalesce(j.since, '9999') AS inJournal "
            u"FROM Trans t CROSS JOIN journal j LEFT JOIN cash c ON c.id = t.TransId "
            u"LEFT JOIN paid p ON p.id = t.TransId WHERE t.TransPrepaid IS NULL) "
            u"UPDATE Trans SET TransPrepaid = CASE WHEN r.inJournal THEN "
            u"min(r.received - r.paidOtherwise, max(r.received, 0)) ELSE 0 END "
            u"FROM receipt r WHERE r.row = Trans.rowid"_s);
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

    // The child of a leaving record, which a name alone does not tell when two share it. A book that has the
    // cash journal but not the leaving records is not repaired: it opens without them.
    auto leave = hasTable(conn, u"Leave");
    if (!leave) return leave.error();
    if (*leave && !probe(conn, u"SELECT LeaveChildId FROM Leave LIMIT 1"_s))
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
