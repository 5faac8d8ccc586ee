/*
 * Runs the upgrade of older books: updateData adds lacking tables and columns and fills in what
 * older receipts took from the balance, and renewStoredInitials makes the stored initials again.
 * The tests of older books first age a complete one with SQL on a separate connection, then open
 * it as a whole with book.open or call one upgrade function directly. The failure cases expect a
 * step to be undone entirely, with no transaction left open, and the hash comparisons show that
 * nothing was written.
 */
#include "core/database.h"
#include "core/procedures.h"
#include "core/stored_initials.h"
#include "core/transaction.h"
#include "platform/value.h"
#include "support/fixture.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// The hash covers the whole file, so a write can show up even when it leaves the same rows. A file
// that cannot be opened gives an empty array.
QByteArray hashOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

}  // namespace

TEST(Upgrade, BringsTheOldestBookUpToDate) {
    test::Book book;
    {
        Connection old;
        ASSERT_TRUE(old.open(book.databasePath()).ok());
        // The counters of PayMode and ExpendItem go with their tables, so the PayMode counter has
        // to be started anew too. The two inserted rows show what existing data gets for the new
        // columns.
        for (const QString& sql :
             {u"DROP TABLE ExpendItem"_s, u"DROP TABLE ExpendList"_s, u"DROP TABLE PayMode"_s,
              u"DROP TABLE CashFlow"_s, u"DROP TABLE Leave"_s,
              u"DELETE FROM Setting WHERE SettingId IN ('PayMode','ExpendItem')"_s,
              u"ALTER TABLE Child DROP COLUMN Prepayment"_s, u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s,
              u"INSERT INTO Child (ChildId, ChildName) VALUES (1, '王梓涵')"_s,
              u"INSERT INTO Trans (TransId, ChildId, TransSum) VALUES (1, 1, 10000)"_s})
            ASSERT_TRUE(old.execute(sql).ok()) << sql.toStdString();
    }
    book.open();
    AppContext& app = book.app();
    // SQLite refuses a BEGIN inside an open transaction, so one left over from the upgrade would
    // block the next save.
    EXPECT_FALSE(app.conn.inTransaction());
    ASSERT_NE(app.payMode.find(1), nullptr);
    EXPECT_EQ(app.payMode.find(1)->payModeName, u"现金"_s);
    // The upgrade itself uses id 1 for 现金, so the counter must already stand past it.
    EXPECT_EQ(*app.store.getNextId(u"PayMode"_s), 2);
    EXPECT_TRUE(app.child.find(1)->prepayment.isZero());
    ASSERT_NE(app.trans.find(1), nullptr);
    EXPECT_TRUE(app.trans.find(1)->transPrepaid.isZero());  // an older receipt took nothing from a balance
    for (TableBase* t : app.tables()) EXPECT_TRUE(t->readable()) << t->name();
}

TEST(Upgrade, GivesOlderLeavingRecordsTheColumnOfTheirChild) {
    test::Book book;
    {
        Connection old;
        ASSERT_TRUE(old.open(book.databasePath()).ok());
        for (const QString& sql : {u"ALTER TABLE Leave DROP COLUMN LeaveChildId"_s,
                                   u"INSERT INTO Leave (LeaveId, LeaveName) VALUES (1, '王芳')"_s})
            ASSERT_TRUE(old.execute(sql).ok()) << sql.toStdString();
    }
    book.open();
    AppContext& app = book.app();
    ASSERT_TRUE(app.leave.readable());
    ASSERT_NE(app.leave.find(1), nullptr);
    EXPECT_EQ(app.leave.find(1)->leaveName, u"王芳"_s);
    // The old row names no child, which reads as 0.
    EXPECT_EQ(app.leave.find(1)->leaveChildId, 0);
}

