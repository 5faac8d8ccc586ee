/*
 * Audits a finished book by running SQL that counts the rows breaking a rule, where a count of 0
 * means the rule holds. checkBook is the entry point: it walks the tables of rules from receipts
 * to references, then compares the stored id counters with the largest ids in their tables. A
 * broken rule adds one line to the returned list and the walk goes on, while a query that fails
 * ends it with that query's error. The balance rules run behind the shared prefix kMoves, which
 * replays each child's money in order. The statements are SELECTs, so the book stays as it was.
 */
#include "book_generator.h"

#include "core/settings_store.h"
#include "platform/value.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// A rule is data: checkBook runs sql and reads the first column of the first row as the count. A
// new check goes into the table whose way of being called it fits; only kBalanceRules gets a
// prefix and a parameter.
struct Rule {
    // Plain Latin-1 text that opens the message, so a caller can tell the rules apart by it.
    const char* key;
    const char16_t* what;
    // Must yield an integer: number() reads anything else, NULL included, as 0, which would pass
    // as a rule kept.
    const char16_t* sql;  // gives the number of rows that break the rule
};

// Receipts and lines.
constexpr Rule kReceiptRules[] = {
    {"line-total", u"明细金额不等于数量×单价",
     u"SELECT count(*) FROM ChargeList WHERE ListTotal != CASE WHEN ListCount * ListPrice >= 0 "
     u"THEN (ListCount * ListPrice + 5000) / 10000 ELSE -((5000 - ListCount * ListPrice) / 10000) END"},
    {"receipt-sum", u"收费单总金额不等于其明细之和（或没有明细）",
     u"SELECT count(*) FROM Trans t LEFT JOIN (SELECT TransId, sum(ListTotal) AS total FROM ChargeList "
     u"GROUP BY TransId) l ON l.TransId = t.TransId WHERE l.total IS NULL OR l.total != t.TransSum"},
    {"line-orphan", u"明细不属于任何收费单或收费项目",
     u"SELECT count(*) FROM ChargeList l WHERE NOT EXISTS (SELECT 1 FROM Trans t WHERE t.TransId = "
     u"l.TransId) "
     u"OR NOT EXISTS (SELECT 1 FROM ChargeItem i WHERE i.chargeId = l.ChargeId)"},
    {"arrears-range", u"欠款为负或超过收费单总金额",
     u"SELECT count(*) FROM Trans WHERE TransArrears < 0 OR TransArrears > TransSum"},
    {"receipt-child", u"收费单的宝宝不存在",
     u"SELECT count(*) FROM Trans t WHERE NOT EXISTS (SELECT 1 FROM Child c WHERE c.ChildId = t.ChildId)"},
    {"receipt-code", u"单号不是 SF+收费日期+当天序号，或序号超过当天的计数器",
     u"SELECT count(*) FROM Trans WHERE length(TransCode) != 13 OR substr(TransCode, 1, 2) != 'SF' "
     u"OR substr(TransCode, 3, 8) != replace(substr(TransDate, 1, 10), '-', '') "
     u"OR substr(TransCode, 11, 3) GLOB '*[^0-9]*' OR substr(TransCode, 11, 3) = '000' "
     u"OR CAST(substr(TransCode, 11, 3) AS INTEGER) > coalesce((SELECT CAST(SettingValue AS INTEGER) "
     u"FROM Setting WHERE SettingId = 'SF' || substr(TransCode, 3, 8)), 0)"},
    {"receipt-code-unique", u"单号重复", u"SELECT count(*) - count(DISTINCT TransCode) FROM Trans"},
};

