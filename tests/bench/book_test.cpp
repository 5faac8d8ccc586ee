/*
 * Writes demo account books with generateBook, queries the resulting SQLite files and runs
 * checkBook over them. The DemoBook suite generates one book from seed 7 and shares its path
 * between tests, so tests that change data work on a copy. The generator is tested for its
 * contents, for repeatability and for refusing an occupied path. The checker is tested both ways:
 * on books that must pass and on copies damaged by one statement each.
 */
#include "book/book_generator.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

const QDate kToday(2024, 3, 15);

BookOptions demo(quint64 seed, QDate today = kToday) {
    return {BookSize::Demo, seed, today};
}

// Takes the first column of the first row as an integer. A failed query is reported here with its
// SQL and then gives -1, as do an empty result and a value of another type. No count is negative,
// so -1 also fails a comparison with 0 or more.
qint64 number(Connection& conn, const QString& sql) {
    auto rows = conn.query(sql);
    EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << (rows ? "" : rows.error().text.toStdString());
    if (!rows || rows->empty()) return -1;
    const auto* n = std::get_if<qint64>(&rows->rows.front().front());
    return n ? *n : -1;
}

// Gives an empty string for a failed or empty query without reporting a failure, so compare it
// with non-empty text; otherwise a broken query would look like a match.
QString text(Connection& conn, const QString& sql) {
    auto rows = conn.query(sql);
    if (!rows || rows->empty()) return {};
    return displayText(rows->rows[0][0]);
}

// Every row of every table, in key order.
QByteArray digest(const QString& path) {
    // The values are hashed rather than the file's bytes, so two books with the same rows match
    // even if SQLite laid out their pages differently.
    Connection conn;
    EXPECT_TRUE(conn.open(path).ok());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto tables = conn.query(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s);
    EXPECT_TRUE(tables.ok());
    for (const auto& t : tables->rows) {
        auto rows = conn.query(u"SELECT * FROM \""_s + displayText(t[0]) + u"\" ORDER BY 1"_s);
        EXPECT_TRUE(rows.ok());
        // The separator after each value keeps column borders in the hash: without it the rows
        // (ab, c) and (a, bc) would feed the same bytes.
        for (const auto& row : rows->rows)
            for (const Value& v : row) hash.addData((displayText(v) + u'\x1f').toUtf8());
    }
    return hash.result();
}

// Holds one generated book for the whole suite. A test that wrote to path_ directly would change
// the book that later tests see, so copy the file first. The seed used here must stay the one with
// which SameSeedSameBookOtherSeedOtherBook generates its equal book.
class DemoBook : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        path_ = dir_->filePath(u"Data.sdb"_s);
        auto counts = generateBook(path_, demo(7));
        ASSERT_TRUE(counts.ok()) << counts.error().text.toStdString();
        counts_ = *counts;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    static QTemporaryDir* dir_;
    static QString path_;
    static BookCounts counts_;
};

QTemporaryDir* DemoBook::dir_ = nullptr;
QString DemoBook::path_;
BookCounts DemoBook::counts_;