// A book that has the cash journal but not the leaving records is not repaired: the start tells the missing
// table as it tells any table that cannot be read, and goes on.
TEST(Upgrade, ABookWithTheJournalButWithoutLeavingRecordsOpensWithoutThem) {
    test::Book book;
    // Lists the schema and the rows of the tables as text lines, so two states of a book can be
    // compared. sqlite_master also lists indexes, which have no rows of their own to select.
    // Sorting by name and by first column keeps the order steady.
    auto contents = [&](Connection& conn) {
        QStringList all;
        auto tables = conn.query(u"SELECT name, sql FROM sqlite_master ORDER BY name"_s);
        EXPECT_TRUE(tables.ok());
        for (const auto& t : tables->rows) {
            all << std::get<QString>(t[0]) + u": "_s + displayText(t[1]);
            if (!displayText(t[1]).startsWith(u"CREATE TABLE"_s)) continue;
            auto rows = conn.query(u"SELECT * FROM \""_s + std::get<QString>(t[0]) + u"\" ORDER BY 1"_s);
            EXPECT_TRUE(rows.ok());
            for (const auto& row : rows->rows) {
                QStringList cells;
                for (const Value& v : row) cells << displayText(v);
                all << std::get<QString>(t[0]) + u"|"_s + cells.join(u'|');
            }
        }
        return all;
    };
    QStringList before;
    {
        Connection old;
        ASSERT_TRUE(old.open(book.databasePath()).ok());
        // WF is already right for 王芳, so making the initials again, which the deleted mark brings
        // about, leaves this row's line unchanged.
        for (const QString& sql :
             {u"DROP TABLE Leave"_s, u"DELETE FROM Setting WHERE SettingId='PinYinRule'"_s,
              u"INSERT INTO Child (ChildId, ChildName, ChildPinYin, ChildStatus) VALUES (1, '王芳', 'WF', "
              u"'在校')"_s})
            ASSERT_TRUE(old.execute(sql).ok()) << sql.toStdString();
        before = contents(old);
    }
    book.messages.expect(u"读取数据发生错误！错误信息为：\nno such table: Leave"_s);
    book.open();
    AppContext& app = book.app();
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_FALSE(app.leave.readable());
    for (TableBase* t : app.tables())
        if (t != &app.leave) {
            EXPECT_TRUE(t->readable()) << t->name();
        }
    EXPECT_EQ(app.child.find(1)->childName, u"王芳"_s);
    // The mark is set even though Leave is absent: the missing table does not hold up the initials
    // of the others.
    EXPECT_EQ(book.text(u"SELECT SettingValue FROM Setting WHERE SettingId='PinYinRule'"_s), u"2"_s);
    const QStringList after = contents(app.conn);
    // Lines are compared both ways. A changed setting is passed over here but appears below as a
    // line that is gone.
    for (const QString& line : after)
        // The start adds settings it finds missing, and the mark that the initials were made again.
        if (!before.contains(line) && !line.startsWith(u"Setting|"_s))
            ADD_FAILURE() << "added: " << line.toStdString();
    for (const QString& line : before)
        if (!after.contains(line)) ADD_FAILURE() << "gone: " << line.toStdString();
}

TEST(Upgrade, LeavesACompleteBookUntouched) {
    test::Book book;
    const QByteArray before = hashOf(book.databasePath());
    {
        // updateData is called by itself, since opening the book in full may also add settings.
        Connection conn;
        ASSERT_TRUE(conn.open(book.databasePath()).ok());
        ASSERT_TRUE(updateData(conn).ok());
        EXPECT_FALSE(conn.inTransaction());
    }
    EXPECT_EQ(hashOf(book.databasePath()), before);
}

TEST(Upgrade, WritesNothingIntoADatabaseThatIsNotABook) {
    test::Book book;
    const QString foreign = book.folder() + u"/foreign.sdb"_s;
    {
        Connection make;
        // The file starts as a complete book; without Trans it no longer passes for one.
        ASSERT_TRUE(createDatabase(foreign).ok());
        ASSERT_TRUE(make.open(foreign).ok());
        ASSERT_TRUE(make.execute(u"DROP TABLE Trans"_s).ok());
    }
    const QByteArray before = hashOf(foreign);
    Connection conn;
    ASSERT_TRUE(conn.open(foreign).ok());
    EXPECT_FALSE(updateData(conn).ok());
    conn.close();
    EXPECT_EQ(hashOf(foreign), before);
}