// The cash journal against the documents it records.
constexpr Rule kCashRules[] = {
    {"cash-type", u"现金流类型不在 1 到 4 之间",
     u"SELECT count(*) FROM CashFlow WHERE CashFlowType NOT IN (1, 2, 3, 4)"},
    {"cash-receipt", u"收费现金流与其收费单的日期、经手人、收款方式或说明不符，或金额为 0",
     u"SELECT count(*) FROM CashFlow f LEFT JOIN Trans t ON t.TransId = f.CashFlowCode "
     u"LEFT JOIN Child c ON c.ChildId = t.ChildId WHERE f.CashFlowType = 1 AND (t.TransId IS NULL "
     u"OR f.CashFlowMoney = 0 OR f.CashFlowDate != t.TransDate OR f.CashFlowHandle != t.TransHandle "
     u"OR substr(f.CashFlowMode, 1, length(t.TransMode)) != t.TransMode "
     u"OR f.CashFlowMemo != CASE WHEN f.CashFlowMoney > 0 THEN '收费收入—' ELSE '退还收费—' END || "
     u"c.ChildName)"},
    {"cash-receipt-once", u"一张收费单有多条收费现金流",
     u"SELECT count(*) FROM (SELECT CashFlowCode FROM CashFlow WHERE CashFlowType = 1 GROUP BY CashFlowCode "
     u"HAVING count(*) > 1)"},
    {"cash-expend", u"收支记录没有恰好一条相符的现金流，或金额符号与收支类型不符",
     u"SELECT count(*) FROM ExpendList e LEFT JOIN ExpendItem i ON i.ItemId = e.ListItemId "
     u"LEFT JOIN (SELECT CashFlowCode AS code, count(*) AS n, min(CashFlowMoney) AS money, "
     u"min(CashFlowDate) AS day, min(CashFlowHandle) AS handle, min(CashFlowMode) AS mode, "
     u"min(CashFlowMemo) AS memo FROM CashFlow WHERE CashFlowType = 2 GROUP BY CashFlowCode) f "
     u"ON f.code = e.ListId WHERE i.ItemId IS NULL OR e.ListMoney = 0 "
     u"OR (i.ItemType = '收入') != (e.ListMoney > 0) OR f.n IS NOT 1 OR f.money != e.ListMoney "
     u"OR f.day != e.ListDate OR f.handle != trim(e.ListHandle) "
     u"OR f.mode != substr(trim(e.ListMode), 1, length(f.mode)) "
     u"OR f.memo != CASE WHEN e.ListMoney > 0 THEN '其它收入—' ELSE '费用支出—' END || i.ItemName"},
    {"cash-expend-orphan", u"收支现金流没有对应的收支记录",
     u"SELECT count(*) FROM CashFlow f WHERE f.CashFlowType = 2 "
     u"AND NOT EXISTS (SELECT 1 FROM ExpendList e WHERE e.ListId = f.CashFlowCode)"},
    {"child-names-unique", u"宝宝重名：预缴款和欠费收款只在说明中写出宝宝的姓名",
     u"SELECT count(*) - count(DISTINCT ChildName) FROM Child"},
    {"deposit-child", u"预缴款现金流不指向任何宝宝",
     u"SELECT count(*) FROM CashFlow f WHERE f.CashFlowType = 3 AND (f.CashFlowCode != 0 "
     u"OR substr(f.CashFlowMemo, 1, 6) != '预缴款收入—' "
     u"OR NOT EXISTS (SELECT 1 FROM Child c WHERE c.ChildName = substr(f.CashFlowMemo, 7)))"},
    {"collection-orphan", u"欠费收款记录不属于任何收费单",
     u"SELECT count(*) FROM OweList o WHERE NOT EXISTS (SELECT 1 FROM Trans t WHERE t.TransId = o.TransId)"},
    {"collection-chain", u"欠费收款不是接着上一次的余额、没有降低欠款，或最后的余额不等于收费单的欠款",
     u"SELECT count(*) FROM (SELECT o.*, lag(o.Price3) OVER (PARTITION BY o.TransId ORDER BY o.OweListId) "
     u"AS previous, row_number() OVER (PARTITION BY o.TransId ORDER BY o.OweListId DESC) AS fromLast "
     u"FROM OweList o) x JOIN Trans t ON t.TransId = x.TransId WHERE x.Price3 != x.Price1 - x.Price2 "
     u"OR x.Price2 <= 0 OR x.Price3 < 0 OR x.Price1 > t.TransSum "
     u"OR (x.previous IS NOT NULL AND x.Price1 != x.previous) OR (x.fromLast = 1 AND x.Price3 != "
     u"t.TransArrears)"},
    {"collection-cash", u"欠费收款与其现金流（时间、金额、说明）不一一对应",
     u"WITH o AS (SELECT x.OweDate, x.Price2, '欠款收款--' || c.ChildName FROM OweList x "
     u"JOIN Trans t ON t.TransId = x.TransId JOIN Child c ON c.ChildId = t.ChildId), "
     u"f AS (SELECT CashFlowTime, CashFlowMoney, CashFlowMemo FROM CashFlow "
     u"WHERE CashFlowType = 4 AND CashFlowCode = 0) "
     u"SELECT (SELECT count(*) FROM (SELECT * FROM o EXCEPT SELECT * FROM f)) "
     u"+ (SELECT count(*) FROM (SELECT * FROM f EXCEPT SELECT * FROM o)) "
     u"+ abs((SELECT count(*) FROM o) - (SELECT count(*) FROM CashFlow WHERE CashFlowType = 4))"},
};