TEST_F(DemoBook, AddsUpAndHoldsAWholeKindergarten) {
    Connection conn;
    ASSERT_TRUE(conn.open(path_).ok());
    auto problems = checkBook(conn);
    ASSERT_TRUE(problems.ok()) << problems.error().text.toStdString();
    EXPECT_TRUE(problems->isEmpty()) << problems->join(u'\n').toStdString();

    EXPECT_EQ(text(conn, u"SELECT SettingValue FROM Setting WHERE SettingId = 'UnitName'"_s),
              u"小天使幼儿园"_s);
    EXPECT_EQ(number(conn, u"SELECT count(*) FROM Child"_s), counts_.children);
    EXPECT_EQ(counts_.children, 300);
    EXPECT_EQ(number(conn, u"SELECT count(*) FROM Teacher"_s), 40);
    // A class tree of three grades with their classes.
    EXPECT_EQ(number(conn, u"SELECT count(*) FROM ChildType WHERE ChildTypeParentId = 0"_s), 3);
    EXPECT_EQ(number(conn,
                     u"SELECT count(*) FROM ChildType c JOIN ChildType p ON p.ChildTypeId = "
                     u"c.ChildTypeParentId"_s),
              9);
    // Today is a Friday: there are receipts on it and none after.
    EXPECT_EQ(text(conn, u"SELECT max(TransDate) FROM Trans"_s), u"2024-03-15 00:00:00"_s);
    // These rows also give CheckNamesEveryFault something to damage: some of its statements look
    // up a cash row of type 1, 2, 3 or 4, and would change nothing if there were none.
    for (int type = 1; type <= 4; ++type)
        EXPECT_GT(
            number(conn, u"SELECT count(*) FROM CashFlow WHERE CashFlowType = "_s + QString::number(type)), 0)
            << "cash-flow type " << type;
    EXPECT_GT(number(conn, u"SELECT count(*) FROM Trans WHERE TransArrears > 0"_s), 0);
    EXPECT_GT(number(conn, u"SELECT count(*) FROM Child WHERE Prepayment > 0"_s), 0);
    // Receipts paid wholly and partly from a balance, and the balances they left.
    EXPECT_GT(number(conn,
                     u"SELECT count(*) FROM Trans WHERE TransPrepaid > 0 AND TransPrepaid = "
                     u"TransSum - TransArrears"_s),
              0);
    // TransSum - TransArrears is the part settled when the receipt was made. With a sum of 1200
    // and 200 owing that is 1000: a TransPrepaid of 1000 falls in the query above, one of 600 in
    // this one.
    EXPECT_GT(number(conn,
                     u"SELECT count(*) FROM Trans WHERE TransPrepaid > 0 AND TransPrepaid < "
                     u"TransSum - TransArrears"_s),
              0);
    for (const char16_t* status : {u"在校", u"毕业", u"离园"})
        EXPECT_GT(number(conn, u"SELECT count(*) FROM Child WHERE ChildStatus = '"_s +
                                   QString::fromUtf16(status) + u"'"_s),
                  0);
    EXPECT_EQ(number(conn, u"SELECT count(*) FROM Leave"_s),
              number(conn, u"SELECT count(*) FROM Child WHERE ChildStatus = '离园'"_s));
    EXPECT_GT(number(conn, u"SELECT count(*) FROM Assess"_s), 0);
    EXPECT_GT(number(conn, u"SELECT count(*) FROM Sms"_s), 0);
    // Pinyin initials of every child, as the program makes them.
    EXPECT_EQ(
        number(conn, u"SELECT count(*) FROM Child WHERE ChildPinYin = '' OR ChildPinYin GLOB '*[^A-Z]*'"_s),
        0);
}

TEST_F(DemoBook, SameSeedSameBookOtherSeedOtherBook) {
    QTemporaryDir dir;
    const QString again = dir.filePath(u"again.sdb"_s);
    const QString other = dir.filePath(u"other.sdb"_s);
    ASSERT_TRUE(generateBook(again, demo(7)).ok());
    ASSERT_TRUE(generateBook(other, demo(8)).ok());
    EXPECT_EQ(digest(again), digest(path_));
    // A generator that ignored its seed would pass the equality check, so a different seed has to
    // give a different digest.
    EXPECT_NE(digest(other), digest(path_));
}

TEST(BookGenerator, RefusesAnExistingFileAndLeavesItAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Data.sdb"_s);
    {
        // The block closes the file, which writes the text out before generateBook looks at the
        // path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("books of another year");
    }
    EXPECT_FALSE(generateBook(path, demo(1)).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("books of another year"));
}

TEST(BookGenerator, ReceiptsEndOnTheLastOfficeDayWhenTodayIsASunday) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Data.sdb"_s);
    // This day is a Sunday, two days after the Friday in kToday. The newest receipt is still
    // expected on that Friday, so neither the Sunday nor the Saturday before it may have one.
    ASSERT_TRUE(generateBook(path, demo(3, QDate(2024, 3, 17))).ok());
    Connection conn;
    ASSERT_TRUE(conn.open(path).ok());
    EXPECT_EQ(text(conn, u"SELECT max(TransDate) FROM Trans"_s), u"2024-03-15 00:00:00"_s);
    auto problems = checkBook(conn);
    ASSERT_TRUE(problems.ok());
    EXPECT_TRUE(problems->isEmpty()) << problems->join(u'\n').toStdString();
}