TEST(Upgrade, AFailedStepRollsBackAndStopsTheRest) {
    test::Book book;
    {
        Connection old;
        ASSERT_TRUE(old.open(book.databasePath()).ok());
        for (const QString& sql : {u"DROP TABLE PayMode"_s, u"DROP TABLE CashFlow"_s,
                                   // An older file that has ExpendItem but not PayMode: creating it fails.
                                   u"ALTER TABLE Child DROP COLUMN Prepayment"_s})
            ASSERT_TRUE(old.execute(sql).ok());
    }
    Connection conn;
    ASSERT_TRUE(conn.open(book.databasePath()).ok());
    EXPECT_FALSE(updateData(conn).ok());
    EXPECT_FALSE(conn.inTransaction());
    // Had the failed step been kept in part, PayMode could be there.
    EXPECT_FALSE(conn.query(u"SELECT * FROM PayMode"_s).ok());
    EXPECT_FALSE(conn.query(u"SELECT Prepayment FROM Child"_s).ok());  // the later steps did not run
}

// Receipts from before they recorded what they took from the balance: what the received amount leaves after
// the cash and the collections, as the save would have stored it (below 0 too), never above the received
// amount.
TEST(Upgrade, FillsWhatOlderReceiptsTookAndLeavesRecordedOnesAlone) {
    test::Book book;
    struct Case {
        const char* what;
        // These amounts are in yuan too; the book stores them times 10000, so 300 becomes 3000000.
        qint64 sum, arrears, cash, collected;
        qint64 taken;  // yuan
    };
    // In the second case 1200 less 250 arrears is 950 received, and less 500 cash and 150
    // collected leaves 300. The debt case has 100 less 150, which stays at -50. In the last, 80 is
    // received and taking off -50 cash would give 130, so the cap holds it at 80.
    const Case cases[] = {
        {"wholly from the balance", 1200, 0, 0, 0, 1200},
        {"partly, with collections", 1200, 250, 500, 150, 300},
        {"all cash", 155, 0, 155, 0, 0},
        {"a sum of 0", 0, 0, 0, 0, 0},
        {"a refund", -200, 0, -200, 0, 0},
        {"a debt collected in cash", 100, 0, 150, 0, -50},
        {"refunded cash on a positive sum", 100, 20, -50, 0, 80},
    };
    {
        Connection old;
        ASSERT_TRUE(old.open(book.databasePath()).ok());
        ASSERT_TRUE(old.execute(u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s).ok());
        // The journal begins on the receipts' day.
        ASSERT_TRUE(old.execute(u"INSERT INTO Child (ChildId, ChildName) VALUES (1, '王梓涵')"_s).ok());
        // This journal row has code 0, which is no receipt's id, so its 5000 yuan must not enter
        // the cash of a receipt. Id 100 keeps clear of the rows numbered from 1 below.
        ASSERT_TRUE(
            old.execute(u"INSERT INTO CashFlow (CashFlowId, CashFlowCode, CashFlowDate, CashFlowType, "
                        u"CashFlowMoney, CashFlowMemo) VALUES (100, 0, '2026-12-01 00:00:00', 3, "
                        u"50000000, '预缴款收入—王梓涵')"_s)
                .ok());
        qint64 id = 0;
        for (const Case& c : cases) {
            ++id;
            // The receipt, its journal row and its collection share one id. The journal points to
            // the receipt through CashFlowCode, the collection through TransId.
            ASSERT_TRUE(
                old.execute(u"INSERT INTO Trans (TransId, ChildId, TransDate, TransSum, TransArrears) "
                            u"VALUES (?, 1, '2026-12-01 00:00:00', ?, ?)"_s,
                            {id, c.sum * 10000, c.arrears * 10000})
                    .ok());
            // Rows of 0 count as none.
            ASSERT_TRUE(
                old.execute(u"INSERT INTO CashFlow (CashFlowId, CashFlowCode, CashFlowDate, "
                            u"CashFlowType, CashFlowMoney) VALUES (?, ?, '2026-12-01 00:00:00', 1, ?)"_s,
                            {id, id, c.cash * 10000})
                    .ok());
            ASSERT_TRUE(old.execute(u"INSERT INTO OweList (OweListId, TransId, Price2) VALUES (?, ?, ?)"_s,
                                    {id, id, c.collected * 10000})
                            .ok());
        }
    }
    book.open();
    AppContext& app = book.app();
    EXPECT_FALSE(app.conn.inTransaction());
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(book.number(u"SELECT TransPrepaid FROM Trans WHERE TransId = "_s + QString::number(++id)),
                  c.taken * 10000);
    }

    // A later start fills a receipt left empty, and only that one.
    book.sql(u"UPDATE Trans SET TransPrepaid = NULL WHERE TransId = 2"_s);
    // 70000 differs from the 12000000 worked out for this receipt before, so a second calculation
    // would show.
    book.sql(u"UPDATE Trans SET TransPrepaid = 70000 WHERE TransId = 1"_s);
    ASSERT_TRUE(updateData(app.conn).ok());
    EXPECT_EQ(book.number(u"SELECT TransPrepaid FROM Trans WHERE TransId = 2"_s), 3000000);
    EXPECT_EQ(book.number(u"SELECT TransPrepaid FROM Trans WHERE TransId = 1"_s), 70000);
}