// The two equations of the books: every receipt's received amount is its cash, what it took from the
// balance and its collections; every balance is the child's deposits, found by the name in their memo, less
// what the child's receipts took. A receipt dated before the cash journal's first row was paid outside it
// and took nothing from a balance (the upgrade's fill); its cash is not asked for. A take below 0 is money
// given to the balance: a negative balance's debt collected in cash, or arrears above the sum.
constexpr Rule kEquationRules[] = {
    {"prepaid-range", u"收费单从预缴款中扣除的部分超过实收",
     u"SELECT count(*) FROM Trans WHERE coalesce(TransPrepaid, 0) > max(TransSum - TransArrears, 0)"},
    {"receipt-equation", u"收费单的实收不等于其现金、从预缴款中扣除的部分与欠费收款之和",
     u"SELECT count(*) FROM Trans t LEFT JOIN (SELECT CashFlowCode AS id, sum(CashFlowMoney) AS money "
     u"FROM CashFlow WHERE CashFlowType = 1 GROUP BY CashFlowCode) f ON f.id = t.TransId "
     u"LEFT JOIN (SELECT TransId AS id, sum(Price2) AS money FROM OweList GROUP BY TransId) o "
     u"ON o.id = t.TransId WHERE t.TransSum - t.TransArrears != coalesce(f.money, 0) + "
     u"coalesce(t.TransPrepaid, 0) + coalesce(o.money, 0) AND coalesce(substr(t.TransDate, 1, 10), '') >= "
     u"coalesce((SELECT min(substr(CashFlowDate, 1, 10)) FROM CashFlow WHERE CashFlowDate IS NOT NULL), "
     u"'9999')"},
    {"balance-equation", u"宝宝的预缴款余额不等于其预缴款减去收费单从中扣除的部分",
     u"SELECT count(*) FROM Child c LEFT JOIN (SELECT substr(CashFlowMemo, 7) AS name, "
     u"sum(CashFlowMoney) AS money FROM CashFlow WHERE CashFlowType = 3 "
     u"AND substr(CashFlowMemo, 1, 6) = '预缴款收入—' GROUP BY substr(CashFlowMemo, 7)) d "
     u"ON d.name = c.ChildName LEFT JOIN (SELECT ChildId AS id, sum(coalesce(TransPrepaid, 0)) AS took "
     u"FROM Trans GROUP BY ChildId) t ON t.id = c.ChildId "
     u"WHERE coalesce(c.Prepayment, 0) != coalesce(d.money, 0) - coalesce(t.took, 0)"},
};

// A child's money in the order it moved: deposits raise the balance; a receipt draws on it before cash is
// taken. The balance before each move is the sum of all the moves before it, deposits first on a day. A
// receipt dated before the cash journal's first row counts as paid outside it.
constexpr const char16_t* kMoves =
    u"WITH journal AS (SELECT coalesce(min(substr(CashFlowDate, 1, 10)), '9999') AS since FROM CashFlow "
    u"WHERE CashFlowDate IS NOT NULL), first AS (SELECT TransId, Price1 FROM (SELECT TransId, Price1, "
    u"row_number() OVER "
    u"(PARTITION BY TransId ORDER BY OweListId) AS n FROM OweList) WHERE n = 1), "
    u"paid AS (SELECT CashFlowCode AS TransId, sum(CashFlowMoney) AS money FROM CashFlow "
    u"WHERE CashFlowType = 1 GROUP BY CashFlowCode), "
    u"ev AS (SELECT t.ChildId AS child, t.TransDate AS day, 1 AS kind, t.TransId AS seq, t.TransSum AS "
    u"total, "
    u"t.TransSum - coalesce(f.Price1, t.TransArrears) AS received, CASE WHEN coalesce(substr(t.TransDate, "
    u"1, 10), '') < (SELECT since FROM journal) THEN t.TransSum - coalesce(f.Price1, t.TransArrears) "
    u"ELSE coalesce(p.money, 0) END AS cash "
    u"FROM Trans t LEFT JOIN first f ON f.TransId = t.TransId LEFT JOIN paid p ON p.TransId = t.TransId "
    u"UNION ALL SELECT c.ChildId, d.CashFlowDate, 0, d.CashFlowId, 0, d.CashFlowMoney, 0 FROM CashFlow d "
    u"JOIN Child c ON c.ChildName = substr(d.CashFlowMemo, 7) WHERE d.CashFlowType = 3), "
    u"moves AS (SELECT *, CASE kind WHEN 0 THEN received ELSE cash - received END AS delta FROM ev), "
    u"run AS (SELECT *, coalesce(sum(delta) OVER (PARTITION BY child ORDER BY day, kind, seq "
    u"ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS balance FROM moves) ";

