/*
 * Turns the declared schema of a row type into one INSERT statement and runs it once per row. The
 * constructor builds and prepares the statement; insert trims the row to its widths, binds the
 * cells in declaration order, steps and resets, so that the same statement serves the next row. A
 * failed prepare is reported not by the constructor but by each insert. The connection is borrowed
 * and must outlive the writer, which owns the statement.
 */
#pragma once

#include "core/schema.h"
#include "platform/result.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <string>

namespace tamsel {

// Inserts rows of one table through one prepared statement, columns and widths taken from the table's
// declaration, so that the rows are the ones the program itself would write.
template <Stored Row>
class RowWriter {
    static constexpr const auto& S = schema<Row>;

  public:
    explicit RowWriter(sqlite3* db) : db_(db) {
        std::string names, marks;
        // The fold visits the columns in order; for columns A and B it leaves "A","B" in names and
        // ?,? in marks.
        std::apply(
            [&](const auto&... c) {
                ((names += (names.empty() ? "\"" : ",\"") + std::string(c.name) + '"',
                  marks += marks.empty() ? "?" : ",?"),
                 ...);
            },
            S.columns);
        if constexpr (S.photo != nullptr) {
            names += ",\"" + std::string(S.photo) + '"';
            marks += ",?";
        }
        const std::string sql =
            "INSERT INTO \"" + std::string(S.name) + "\" (" + names + ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~RowWriter() { sqlite3_finalize(stmt_); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // photo: the Base64 text for the table's photo column, empty for none.
    Result<void> insert(Row row, const QByteArray& photo = {}) {
        if (!stmt_) return failure(QString::fromUtf8(sqlite3_errmsg(db_)));
        cutWidths(row);
        int i = 1;
        // SQLite numbers parameters from 1 and the comma fold binds left to right, so afterwards i
        // is the place of the photo, which the constructor put last.
        std::apply([&](const auto&... c) { (bindCell(i++, row.*(c.member)), ...); }, S.columns);
        if constexpr (S.photo != nullptr) {
            // SQLITE_STATIC avoids a copy: photo outlives the step, and the next insert binds this
            // place anew before it steps.
            if (photo.isEmpty())
                sqlite3_bind_null(stmt_, i);
            else
                sqlite3_bind_text(stmt_, i, photo.constData(), int(photo.size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        if (rc != SQLITE_DONE) return failure(QString::fromUtf8(sqlite3_errmsg(db_)));
        ++rows_;
        return {};
    }

    int rows() const { return rows_; }

  private:
    void bindCell(int i, int v) { sqlite3_bind_int(stmt_, i, v); }
    void bindCell(int i, bool v) { sqlite3_bind_int(stmt_, i, v ? 1 : 0); }
    void bindCell(int i, Money v) { sqlite3_bind_int64(stmt_, i, v.raw()); }
    void bindCell(int i, const QString& v) {
        const QByteArray utf8 = v.toUtf8();
        // The buffer dies on return, before the step, so SQLite must take its own copy.
        sqlite3_bind_text(stmt_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindCell(int i, DateTime v) {
        if (v.isNull()) {
            sqlite3_bind_null(stmt_, i);
            return;
        }
        const QByteArray text = v.toStored().toLatin1();
        sqlite3_bind_text(stmt_, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rows_ = 0;
};

}  // namespace tamsel
