#pragma once

#include "platform/result.h"
#include "platform/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class QLockFile;

namespace SQLite {
class Database;
}

namespace tamsel {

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
    void close();
    // Closes and opens the same file again, keeping the lock (backup and restore).
    Result<void> reopen();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    // Bumped at every open, so that statements prepared on an older handle are dropped.
    quint64 generation() const { return generation_; }

    // Spans do not nest: true when this call began one.
    bool beginTrans();
    Result<void> commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return inTransaction_; }

    // Runs one statement; gives the number of rows it changed.
    Result<int> execute(const QString& sql, const SqlParams& params = {});
    Result<QueryRows> query(const QString& sql, const SqlParams& params = {});

    sqlite3* handle() const { return db_; }
    Error lastError() const;
    int changes() const;

  private:
    Result<void> openHandle();

    std::unique_ptr<SQLite::Database> database_;
    sqlite3* db_ = nullptr;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool inTransaction_ = false;
    quint64 generation_ = 0;
};

}  // namespace tamsel