// These queries need kMoves in front of them for the tables run and moves. ?1 is 1 while prepaid
// balances are in use; with 0 the first rule expects a receipt to be paid wholly in cash. The
// expected take is the smaller of received and balance, so a negative balance adds to the cash:
// with balance -100 and 300 received, the take is -100 and the cash must be 400. received is
// worked out from the arrears before the first collection, since later collections have lowered
// TransArrears.
constexpr Rule kBalanceRules[] = {
    {"cash-received", u"收费现金流不等于实收减去从预缴款中扣除的部分",
     u"SELECT count(*) FROM run WHERE kind = 1 AND received - cash != CASE WHEN ?1 AND total > 0 "
     u"AND balance != 0 THEN CASE WHEN received > balance THEN balance ELSE received END ELSE 0 END"},
    {"prepayment-balance", u"宝宝的预缴款余额不等于预缴款减去已扣除的部分",
     u"SELECT count(*) FROM Child c LEFT JOIN (SELECT child, sum(delta) AS balance FROM moves GROUP BY "
     u"child) m "
     u"ON m.child = c.ChildId WHERE coalesce(c.Prepayment, 0) != coalesce(m.balance, 0)"},
};

// What the rows refer to.
constexpr Rule kReferenceRules[] = {
    {"child-refs", u"宝宝的班级或收费标准不存在，或毕业、离园的宝宝没有离园日期",
     u"SELECT count(*) FROM Child c WHERE NOT EXISTS (SELECT 1 FROM ChildType t WHERE t.ChildTypeId = "
     u"c.ChildTypeId) OR NOT EXISTS (SELECT 1 FROM ChargeLevel l WHERE l.chargeLevelId = "
     u"c.childChargeLevelId) "
     u"OR (c.ChildStatus IN ('毕业', '离园') AND c.ChildLeaveDate IS NULL)"},
    {"guardian-refs", u"家长的宝宝不存在",
     u"SELECT count(*) FROM Parents p WHERE NOT EXISTS (SELECT 1 FROM Child c WHERE c.ChildId = p.ChildId)"},
    {"staff-refs", u"教职工的部门或职务不存在",
     u"SELECT count(*) FROM Teacher t WHERE NOT EXISTS (SELECT 1 FROM Department d WHERE d.DepaId = "
     u"t.DepaId) "
     u"OR NOT EXISTS (SELECT 1 FROM Position p WHERE p.positionName = t.TeacPost)"},
    {"leave-refs", u"离园记录找不到离园的宝宝",
     u"SELECT count(*) FROM Leave l WHERE NOT EXISTS (SELECT 1 FROM Child c WHERE c.ChildName = l.LeaveName "
     u"AND c.ChildStatus = '离园')"},
};

// Ties a counter setting to the column whose largest value it must equal.
struct Counter {
    // Spelled out because it does not follow from the table name: child counts Child and position
    // counts Position, but ChildType counts ChildType.
    const char16_t* key;
    const char16_t* table;
    const char16_t* column;
};

// In a generated book writeAll in book_generator.cpp stores these at the end, apart from SysUser
// and Permit, whose tables and counters it leaves alone. It also stores counters for Account and
// Capital, which this list leaves out.
constexpr Counter kCounters[] = {
    {u"child", u"Child", u"ChildId"},
    {u"ChildType", u"ChildType", u"ChildTypeId"},
    {u"Parents", u"Parents", u"ParentsId"},
    {u"Teacher", u"Teacher", u"TeacId"},
    {u"Department", u"Department", u"DepaId"},
    {u"position", u"Position", u"ID"},
    {u"Assess", u"Assess", u"AssessId"},
    {u"Sms", u"Sms", u"SmsId"},
    {u"Leave", u"Leave", u"LeaveId"},
    {u"SysUser", u"SysUser", u"UserId"},
    {u"Permit", u"Permit", u"PermitId"},
    {u"ChargeLevel", u"ChargeLevel", u"chargeLevelId"},
    {u"chargeItem", u"ChargeItem", u"chargeId"},
    {u"trans", u"Trans", u"TransId"},
    {u"chargelist", u"ChargeList", u"ListId"},
    {u"CashFlow", u"CashFlow", u"CashFlowId"},
    {u"OweList", u"OweList", u"OweListId"},
    {u"ExpendItem", u"ExpendItem", u"ItemId"},
    {u"ExpendList", u"ExpendList", u"ListId"},
    {u"PayMode", u"PayMode", u"ID"},
    {u"Handle", u"Handle", u"ID"},
};