TEST(Upgrade, AFailedFillTakesTheNewColumnBackWithIt) {
    test::Book book;
    {
        Connection old;
        ASSERT_TRUE(old.open(book.databasePath()).ok());
        // The trigger fires per row, so there has to be a receipt for it to stop. Adding the
        // column passes and the UPDATE that fills it fails.
        for (const QString& sql :
             {u"ALTER TABLE Trans DROP COLUMN TransPrepaid"_s,
              u"INSERT INTO Trans (TransId, ChildId, TransSum) VALUES (1, 1, 10000)"_s,
              u"CREATE TRIGGER full BEFORE UPDATE ON Trans BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s})
            ASSERT_TRUE(old.execute(sql).ok()) << sql.toStdString();
    }
    Connection conn;
    ASSERT_TRUE(conn.open(book.databasePath()).ok());
    EXPECT_FALSE(updateData(conn).ok());
    EXPECT_FALSE(conn.inTransaction());
    // Adding a column is part of the transaction in SQLite, so the rollback removes it and a later
    // start can try the whole step again.
    EXPECT_FALSE(conn.query(u"SELECT TransPrepaid FROM Trans"_s).ok());
}

TEST(Upgrade, ATableLackingAColumnThatIsReadIsToldAndRefusesWrites) {
    // A change made through the table's own data object, as a screen makes it.
    const struct {
        const char* table;
        const char* column;
        TableBase* (*of)(AppContext&);
        Result<void> (*write)(AppContext&);
    } cases[] = {{"Trans", "TransArrears", [](AppContext& a) -> TableBase* { return &a.trans; },
                  [](AppContext& a) {
                      Trans t;
                      t.transId = 5;
                      t.childId = 1;
                      Transaction save(a.conn, a.trans);
                      if (auto added = a.trans.append(t); !added) return added;
                      return save.commit();
                  }},
                 {"Handle", "HandleName", [](AppContext& a) -> TableBase* { return &a.handle; },
                  [](AppContext& a) {
                      Handle h;
                      h.id = 5;
                      h.handleName = u"周老师"_s;
                      Transaction save(a.conn, a.handle);
                      if (auto added = a.handle.append(h); !added) return added;
                      return save.commit();
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        test::Book book;
        const QString column = QString::fromLatin1(c.column);
        {
            Connection old;
            ASSERT_TRUE(old.open(book.databasePath()).ok());
            ASSERT_TRUE(
                old.execute(u"ALTER TABLE "_s + QString::fromLatin1(c.table) + u" DROP COLUMN "_s + column)
                    .ok());
        }
        // The upgrade does not add these two columns, so reading the table fails and the start
        // reports it.
        book.messages.expect(u"读取数据发生错误！错误信息为：\nno such column: "_s + column);
        book.open();
        TableBase* read = c.of(book.app());
        EXPECT_FALSE(read->readable());
        EXPECT_EQ(read->count(), 0);
        auto written = c.write(book.app());
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.error().text.contains(u"本次运行不能保存"_s))
            << written.error().text.toStdString();
        EXPECT_EQ(book.number(u"SELECT count(*) FROM "_s + QString::fromLatin1(c.table)), 0);
    }
}

namespace {

// A book of an older release: its initials made by the older rule, and no mark that they were made again.
void makeOldInitials(const QString& path, const QString& extra = {}) {
    Connection old;
    ASSERT_TRUE(old.open(path).ok());
    // The rows cover a name with spaces around it, one longer than the field, a missing one and
    // one whose initials are already right. The extra statement runs last, so a trigger in it
    // meets the finished rows.
    QStringList statements = {
        u"DELETE FROM Setting WHERE SettingId='PinYinRule'"_s,
        u"INSERT INTO Child (ChildId, ChildName, ChildPinYin) VALUES (1, ' 王梓萱 ', 'WZZ'), "
        u"(2, '欧阳娜娜小朋友', 'OYNNZ'), (3, NULL, NULL), (4, '张三', 'ZS')"_s,
        u"INSERT INTO Teacher (TeacId, TeacName, TeacPinYin) VALUES (1, '翟琪', 'DZ')"_s,
        u"INSERT INTO Leave (LeaveId, LeaveName, LeavePinYin) VALUES (1, '解晗', 'JZ')"_s};
    if (!extra.isEmpty()) statements << extra;
    for (const QString& sql : statements) ASSERT_TRUE(old.execute(sql).ok()) << sql.toStdString();
}

}  // namespace

TEST(Upgrade, MakesTheStoredInitialsOfAnOlderBookAgainOnce) {
    test::Book book;
    makeOldInitials(book.databasePath());
    book.open();
    AppContext& app = book.app();
    // The spaces around the name do not count, and 萱 gives X where the older rule gave Z.
    EXPECT_EQ(app.child.find(1)->childPinYin, u"WZX"_s);
    EXPECT_EQ(app.child.find(2)->childPinYin, u"OYNNX"_s);  // cut to the field's five letters
    EXPECT_TRUE(app.child.find(3)->childPinYin.isEmpty());
    EXPECT_EQ(app.teacher.find(1)->teacPinYin, u"ZQ"_s);
    EXPECT_EQ(app.leave.find(1)->leavePinYin, u"XH"_s);
    EXPECT_EQ(book.text(u"SELECT SettingValue FROM Setting WHERE SettingId='PinYinRule'"_s), u"2"_s);
    EXPECT_FALSE(app.conn.inTransaction());

    // A book that carries the mark is left as it is, whatever its initials.
    book.sql(u"UPDATE Child SET ChildPinYin='WZZ' WHERE ChildId=1"_s);
    // The program's connection is closed before hashing, so the file is compared at rest.
    app.conn.close();
    const QByteArray before = hashOf(book.databasePath());
    Connection again;
    ASSERT_TRUE(again.open(book.databasePath()).ok());
    ASSERT_TRUE(renewStoredInitials(again).ok());
    again.close();
    EXPECT_EQ(hashOf(book.databasePath()), before);
}

TEST(Upgrade, InitialsThatCannotAllBeWrittenAreNotWrittenAtAll) {
    test::Book book;
    // Leave alone refuses its update, so Child and Teacher show whether the work done for them is
    // undone.
    makeOldInitials(
        book.databasePath(),
        u"CREATE TRIGGER nope BEFORE UPDATE ON Leave BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    Connection conn;
    ASSERT_TRUE(conn.open(book.databasePath()).ok());
    EXPECT_FALSE(renewStoredInitials(conn).ok());
    EXPECT_FALSE(conn.inTransaction());
    auto rows = conn.query(
        u"SELECT (SELECT ChildPinYin FROM Child WHERE ChildId=1), (SELECT TeacPinYin FROM "
        u"Teacher), (SELECT count(*) FROM Setting WHERE SettingId='PinYinRule')"_s);
    ASSERT_TRUE(rows.ok());
    // The old initials are back and the mark is absent, so a later start will take the book up
    // again. The count is written as a qint64 because a Value compares by the type it holds as
    // well as by content.
    EXPECT_EQ(rows->rows[0], (std::vector<Value>{u"WZZ"_s, u"DZ"_s, qint64(0)}));
}