// One damaging statement and the key of the rule it must trip. A statement may stand in the table
// twice with different keys, since one change can break two rules: raising a child's Prepayment by
// 10000 upsets both prepayment-balance and balance-equation.
struct Fault {
    const char* expected;  // the rule that must catch it
    const char16_t* sql;
};

// Each fault breaks one claim of the books; the check must name it.
const Fault kFaults[] = {
    {"line-total", u"UPDATE ChargeList SET ListTotal = ListTotal + 10000 WHERE ListId = 1"},
    {"receipt-sum", u"UPDATE Trans SET TransSum = TransSum + 10000 WHERE TransId = 1"},
    {"arrears-range",
     u"UPDATE Trans SET TransArrears = TransSum + 1 WHERE TransId = (SELECT min(TransId) FROM Trans t "
     u"WHERE NOT EXISTS (SELECT 1 FROM OweList o WHERE o.TransId = t.TransId))"},
    {"cash-received",
     u"UPDATE CashFlow SET CashFlowMoney = CashFlowMoney - 10000 WHERE CashFlowId = "
     u"(SELECT min(CashFlowId) FROM CashFlow WHERE CashFlowType = 1)"},
    {"cash-received",
     u"DELETE FROM CashFlow WHERE CashFlowId = (SELECT min(CashFlowId) FROM CashFlow WHERE CashFlowType = "
     u"1)"},
    {"cash-receipt",
     u"UPDATE CashFlow SET CashFlowDate = '2000-01-01 00:00:00' WHERE CashFlowId = "
     u"(SELECT min(CashFlowId) FROM CashFlow WHERE CashFlowType = 1)"},
    {"prepayment-balance",
     u"UPDATE Child SET Prepayment = Prepayment + 10000 WHERE ChildId = (SELECT min(ChildId) FROM Child)"},
    {"prepayment-balance",
     u"DELETE FROM CashFlow WHERE CashFlowId = (SELECT min(CashFlowId) FROM CashFlow WHERE CashFlowType = "
     u"3)"},
    {"balance-equation",
     u"UPDATE Child SET Prepayment = Prepayment + 10000 WHERE ChildId = (SELECT min(ChildId) FROM Child)"},
    // What a book of an older release holds: a receipt paid from the balance that records nothing taken.
    {"receipt-equation",
     u"UPDATE Trans SET TransPrepaid = 0 WHERE TransId = (SELECT min(TransId) FROM Trans WHERE TransPrepaid "
     u"> 0)"},
    {"balance-equation",
     u"UPDATE Trans SET TransPrepaid = 0 WHERE TransId = (SELECT min(TransId) FROM Trans WHERE TransPrepaid "
     u"> 0)"},
    {"prepaid-range",
     u"UPDATE Trans SET TransPrepaid = TransSum - TransArrears + 10000 WHERE TransId = (SELECT min(TransId) "
     u"FROM Trans WHERE TransSum > 0)"},
    {"collection-chain", u"UPDATE OweList SET Price2 = Price2 + 10000 WHERE OweListId = 1"},
    {"collection-chain",
     u"UPDATE Trans SET TransArrears = TransArrears + 1 WHERE TransId = (SELECT TransId FROM OweList "
     u"ORDER BY OweListId LIMIT 1)"},
    {"collection-cash",
     u"DELETE FROM CashFlow WHERE CashFlowId = (SELECT min(CashFlowId) FROM CashFlow WHERE CashFlowType = "
     u"4)"},
    {"cash-expend", u"UPDATE ExpendList SET ListMoney = -ListMoney WHERE ListId = 1"},
    {"cash-expend", u"DELETE FROM CashFlow WHERE CashFlowType = 2 AND CashFlowCode = 1"},
    {"receipt-code", u"UPDATE Trans SET TransCode = 'SF19990101001' WHERE TransId = 1"},
    {"receipt-code",
     u"UPDATE Setting SET SettingValue = '0' WHERE SettingId = (SELECT 'SF' || "
     u"replace(substr(TransDate, 1, 10), '-', '') FROM Trans WHERE TransId = 1)"},
    {"receipt-code-unique",
     u"UPDATE Trans SET TransCode = (SELECT TransCode FROM Trans WHERE TransId = 1) WHERE TransId = 2"},
    {"counter", u"UPDATE Setting SET SettingValue = '1' WHERE SettingId = 'trans'"},
    {"counter", u"DELETE FROM Setting WHERE SettingId = 'CashFlow'"},
};