// Runs a query expected to give one number. A failed query is passed on as an error, but no rows,
// NULL or a value of another type come back as 0. The counter queries rely on coalesce in their
// SQL, and the rules on count(*), to give an integer.
Result<qint64> number(Connection& conn, const QString& sql, const SqlParams& params = {}) {
    auto rows = conn.query(sql, params);
    if (!rows) return rows.error();
    if (rows->empty()) return qint64(0);
    const Value& v = rows->rows[0][0];
    // std::get_if gives null when the value holds another type, so text or a real falls through to
    // the 0 below.
    if (const auto* n = std::get_if<qint64>(&v)) return *n;
    return qint64(0);
}

}  // namespace

// Returns one message per broken rule or counter, in the order of the tables; an empty list means
// the book agrees with them all. An error means the check could not be finished, and the messages
// gathered until then are lost with it.
Result<QStringList> checkBook(Connection& conn) {
    QStringList problems;
    // The prefix goes before the rule's own SELECT so that its WITH clause covers it. A broken
    // rule is not an error here: it is recorded in problems and the next rule runs.
    auto apply = [&](const Rule& rule, const QString& prefix, const SqlParams& params) -> Result<void> {
        auto broken = number(conn, prefix + QString::fromUtf16(rule.sql), params);
        if (!broken) return broken.error();
        // The count is what the query gave, not always a number of faulty rows: for
        // collection-cash, one collection whose cash row has a wrong amount is unmatched on both
        // sides and counts 2.
        if (*broken != 0)
            problems << QString::fromLatin1(rule.key) + u": "_s + QString::fromUtf16(rule.what) + u"（"_s +
                            QString::number(*broken) + u" 条）"_s;
        return {};
    };
    // These three tables take neither prefix nor parameters.
    for (const Rule& rule : kReceiptRules)
        if (auto r = apply(rule, {}, {}); !r) return r.error();
    for (const Rule& rule : kCashRules)
        if (auto r = apply(rule, {}, {}); !r) return r.error();
    for (const Rule& rule : kEquationRules)
        if (auto r = apply(rule, {}, {}); !r) return r.error();

    // The setting decides what cash-received expects: with prepayments off, a receipt must not
    // draw on the balance.
    auto setting = conn.query(u"SELECT SettingValue FROM Setting WHERE SettingId = 'Prepayment'"_s);
    if (!setting) return setting.error();
    // A missing setting is created with "是" at the next start.
    const bool prepayInUse = setting->empty() || displayText(setting->rows[0][0]).trimmed() == u"是"_s;
    // kMoves is evaluated again for each of these rules, since a WITH clause lives for one
    // statement. The flag goes in as 1 or 0 for ?1.
    for (const Rule& rule : kBalanceRules)
        if (auto r = apply(rule, QString::fromUtf16(kMoves), {qint64(prepayInUse ? 1 : 0)}); !r)
            return r.error();
    // staff-refs finds posts and leave-refs finds children by name instead of id, so renaming a
    // row on one side breaks them.
    for (const Rule& rule : kReferenceRules)
        if (auto r = apply(rule, {}, {}); !r) return r.error();

    for (const Counter& c : kCounters) {
        const QString key = QString::fromUtf16(c.key);
        // Table and column names cannot be bound as parameters, so they are spliced in from the
        // constants, in quotes; the key is bound below.
        auto largest = number(conn, u"SELECT coalesce(max(\""_s + QString::fromUtf16(c.column) +
                                        u"\"), 0) FROM \""_s + QString::fromUtf16(c.table) + u'"');
        if (!largest) return largest.error();
        auto stored = conn.query(u"SELECT SettingValue FROM Setting WHERE SettingId = ?"_s, {key});
        if (!stored) return stored.error();
        // A missing setting counts as 0, and so does a table without rows, so the two agree
        // without a setting having to exist.
        const qint64 counter =
            stored->empty() ? 0 : SettingsStore::integerPart(displayText(stored->rows[0][0]));
        // Equality is asked for, not just a counter that is large enough: a counter at 12 over a
        // largest id of 10 is reported as well.
        if (counter != *largest)
            problems << u"counter: 计数器 "_s + key + u" 为 "_s + QString::number(counter) + u"，而 "_s +
                            QString::fromUtf16(c.table) + u" 的最大编号为 "_s + QString::number(*largest);
    }
    return problems;
}

}  // namespace tamsel
