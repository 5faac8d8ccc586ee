#pragma once

#include "platform/result.h"
#include "platform/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace SQLite {
class Database;
}

namespace tamsel {

class BookLock;

// A value handed to a statement beside its text, never pasted into it.
using SqlParam = std::variant<std::nullptr_t, qint64, QString, QByteArray>;
using SqlParams = std::vector<SqlParam>;

// The rows of a one-off query, each cell as the database holds it: integer, text or nothing.
struct QueryRows {
    QStringList columns;
    std::vector<std::vector<Value>> rows;
    bool empty() const { return rows.empty(); }
};

// A statement prepared once and reset after every use.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const SqlParam& value);
    void bindAll(const SqlParams& params);
    void reset();

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The one connection of the run to Data.sdb. It never creates the file, and holds a lock beside it so that a
// second copy of the program cannot work on the same books.
class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database read-write. A missing, empty, truncated or foreign file is refused and left
    // as it is; so is a file that another running copy holds.
    Result<void> open(const QString& path);
    // The computer named by a lock file that another computer left beside the book (a folder carried over on
    // a USB disk); empty when the lock is none of that kind.
    static QString foreignHolder(const QString& path);
    // Takes away that computer's lock, once the office has confirmed that nobody there uses the book.
    static bool releaseForeignLock(const QString& path);
    void close();
    // Closes and opens the same file again, keeping the lock (backup and restore).
    Result<void> reopen();
    bool isOpen() const { return db_ != nullptr; }
    // Refused when the file takes no write (SQLite could open it for reading only), told as read-only.
    Result<void> writable() const;
    const QString& path() const { return path_; }
    // Bumped at every open, so that statements prepared on an older handle are dropped.
    quint64 generation() const { return generation_; }

    // Where the book's contents stand: the stamp moves with every write of this run or of another
    // connection, and with every open. Rows read at an unchanged stamp are what a new read would give.
    struct ContentStamp {
        quint64 generation = 0;
        qint64 dataVersion = 0;
        qint64 changes = 0;
        bool operator==(const ContentStamp&) const = default;
    };
    std::optional<ContentStamp> contentStamp();

    // Spans do not nest: true when this call began one.
    bool beginTrans();
    Result<void> commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return inTransaction_; }

    // Runs one statement; gives the number of rows it changed.
    Result<int> execute(const QString& sql, const SqlParams& params = {});
    Result<QueryRows> query(const QString& sql, const SqlParams& params = {});

    // Every statement that would write asks the gate first and is refused with its error. The gate holds
    // through close and open, for the run; an empty one lets every write through.
    using WriteGate = std::function<Result<void>()>;
    void setWriteGate(WriteGate gate) { gate_ = std::move(gate); }
    // True when the gate refuses writes; waits for it as a write would.
    bool writesRefused() const { return gate_ && !gate_().ok(); }
    // A book left in WAL mode goes back to its journal beside it, so that the book stays one file. Called
    // once the file is known to be a book of ours: a foreign file is never changed.
    Result<void> useRollbackJournal();

    sqlite3* handle() const { return db_; }
    Error lastError() const;
    int changes() const;

  private:
    // `recovering`: a journal or a WAL lies beside the book, and the file is judged after SQLite's recovery.
    Result<void> openHandle(bool recovering);
    Result<void> passGate(sqlite3_stmt* stmt) const;

    std::unique_ptr<SQLite::Database> database_;
    sqlite3* db_ = nullptr;
    QString path_;
    std::unique_ptr<BookLock> lock_;
    bool inTransaction_ = false;
    bool walMode_ = false;
    quint64 generation_ = 0;
    WriteGate gate_;
};

}  // namespace tamsel
