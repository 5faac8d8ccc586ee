/*
 * Checks the in-memory tables against the SQLite file behind them. Appends, changes and removals
 * are held in memory until writeBackRow, writeBack or a Transaction's commit sends them to the
 * book, while fill reads the rows back and revert drops what is unsaved. The tests look at both
 * sides, through the table and through direct SQL, because a failed or abandoned save has to leave
 * memory and file in agreement.
 */
#include "core/transaction.h"
#include "support/fixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

using namespace tamsel;
using namespace Qt::StringLiterals;

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override { book.open(); }
    test::Book book;
    AppContext& app() { return book.app(); }
};

TEST_F(TableTest, ARolledBackSaveGivesBackItsIdsAndRestoresTheRows) {
    ASSERT_TRUE(app().handle.append(Handle{5, u"周老师"_s, {}}).ok());
    ASSERT_TRUE(app().handle.writeBackRow(5).ok());
    // The ChargeList insert alone is refused, so the checks below show that the whole save is
    // undone and not just the failing part.
    book.sql(u"CREATE TRIGGER nope BEFORE INSERT ON ChargeList BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    {
        Transaction save(app().conn, app().trans, app().chargeList, app().handle);
        // The ids are drawn after the transaction begins, so their counters are rolled back with
        // the rows.
        const int transId = *app().store.getNextId(u"trans"_s);
        const int listId = *app().store.getNextId(u"chargelist"_s);
        EXPECT_EQ(transId, 1);
        ASSERT_TRUE(app().trans.append(Trans{transId, 1, 0, u"SF20261229001"_s}).ok());
        ASSERT_TRUE(app().chargeList.append(ChargeList{listId, transId, 1}).ok());
        app().handle.modify(5, [](Handle& h) { h.handleName = u"王老师"_s; });
        auto done = save.commit();
        ASSERT_FALSE(done.ok());
        EXPECT_TRUE(done.error().text.contains(u"refused"_s));
    }
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Trans"_s), 0);
    EXPECT_EQ(app().trans.count(), 0);
    EXPECT_EQ(app().chargeList.count(), 0);
    EXPECT_EQ(app().handle.find(5)->handleName, u"周老师"_s);
    EXPECT_FALSE(app().handle.hasChanges());
    EXPECT_EQ(*app().store.getNextId(u"trans"_s), 1);  // the id drawn inside came back

    book.sql(u"DROP TRIGGER nope"_s);
    // Id 1 and the same receipt number are free again, in memory as in the book.
    Transaction again(app().conn, app().trans);
    ASSERT_TRUE(app().trans.append(Trans{1, 1, 0, u"SF20261229001"_s}).ok());
    ASSERT_TRUE(again.commit().ok());
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Trans"_s), 1);
}

TEST_F(TableTest, LeavingWithoutCommitRollsBack) {
    {
        // The block ends without a commit, so the destructor has to take back the new row and
        // restore the removed one.
        Transaction save(app().conn, app().payMode);
        ASSERT_TRUE(app().payMode.append(PayMode{2, u"微信"_s}).ok());
        ASSERT_TRUE(app().payMode.remove(1));
    }
    EXPECT_EQ(app().payMode.count(), 1);
    EXPECT_EQ(app().payMode.find(1)->payModeName, u"现金"_s);
    EXPECT_EQ(book.number(u"SELECT count(*) FROM PayMode"_s), 1);
}

TEST_F(TableTest, TextIsCutToItsWidthInGbkBytes) {
    // A Chinese character takes two bytes in GBK: the seven of this name are 14 bytes, and the
    // five that stay are 10. The letters of the initials take one byte each and are cut to five.
    ASSERT_TRUE(
        app()
            .child.append(Child{.childId = 1, .childName = u"欧阳娜娜小明明"_s, .childPinYin = u"OYNNXMM"_s})
            .ok());
    ASSERT_TRUE(app().payMode.append(PayMode{2, u"支付宝扫码付款"_s}).ok());
    ASSERT_TRUE(app().child.writeBackRow(1).ok());
    EXPECT_EQ(app().child.find(1)->childName, u"欧阳娜娜小"_s);
    EXPECT_EQ(app().child.find(1)->childPinYin, u"OYNNX"_s);
    ASSERT_TRUE(app().child.fill().ok());
    EXPECT_EQ(app().child.find(1)->childName, u"欧阳娜娜小"_s);
}