// What the upgrade's fill leaves on an older book adds up: a receipt from before the cash journal's first row
// took nothing and shows no cash, and a negative balance's debt collected in cash is a take below 0.
TEST_F(DemoBook, CheckTakesAReceiptFromBeforeTheJournalAndANegativeTakeAsTheFillLeavesThem) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"Data.sdb"_s);
    ASSERT_TRUE(QFile::copy(path_, copy));
    Connection conn;
    ASSERT_TRUE(conn.open(copy).ok());
    const qint64 child = number(conn, u"SELECT max(ChildId) + 1 FROM Child"_s);
    const qint64 trans = number(conn, u"SELECT max(TransId) FROM Trans"_s);
    const qint64 line = number(conn, u"SELECT max(ListId) FROM ChargeList"_s);
    const qint64 cash = number(conn, u"SELECT max(CashFlowId) FROM CashFlow"_s);
    // The early receipt has no cash row, which is accepted because it predates the journal, so its
    // day must come before the first cash row. SQLite gives 1 for a true comparison, and
    // year-first dates compare correctly as text.
    ASSERT_EQ(text(conn, u"SELECT '2000-01-03' < min(CashFlowDate) FROM CashFlow"_s), u"1"_s);
    const QString c = QString::number(child);
    // Builds the three statements a consistent receipt needs: the receipt, its single charge line
    // and the day's counter. Amounts and counts are stored times 10000, so a ListCount of 10000
    // means 1 and ListTotal equals ListPrice. For the code SF20000103001, left(10) gives the
    // Setting key SF20000103, and its value 1 matches the trailing 001.
    auto receipt = [&](qint64 id, qint64 listId, const QString& day, const QString& code, qint64 sum) {
        return QStringList{
            u"INSERT INTO Trans (TransId, ChildId, UserId, TransCode, TransDate, TransHandle, TransMemo, "
            u"TransSum, TransArrears, TransMode, TransPrepaid) VALUES (%1, %2, 0, '%3', '%4 00:00:00', "
            u"'李老师', '', %5, 0, '现金', 0)"_s.arg(id)
                .arg(child)
                .arg(code, day)
                .arg(sum),
            u"INSERT INTO ChargeList (ListId, TransId, ChargeId, ListUnit, ListPrice, ListCount, ListTotal, "
            u"ListMemo) VALUES (%1, %2, (SELECT min(chargeId) FROM ChargeItem), '月', %3, 10000, %3, '')"_s
                .arg(listId)
                .arg(id)
                .arg(sum),
            u"INSERT OR REPLACE INTO Setting (SettingId, SettingValue) VALUES ('%1', '1')"_s.arg(
                code.left(10))};
    };
    QStringList sql = {
        u"INSERT INTO Child (ChildId, ChildName, ChildTypeId, childChargeLevelId, ChildStatus, Prepayment) "
        u"VALUES (%1, '欧阳测试', (SELECT min(ChildTypeId) FROM ChildType), (SELECT min(chargeLevelId) FROM "
        u"ChargeLevel), '在校', 0)"_s.arg(c)};
    // Paid in cash before there was a journal: no cash row, nothing taken.
    sql += receipt(trans + 1, line + 1, u"2000-01-03"_s, u"SF20000103001"_s, 5000000);
    // A deposit handed back beyond the balance leaves it at -100, which the next receipt collects in cash.
    sql +=
        u"INSERT INTO CashFlow (CashFlowId, CashFlowCode, CashFlowDate, CashFlowHandle, CashFlowMemo, "
        u"CashFlowMode, CashFlowMoney, CashFlowType, CashFlowTime) VALUES (%1, 0, '2024-03-18 00:00:00', "
        u"'李老师', '预缴款收入—欧阳测试', '现金', -1000000, 3, '2024-03-18 09:00:00')"_s.arg(cash + 1);
    sql += receipt(trans + 2, line + 2, u"2024-03-19"_s, u"SF20240319001"_s, 12000000);
    // The refund took the new child's balance from 0 to -1000000. Taking -1000000 here brings it
    // back to 0, the Prepayment the child was inserted with.
    sql += u"UPDATE Trans SET TransPrepaid = -1000000 WHERE TransId = %1"_s.arg(trans + 2);
    // Cash is the sum less arrears less what came from the balance: 12000000 - 0 - (-1000000) =
    // 13000000, or 1300 for a receipt of 1200. CashFlowCode ties the row to its receipt by
    // TransId.
    sql +=
        u"INSERT INTO CashFlow (CashFlowId, CashFlowCode, CashFlowDate, CashFlowHandle, CashFlowMemo, "
        u"CashFlowMode, CashFlowMoney, CashFlowType, CashFlowTime) VALUES (%1, %2, '2024-03-19 00:00:00', "
        u"'李老师', '收费收入—欧阳测试', '现金', 13000000, 1, '2024-03-19 09:00:00')"_s.arg(cash + 2)
            .arg(trans + 2);
    // The rows are inserted with ids chosen here, so the stored counters are moved up to the
    // highest id of each table. Left behind, they would no longer agree with the rows, which is
    // what the counter rule looks for.
    for (const auto& [key, value] :
         {std::pair{u"child"_s, child}, std::pair{u"trans"_s, trans + 2},
          std::pair{u"chargelist"_s, line + 2}, std::pair{u"CashFlow"_s, cash + 2}})
        sql += u"UPDATE Setting SET SettingValue = '%1' WHERE SettingId = '%2'"_s.arg(value).arg(key);
    for (const QString& statement : sql) {
        auto done = conn.execute(statement);
        ASSERT_TRUE(done.ok()) << statement.toStdString() << ": " << done.error().text.toStdString();
    }
    auto problems = checkBook(conn);
    ASSERT_TRUE(problems.ok()) << problems.error().text.toStdString();
    EXPECT_TRUE(problems->isEmpty()) << problems->join(u'\n').toStdString();
}

