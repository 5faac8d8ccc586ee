/*
 * Opens the book, runs statements on it and keeps the state of its one transaction. Opening goes
 * from a check of the raw file header to the lock, then to SQLite's own recovery and a first read
 * of the schema; a failure on the way leaves no open handle. execute and query share one path:
 * prepare, ask the write gate, bind, step to the end. The generation counter moves whenever a
 * handle is opened or dropped, so that whatever was tied to the older handle can be recognised.
 */
#include "core/connection.h"

#include "core/book_lock.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Joins four header bytes, highest first: 00 00 01 02 gives 258. The cast to quint8 comes first
// because char may be signed, and a byte such as 0x80 would otherwise spread its sign over the
// higher bits. The caller must have checked that at + 3 lies inside the array.
quint32 bigEndian(const QByteArray& b, int at) {
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
           (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
}

// Refuses what SQLite would quietly take for an empty database, or would only find broken much later. Gives
// whether the file is in WAL mode. Its size is judged only when `whole`: beside a journal of a save cut short
// or a WAL, the file holds its pages only once SQLite has recovered them.
Result<bool> checkFile(const QString& path, bool whole) {
    QFile file(path);
    if (!file.exists()) return failure(u"数据库文件不存在："_s + path);
    if (!file.open(QIODevice::ReadOnly)) return failure(u"数据库文件无法读取："_s + file.errorString());
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return failure(u"数据库文件已损坏或格式不正确。"_s);
    // The page size is stored in two bytes, so 65536 does not fit and is written as 1. Bytes 10 00
    // give 4096. SQLite allows powers of two from 512 up; the test with pageSize - 1 finds any
    // other number.
    quint32 pageSize = (quint32(quint8(header[16])) << 8) | quint32(quint8(header[17]));
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return failure(u"数据库文件已损坏或格式不正确。"_s);
    const bool wal = header[18] == 2;
    if (!whole) return wal;
    const quint32 changeCounter = bigEndian(header, 24);
    const quint32 pages = bigEndian(header, 28);
    const quint32 validFor = bigEndian(header, 92);
    // The page count in the header counts only when the two change counters agree; an older writer
    // may have left it out of date. With 10 pages of 4096 bytes, a file shorter than 40960 bytes
    // is cut short. A longer file passes this test.
    if (validFor == changeCounter && pages > 0 && file.size() < qint64(pages) * pageSize)
        return failure(u"数据库文件不完整（已被截断）。"_s);
    if (file.size() % pageSize != 0) return failure(u"数据库文件不完整（已被截断）。"_s);
    return wal;
}

// A journal that a killed save left, or a WAL with commits not yet in the file: SQLite recovers either at
// the first read. An empty one holds nothing to recover.
bool recoveryBeside(const QString& path) {
    // QFileInfo gives size 0 for a file that does not exist, so a missing journal and an empty one
    // are treated alike.
    return QFileInfo(path + u"-journal"_s).size() > 0 || QFileInfo(path + u"-wal"_s).size() > 0;
}

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        // After a failed prepare stmt_ stays null, which is what ok() reports; finalizing null
        // does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// The case numbers are the positions of the types in SqlParam, so a change of order there must be
// followed here. Only nullptr binds NULL: a null QString becomes an empty text.
void Statement::bind(int index, const SqlParam& value) {
    switch (value.index()) {
        case 0:
            sqlite3_bind_null(stmt_, index);
            break;
        case 1:
            sqlite3_bind_int64(stmt_, index, std::get<qint64>(value));
            break;
        case 2: {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, as utf8 is gone at the end of this
            // case, before the statement is stepped.
            sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const QByteArray& blob = std::get<QByteArray>(value);
            sqlite3_bind_blob(stmt_, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

void Statement::bindAll(const SqlParams& params) {
    // SQLite numbers parameters from 1: params[0] goes to the first placeholder.
    for (size_t i = 0; i < params.size(); ++i) bind(int(i) + 1, params[i]);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bound values; without this a parameter not bound again would carry
    // the value of the previous use.
    sqlite3_clear_bindings(stmt_);
}

Connection::Connection() = default;

Connection::~Connection() {
    close();
}

Result<void> Connection::open(const QString& path) {
    close();
    path_ = QFileInfo(path).absoluteFilePath();
    // Asked before SQLite touches the file, since its recovery takes the journal or WAL away and
    // the answer would then be lost.
    const bool recovering = recoveryBeside(path_);
    auto checked = checkFile(path_, !recovering);
    if (!checked) return checked.error();
    walMode_ = *checked;
    // Only the run that holds the book recovers what a killed one left.
    auto lock = BookLock::take(path_);
    // The file check comes before the lock, so a missing or foreign file gets no mark beside it.
    if (!lock) return lock.error();
    lock_ = std::move(*lock);
    if (auto opened = openHandle(recovering); !opened) {
        // A book that did not open must not stay marked as in use.
        lock_.reset();
        return opened;
    }
    return {};
}

QString Connection::foreignHolder(const QString& path) {
    return BookLock::foreignHolder(path);
}

bool Connection::releaseForeignLock(const QString& path) {
    return BookLock::releaseForeignLock(path);
}

// Expects the lock to be held already. The handle stays in the local db until the last check has
// passed, so an early return or an exception closes it and database_ is not set.
Result<void> Connection::openHandle(bool recovering) {
    try {
        // Without OPEN_CREATE a file that vanished since the check is an error and not a new empty
        // book. NOMUTEX leaves out SQLite's own locking, so two threads must not use this
        // connection at the same time.
        auto db = std::make_unique<SQLite::Database>(path_.toStdString(),
                                                     SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
        db->setBusyTimeout(3000);
        sqlite3* handle = db->getHandle();
        sqlite3_extended_result_codes(handle, 1);
        // An unknown name in double quotes is an error, never the text of that name.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        if (recovering) {
            // Before anything reads the schema: a read of page 1 alone plays the journal back or takes the
            // WAL in. The WAL's pages then go into the file, so that the file holds every page and is judged
            // as any other.
            try {
                db->exec("PRAGMA schema_version");
            } catch (const SQLite::Exception& e) {
                // SQLite finds a file cut short too: it is told as such, as without anything beside it.
                if ((e.getErrorCode() & 0xff) == SQLITE_CORRUPT)
                    if (auto whole = checkFile(path_, true); !whole) return whole.error();
                // Goes to the outer handler, which turns it into an Error.
                throw;
            }
            if (walMode_) {
                SQLite::Statement fold(*db, "PRAGMA wal_checkpoint(TRUNCATE)");
                // The first column is 1 when another connection kept the checkpoint from
                // finishing; pages could then still be missing from the file, and the size check
                // below would judge it wrongly.
                if (fold.executeStep() && fold.getColumn(0).getInt() != 0)
                    return Error{u"未能把日志中的数据写入数据库文件。"_s, SQLITE_BUSY};
            }
            auto whole = checkFile(path_, true);
            if (!whole) return whole.error();
            // Read again, because recovery may have rewritten the first page and with it the
            // journal mode.
            walMode_ = *whole;
        }
        // EXTRA also syncs the folder after the journal is deleted, so a power cut just after a
        // commit does not bring the journal back and undo the save. Foreign key clauses in the
        // schema are not enforced on this connection.
        db->exec("PRAGMA synchronous=EXTRA; PRAGMA foreign_keys=OFF;");
        // SQLite opens lazily; counting the schema's rows makes it read the file now, so a book it
        // cannot read fails here and not at the first query.
        SQLite::Statement check(*db, "SELECT count(*) FROM sqlite_master");
        check.executeStep();
        database_ = std::move(db);
    } catch (const SQLite::Exception& e) {
        return Error{QString::fromUtf8(e.what()), e.getExtendedErrorCode()};
    }
    db_ = database_->getHandle();
    inTransaction_ = false;
    ++generation_;
    return {};
}

Result<void> Connection::writable() const {
    // 1 means read-only and 0 writable. Without an open handle there is nothing to judge, and the
    // call succeeds.
    if (db_ && sqlite3_db_readonly(db_, "main") == 1)
        return Error{u"数据库文件不允许写入："_s + path_, SQLITE_READONLY};
    return {};
}

void Connection::close() {
    if (db_) {
        if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        db_ = nullptr;
        database_.reset();
        ++generation_;
    }
    inTransaction_ = false;
    // Released last, when the handle is closed, so that the next holder of the book does not meet
    // this run's handle still on it.
    lock_.reset();
}

// Unlike close, this leaves lock_ alone, so no other run can take the book in between. After a
// failure the connection is closed but the lock is still held, until close or the next open.
Result<void> Connection::reopen() {
    if (db_) {
        if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        db_ = nullptr;
        database_.reset();
        ++generation_;
    }
    // Judged afresh, since the file at this path may have been replaced while the connection was
    // closed.
    const bool recovering = recoveryBeside(path_);
    auto checked = checkFile(path_, !recovering);
    if (!checked) return checked.error();
    walMode_ = *checked;
    return openHandle(recovering);
}

Result<void> Connection::useRollbackJournal() {
    if (!walMode_) return {};
    auto done = query(u"PRAGMA journal_mode=DELETE"_s);
    if (!done) return done.error();
    walMode_ = false;
    return {};
}

Result<void> Connection::passGate(sqlite3_stmt* stmt) const {
    // Reading statements pass without a call to the gate, which may block until a verdict is
    // there. A statement counts as writing by what SQLite prepared, not by its text.
    if (!gate_ || sqlite3_stmt_readonly(stmt)) return {};
    return gate_();
}

// False means either that a span is already running or that none could be started. Only the caller
// that got true may end the span; a nested caller that committed would cut the outer one short.
bool Connection::beginTrans() {
    if (!db_ || inTransaction_) return false;
    // IMMEDIATE takes the write lock at once, so a busy book shows here, after the 3000 ms wait,
    // and not halfway through the writes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    inTransaction_ = true;
    return true;
}

Result<void> Connection::commitTrans() {
    if (!db_) return failure(u"数据库没有打开。"_s);
    if (!inTransaction_) return {};
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Taken before the ROLLBACK, which would overwrite the handle's message. The rollback is
        // needed because a COMMIT refused as busy leaves the transaction open.
        const Error error = lastError();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        inTransaction_ = false;
        return error;
    }
    inTransaction_ = false;
    return {};
}

void Connection::rollbackTrans() {
    if (db_ && inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Without a span this does nothing, so it may also follow a commitTrans that failed and
    // already rolled back.
    inTransaction_ = false;
}

// Describes the latest call on the handle, so it must be read before any other call is made on it.
Error Connection::lastError() const {
    if (!db_) return failure(u"数据库没有打开。"_s);
    return Error{QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_)};
}

std::optional<Connection::ContentStamp> Connection::contentStamp() {
    if (!db_) return std::nullopt;
    // The pragma starts a read of its own, so it sees what other connections committed meanwhile.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<ContentStamp> stamp;
    // Three counters, as none covers all: data_version moves only for commits of other
    // connections, total_changes only for rows changed through this one. An update of 3 rows here
    // adds 3 to changes and leaves dataVersion as it was.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        stamp = ContentStamp{generation_, sqlite3_column_int64(stmt, 0), sqlite3_total_changes64(db_)};
    sqlite3_finalize(stmt);
    return stamp;
}

int Connection::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

Result<int> Connection::execute(const QString& sql, const SqlParams& params) {
    // SQLite prepares a blank text without an error but gives no statement, and lastError would
    // then have no failure to tell.
    if (sql.trimmed().isEmpty()) return failure(u"没有语句。"_s);
    if (!db_) return failure(u"数据库没有打开。"_s);
    const QByteArray text = sql.toUtf8();
    Statement stmt(db_, text.constData());
    if (!stmt.ok()) return lastError();
    if (auto passed = passGate(stmt.get()); !passed) return passed.error();
    stmt.bindAll(params);
    int rc = SQLITE_ROW;
    // Rows are skipped, but stepping goes on to the end, so that a statement which also returns
    // rows does all its work.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return lastError();
    return sqlite3_changes(db_);
}

Result<QueryRows> Connection::query(const QString& sql, const SqlParams& params) {
    if (!db_) return failure(u"数据库没有打开。"_s);
    const QByteArray text = sql.toUtf8();
    Statement stmt(db_, text.constData());
    if (!stmt.ok()) return lastError();
    if (auto passed = passGate(stmt.get()); !passed) return passed.error();
    stmt.bindAll(params);
    QueryRows out;
    const int n = sqlite3_column_count(stmt.get());
    for (int i = 0; i < n; ++i) out.columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<Value> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt.get(), i)) {
                case SQLITE_INTEGER:
                    row[size_t(i)] = qint64(sqlite3_column_int64(stmt.get(), i));
                    break;
                // The cell keeps the default Value, which stands for nothing.
                case SQLITE_NULL:
                    break;
                default: {
                    // Reals and blobs also come out as text. sqlite3_column_text must come before
                    // sqlite3_column_bytes: it may convert the cell, and the length has to be that
                    // of the converted text.
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), i));
                    row[size_t(i)] = QString::fromUtf8(p, sqlite3_column_bytes(stmt.get(), i));
                }
            }
        }
        out.rows.push_back(std::move(row));
    }
    // An error halfway discards the rows already read, so a caller never takes a part for the
    // whole.
    if (rc != SQLITE_DONE) return lastError();
    return out;
}

}  // namespace tamsel