TEST_F(TableTest, AnUpdateWritesOnlyTheChangedColumnsAndAMissingRowFails) {
    book.sql(u"INSERT INTO Child (ChildId, ChildName, Prepayment) VALUES (3, '李欣怡', NULL)"_s);
    ASSERT_TRUE(app().child.fill().ok());
    EXPECT_TRUE(app().child.find(3)->prepayment.isZero());
    // Memory shows the NULL as zero. Writing just the memo keeps the NULL; writing all columns
    // would replace it with 0.
    app().child.modify(3, [](Child& c) { c.childMemo = u"过敏"_s; });
    ASSERT_TRUE(app().child.writeBackRow(3).ok());
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Child WHERE ChildId=3 AND Prepayment IS NULL"_s), 1);

    book.sql(u"DELETE FROM Child WHERE ChildId=3"_s);
    // The row is gone from the book but still in memory, so the update reaches no row and must be
    // reported.
    app().child.modify(3, [](Child& c) { c.childMemo = u"又改"_s; });
    EXPECT_FALSE(app().child.writeBack().ok());
}

TEST_F(TableTest, FindsByKeyAndSkipsDeletedRows) {
    for (int id = 1; id <= 5; ++id)
        ASSERT_TRUE(app().handle.append(Handle{id, u"H"_s + QString::number(id)}).ok());
    EXPECT_FALSE(app().handle.append(Handle{3, u"again"_s}).ok());
    app().handle.remove(2);
    app().handle.remove(4);
    QStringList names;
    for (const Handle& h : app().handle) names << h.handleName;
    EXPECT_EQ(names, (QStringList{u"H1"_s, u"H3"_s, u"H5"_s}));
    EXPECT_EQ(app().handle.count(), 3);
    EXPECT_EQ(app().handle.find(2), nullptr);
    app().handle.revert();
    EXPECT_EQ(app().handle.count(), 0);
}

TEST_F(TableTest, ATableUnreadableAtStartRefusesWrites) {
    book.sql(u"ALTER TABLE Sms RENAME TO SmsGone"_s);
    ASSERT_FALSE(app().sms.fill().ok());
    app().sms.markUnreadable(Error{u"no such table"_s});
    // The table is back before the save, so the refusal comes from the mark and lasts although the
    // table could be read by now.
    book.sql(u"ALTER TABLE SmsGone RENAME TO Sms"_s);
    ASSERT_TRUE(app().sms.append(Sms{1, u"明天放假"_s}).ok());
    Transaction save(app().conn, app().sms);
    EXPECT_FALSE(save.commit().ok());
    EXPECT_EQ(book.number(u"SELECT count(*) FROM Sms"_s), 0);
}

// A fill reads nothing while the book stands as it was read, and reads again after whatever changed it.
TEST_F(TableTest, AFillReadsAgainOnlyWhenTheBookHasChanged) {
    int reads = 0;
    // SQLite calls this as a statement starts. The lambda captures nothing, as a C callback must,
    // and gets the counter through the context pointer.
    sqlite3_trace_v2(
        app().conn.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void* stmt, void*) {
            if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
                    .contains(u"FROM \"Handle\""_s))
                ++*static_cast<int*>(count);
            return 0;
        },
        &reads);
    ASSERT_TRUE(app().handle.append(Handle{5, u"周老师"_s, {}}).ok());
    ASSERT_TRUE(app().handle.writeBackRow(5).ok());
    // The write just made counts as a change, so the first fill does read.
    ASSERT_TRUE(app().handle.fill().ok());
    ASSERT_EQ(reads, 1);
    ASSERT_TRUE(app().handle.fill().ok());
    EXPECT_EQ(reads, 1);  // nothing changed

    const auto elsewhere = [&] {  // another program's connection, as the outside judge would write
        sqlite3* other = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(book.databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "UPDATE Handle SET HandleName='王老师'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    };
    // The cases run in order: the buffered change to 赵老师 is dropped by the fill, which brings back
    // the 李老师 that the case before it stored.
    const struct {
        const char* what;
        std::function<void()> change;
        QString name;
    } cases[] = {
        {"another connection's write", elsewhere, u"王老师"_s},
        {"this run's own statement", [&] { book.sql(u"UPDATE Handle SET HandleName='李老师'"_s); },
         u"李老师"_s},
        {"a buffered change", [&] { app().handle.modify(5, [](Handle& h) { h.handleName = u"赵老师"_s; }); },
         u"李老师"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = reads;
        c.change();
        ASSERT_TRUE(app().handle.fill().ok());
        EXPECT_EQ(reads, before + 1);
        EXPECT_EQ(app().handle.find(5)->handleName, c.name);
        EXPECT_FALSE(app().handle.hasChanges());
    }
}