TEST_F(DemoBook, CheckNamesEveryFault) {
    for (const Fault& fault : kFaults) {
        const QString sql = QString::fromUtf16(fault.sql);
        SCOPED_TRACE(sql.toStdString());
        // Each fault gets a fresh copy, so damage does not pile up and a reported problem belongs
        // to this statement. conn is declared after dir and is therefore destroyed before the
        // folder is removed.
        QTemporaryDir dir;
        const QString copy = dir.filePath(u"Data.sdb"_s);
        ASSERT_TRUE(QFile::copy(path_, copy));
        Connection conn;
        ASSERT_TRUE(conn.open(copy).ok());
        auto changed = conn.execute(sql);
        ASSERT_TRUE(changed.ok()) << changed.error().text.toStdString();
        // A statement whose subquery finds no row succeeds and changes nothing. Stopping here
        // tells that apart from a checker that overlooked the damage.
        ASSERT_GT(*changed, 0);
        auto problems = checkBook(conn);
        ASSERT_TRUE(problems.ok()) << problems.error().text.toStdString();
        // The colon closes the key: without it, receipt-code would also be satisfied by a
        // receipt-code-unique problem. Other problems in the list are allowed, as one change can
        // break several rules.
        const QString key = QString::fromLatin1(fault.expected) + u':';
        EXPECT_TRUE(std::any_of(problems->begin(), problems->end(),
                                [&](const QString& p) { return p.startsWith(key); }))
            << "expected " << fault.expected << ", got:\n"
            << problems->join(u'\n').toStdString();
    }
}

}  // namespace
