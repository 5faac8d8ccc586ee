/*
 * Holds the rows of a table in memory as typed structs and writes back what changed, with the SQL
 * and the cell conversions derived from schema<Row>. A row keeps its slot until the next full
 * read: removing it only marks the slot dead, and index_ still leads there. Before a row's first
 * change its old state is copied into changes_; writeBack compares that copy with the present row
 * to choose INSERT, UPDATE or DELETE. The caller then calls acceptChanges after the commit, or
 * revert to put the copies back.
 */
#pragma once

#include "core/connection.h"
#include "core/schema.h"
#include "platform/result.h"

#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tamsel {

// The rows of one table held in memory, with a buffer of the rows changed since the last save.
class TableBase {
  public:
    TableBase(Connection& conn, const char* name) : conn_(conn), name_(name) {}
    virtual ~TableBase() = default;
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;

    const char* name() const { return name_; }
    Connection& connection() const { return conn_; }

    virtual Result<void> fill() = 0;
    // Sends every buffered change to the database; the buffer stays until acceptChanges or revert.
    virtual Result<void> writeBack() = 0;
    // Takes back every buffered change: additions, edits and deletions.
    virtual void revert() = 0;
    // After a commit: what the buffer held is now what the database holds.
    virtual void acceptChanges() = 0;
    virtual bool hasChanges() const = 0;
    virtual int count() const = 0;

    // A table that could not be read at start refuses writes for the run: its rows only seem absent.
    void markUnreadable(const Error& why) { unreadable_ = why; }
    bool readable() const { return !unreadable_.has_value(); }

  protected:
    // Asked by the methods that write to the database, not by those that only buffer: on an
    // unreadable table append still works in memory, and the save is what fails.
    Result<void> checkWritable() const {
        if (unreadable_)
            return failure(QString::fromUtf8(name_) +
                           QStringLiteral(" 表启动时未能读取，本次运行不能保存：") + unreadable_->text);
        return {};
    }

    Connection& conn_;
    // Kept as a pointer and not copied, so the text must outlive the table.
    const char* name_;
    std::optional<Error> unreadable_;
};

namespace detail {

// Shares the storage of short texts that repeat down a column (units, ways of payment, statuses).
class TextPool {
  public:
    // A repeated text comes back as a copy of one QString, and such copies share their storage.
    // The length n counts UTF-8 bytes, so the limit of 15 lets through five Chinese characters of
    // three bytes each.
    QString get(const char* p, int n) {
        if (n == 0) return {};
        if (n > 15) return QString::fromUtf8(p, n);
        std::string key(p, size_t(n));
        if (auto it = pool_.find(key); it != pool_.end()) return it->second;
        QString s = QString::fromUtf8(p, n);
        // Once the pool is full, new texts are still returned but no longer shared, which bounds
        // the map when a column holds mostly different texts.
        if (pool_.size() < 8192) pool_.emplace(std::move(key), s);
        return s;
    }

  private:
    std::unordered_map<std::string, QString> pool_;
};

// SQLite gives 0 for a NULL cell, so in memory NULL cannot be told from 0, nor from false or a
// zero amount in the two overloads below.
inline void readCell(sqlite3_stmt* s, int i, int& out, TextPool&) {
    out = sqlite3_column_int(s, i);
}
inline void readCell(sqlite3_stmt* s, int i, bool& out, TextPool&) {
    out = sqlite3_column_int(s, i) != 0;
}
inline void readCell(sqlite3_stmt* s, int i, Money& out, TextPool&) {
    out = Money::fromRaw(sqlite3_column_int64(s, i));
}
inline void readCell(sqlite3_stmt* s, int i, QString& out, TextPool& pool) {
    // The text must be asked for before its byte count, since the call may convert the cell.
    // SQLite owns the memory only until the next step, so the text is copied at once.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    out = p ? pool.get(p, sqlite3_column_bytes(s, i)) : QString();
}
inline void readCell(sqlite3_stmt* s, int i, DateTime& out, TextPool&) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    out = p ? DateTime::fromStored(p, sqlite3_column_bytes(s, i)) : DateTime();
}

// The cellParam overloads are the way back from readCell: what they bind must read back as an
// equal value, or a saved row would differ from the one in memory.
inline SqlParam cellParam(int v) {
    return qint64(v);
}
inline SqlParam cellParam(bool v) {
    return qint64(v ? 1 : 0);
}
inline SqlParam cellParam(Money v) {
    return v.raw();
}
inline SqlParam cellParam(const QString& v) {
    return v;
}
inline SqlParam cellParam(DateTime v) {
    // A null date is stored as NULL, which readCell turns into a null date again.
    return v.isNull() ? SqlParam(nullptr) : SqlParam(v.toStored());
}

const char* sqlType(ColumnKind kind);

}  // namespace detail

template <Stored Row>
QString createTableSql() {
    QString sql =
        QStringLiteral("CREATE TABLE \"") + QString::fromUtf8(schema<Row>.name) + QStringLiteral("\" (");
    // Turns false after the first column, so that the separator stands between columns and not
    // before the first.
    bool first = true;
    std::apply(
        [&](const auto&... c) {
            ((sql += (first ? QString() : QStringLiteral(", ")) + u'"' + QString::fromUtf8(c.name) + u'"' +
                     u' ' + QString::fromUtf8(detail::sqlType(c.kind)),
              first = false),
             ...);
        },
        schema<Row>.columns);
    // The photo column is not among the schema's columns, so reading rows never loads photos;
    // loadPhoto and storePhoto reach it by name.
    if (schema<Row>.photo)
        sql += QStringLiteral(", \"") + QString::fromUtf8(schema<Row>.photo) + QStringLiteral("\" TEXT");
    return sql + u')';
}

template <Stored Row>
class Table final : public TableBase {
    static constexpr const auto& S = schema<Row>;
    static constexpr size_t N = std::remove_cvref_t<decltype(S)>::size;

  public:
    using Key = KeyOf<Row>;

    // condition: what the rows are selected by (empty: every row).
    explicit Table(Connection& conn, QString condition = {})
        : TableBase(conn, S.name), defaultCondition_(std::move(condition)) {}

    // --- reading -------------------------------------------------------------------------------------
    const Row* find(Key id) const {
        // The pointer leads into rows_, so it holds only until a row is added or the table is
        // filled again. A removed row still has a slot, hence the test of alive_.
        const int slot = slotOf(id);
        return slot >= 0 && alive_[size_t(slot)] ? &rows_[size_t(slot)] : nullptr;
    }
    bool contains(Key id) const { return find(id) != nullptr; }
    int count() const override { return alive_count_; }

    class const_iterator {
      public:
        using value_type = Row;
        // Skipping at once makes begin() land on the first live row, or on end() when there is
        // none.
        const_iterator(const Table* t, size_t i) : t_(t), i_(i) { skip(); }
        const Row& operator*() const { return t_->rows_[i_]; }
        const Row* operator->() const { return &t_->rows_[i_]; }
        const_iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

      private:
        void skip() {
            while (i_ < t_->rows_.size() && !t_->alive_[i_]) ++i_;
        }
        const Table* t_;
        size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, rows_.size()}; }

    // Rows by their place in memory, dead ones included: what a grid's view indexes.
    size_t slotCount() const { return rows_.size(); }
    // The slot is not checked and must be below slotCount(). A dead slot gives the values it last
    // held.
    const Row& atSlot(size_t slot) const { return rows_[slot]; }
    bool aliveAt(size_t slot) const { return alive_[slot] != 0; }
    // The slot of a live row, -1 for none.
    int slotOfKey(Key id) const {
        const int slot = slotOf(id);
        return slot >= 0 && alive_[size_t(slot)] ? slot : -1;
    }

    // --- buffered changes ---------------------------------------------------------------------------
    // Adds a row; its key must not be in use.
    Result<void> append(Row row) {
        cutWidths(row);
        const Key id = keyOf(row);
        // Only a live row blocks its key. When row 7 is removed and a new 7 appended before a
        // save, the new one takes the old slot and is saved as an UPDATE against the old values.
        if (find(id)) return failure(QStringLiteral("关键字重复：") + keyText(id));
        // Must come before place: afterwards find would see the new row, and it would be buffered
        // as one that the database already has.
        remember(id);
        place(id, std::move(row));
        return {};
    }

    // Changes one row in place; the key stays as it is.
    template <class F>
    bool modify(Key id, F&& change) {
        const int slot = slotOf(id);
        if (slot < 0 || !alive_[size_t(slot)]) return false;
        remember(id);
        Row& row = rows_[size_t(slot)];
        // The callback works on the row inside rows_, so it must not append to this table, which
        // could move the rows under it.
        change(row);
        // Puts the key back if the callback changed it, since index_, changes_ and the WHERE of
        // the update all go by the old one.
        row.*(S.key().member) = id;
        cutWidths(row);
        return true;
    }

    bool remove(Key id) {
        const int slot = slotOf(id);
        if (slot < 0 || !alive_[size_t(slot)]) return false;
        // The old values are copied while the row is still alive; find gives nothing for a dead
        // one.
        remember(id);
        alive_[size_t(slot)] = 0;
        --alive_count_;
        return true;
    }

    template <class Pred>
    int removeIf(Pred&& pred) {
        // The keys are gathered first, so pred sees the table unchanged while it judges the rows.
        std::vector<Key> ids;
        for (const Row& r : *this)
            if (pred(r)) ids.push_back(keyOf(r));
        for (Key id : ids) remove(id);
        return int(ids.size());
    }

    bool hasChanges() const override { return !changes_.empty(); }
    // Also true for a row that was edited back to its old values; writeOne then finds no
    // difference and sends nothing.
    bool isChanged(Key id) const { return changes_.count(id) != 0; }

    Result<void> writeBack() override {
        if (auto w = checkWritable(); !w) return w;
        // Goes in the order in which the rows were first touched, which the hash map does not
        // keep. It stops at the first failure with the earlier statements already sent, so the
        // caller needs a span to roll back.
        for (const Key& id : order_)
            if (auto r = writeOne(id); !r) return r;
        return {};
    }

    // Writes one row's change on its own and takes it as saved (single-record editors, outside a span).
    Result<void> writeBackRow(Key id) {
        if (auto w = checkWritable(); !w) return w;
        if (!changes_.contains(id)) return {};
        if (auto r = writeOne(id); !r) return r;
        // Reached only after a successful write; after a failure the change stays buffered and can
        // be tried again or reverted.
        forget(id);
        return {};
    }

    void revert() override {
        // restore reads the copies in changes_, so the buffer is cleared only afterwards.
        for (const Key& id : order_) restore(id);
        changes_.clear();
        order_.clear();
    }

    void revertRow(Key id) {
        if (!changes_.contains(id)) return;
        restore(id);
        forget(id);
    }

    void acceptChanges() override {
        // The rows already hold the new values; only the old copies go.
        changes_.clear();
        order_.clear();
    }

    // --- reading from the database ------------------------------------------------------------------
    // Reads the table again, unless nothing in the book has changed since the last read and nothing is
    // buffered: a refresh of ten years of children then costs nothing.
    Result<void> fill() override {
        // Taken before the read, so that a change to the book during the read makes the next fill
        // read again. Without a stamp the table is read each time.
        const auto stamp = conn_.contentStamp();
        if (stamp && filledAt_ == stamp && changes_.empty()) return {};
        auto filled = fillWhere(defaultCondition_, {});
        // Set after fillWhere, which clears it at its start.
        if (filled) filledAt_ = stamp;
        return filled;
    }

    // Replaces every row by those of the table that meet the condition; the buffer is dropped.
    Result<void> fillWhere(const QString& condition, const SqlParams& params) {
        // These rows may be only a selection, so the next fill must not take the table for up to
        // date.
        filledAt_.reset();
        if (!conn_.isOpen()) return failure(QStringLiteral("数据库没有打开。"));
        const QByteArray sql = selectSql(condition).toUtf8();
        Statement stmt(conn_.handle(), sql.constData());
        if (!stmt.ok()) return conn_.lastError();
        stmt.bindAll(params);
        // Rows are gathered apart and swapped in at the end, so a read that fails midway leaves
        // the old rows, the index and the buffer as they were.
        std::vector<Row> rows;
        detail::TextPool pool;
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            Row& row = rows.emplace_back();
            // The fold runs from left to right, so i counts the columns in the order in which
            // selectSql names them.
            int i = 0;
            std::apply(
                [&](const auto&... c) { (detail::readCell(stmt.get(), i++, row.*(c.member), pool), ...); },
                S.columns);
        }
        if (rc != SQLITE_DONE) return conn_.lastError();
        rows_ = std::move(rows);
        alive_.assign(rows_.size(), 1);
        alive_count_ = int(rows_.size());
        index_.clear();
        index_.reserve(rows_.size());
        // Should two rows bear the same key, the index leads to the later one.
        for (size_t i = 0; i < rows_.size(); ++i) index_.insert_or_assign(keyOf(rows_[i]), int(i));
        changes_.clear();
        order_.clear();
        return {};
    }

    // Reads one row again; a row with buffered changes keeps them. A row gone from the database leaves.
    Result<void> refreshRow(Key id) {
        if (changes_.contains(id)) return {};
        // An empty condition leaves the SELECT without a WHERE, so one can be added here. The
        // default condition is not applied: a row outside it comes in as well.
        const QByteArray sql = (selectSql(QString()) + QStringLiteral(" WHERE \"") +
                                QString::fromUtf8(S.key().name) + QStringLiteral("\"=?"))
                                   .toUtf8();
        Statement stmt(conn_.handle(), sql.constData());
        if (!stmt.ok()) return conn_.lastError();
        stmt.bind(1, detail::cellParam(id));
        detail::TextPool pool;
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            Row row;
            int i = 0;
            std::apply(
                [&](const auto&... c) { (detail::readCell(stmt.get(), i++, row.*(c.member), pool), ...); },
                S.columns);
            // Placed without remember, so the fresh values count as the database's own and not as
            // a change.
            place(id, std::move(row));
        } else if (rc == SQLITE_DONE) {
            const int slot = slotOf(id);
            if (slot >= 0 && alive_[size_t(slot)]) {
                alive_[size_t(slot)] = 0;
                --alive_count_;
            }
        } else {
            return conn_.lastError();
        }
        return {};
    }

    // --- photos --------------------------------------------------------------------------------------
    Result<QString> loadPhoto(Key id) const {
        if (!S.photo) return QString();
        auto rows = conn_.query(QStringLiteral("SELECT \"") + QString::fromUtf8(S.photo) +
                                    QStringLiteral("\" FROM \"") + QString::fromUtf8(S.name) +
                                    QStringLiteral("\" WHERE \"") + QString::fromUtf8(S.key().name) +
                                    QStringLiteral("\"=?"),
                                {detail::cellParam(id)});
        if (!rows) return rows.error();
        if (rows->empty()) return QString();
        const Value& v = rows->rows[0][0];
        return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
    }

    // Goes straight to the database and past the buffer, so revert does not take it back.
    Result<void> storePhoto(Key id, const QString& base64) {
        if (auto w = checkWritable(); !w) return w;
        if (!S.photo) return {};
        auto done = conn_.execute(
            QStringLiteral("UPDATE \"") + QString::fromUtf8(S.name) + QStringLiteral("\" SET \"") +
                QString::fromUtf8(S.photo) + QStringLiteral("\"=? WHERE \"") +
                QString::fromUtf8(S.key().name) + QStringLiteral("\"=?"),
            {base64.isEmpty() ? SqlParam(nullptr) : SqlParam(base64), detail::cellParam(id)});
        if (!done) return done.error();
        // A row that was appended but not yet written has no record to update and ends here too,
        // so it must be written before its photo.
        if (*done != 1) return failure(QStringLiteral("要保存的记录已不存在。"));
        return {};
    }

  private:
    struct Change {
        // False for an added row. Together with whether the row is alive at the save, this decides
        // the statement that writeOne sends.
        bool existed;               // the row was in the database when the buffer began
        std::optional<Row> before;  // its values then
    };

    // Puts a live row under its key: back into the slot it had, or into a new one at the end.
    void place(Key id, Row row) {
        const int slot = slotOf(id);
        if (slot >= 0) {
            if (!alive_[size_t(slot)]) ++alive_count_;
            rows_[size_t(slot)] = std::move(row);
            alive_[size_t(slot)] = 1;
        } else {
            // The new slot is the present size, so this must come before the push_back.
            index_.emplace(id, int(rows_.size()));
            rows_.push_back(std::move(row));
            alive_.push_back(1);
            ++alive_count_;
        }
    }

    // May give the slot of a dead row; callers that need a live one test alive_ as well.
    int slotOf(Key id) const {
        const auto it = index_.find(id);
        return it == index_.end() ? -1 : it->second;
    }

    void remember(Key id) {
        // Only the first change makes a copy. When a value goes from 5 to 6 and then to 8, the
        // buffer still holds 5, which is what the database has.
        if (changes_.contains(id)) return;
        const Row* row = find(id);
        changes_.emplace(id, Change{row != nullptr, row ? std::optional<Row>(*row) : std::nullopt});
        order_.push_back(id);
    }

    void forget(Key id) {
        changes_.erase(id);
        order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    }

    void restore(Key id) {
        const auto it = changes_.find(id);
        if (it == changes_.end()) return;
        const int slot = slotOf(id);
        if (slot < 0) return;
        // Read before the flag is set, so that alive_count_ moves only when the row really changes
        // state.
        const bool wasAlive = alive_[size_t(slot)];
        if (it->second.existed) {
            rows_[size_t(slot)] = *it->second.before;
            alive_[size_t(slot)] = 1;
            if (!wasAlive) ++alive_count_;
        } else {
            // An added row leaves a dead slot behind, and a later append of the same key uses it
            // again.
            alive_[size_t(slot)] = 0;
            if (wasAlive) --alive_count_;
        }
    }

    QString selectSql(const QString& condition) const {
        QString sql = QStringLiteral("SELECT ");
        bool first = true;
        std::apply(
            [&](const auto&... c) {
                ((sql += (first ? QString() : QStringLiteral(",")) + u'"' + QString::fromUtf8(c.name) + u'"',
                  first = false),
                 ...);
            },
            S.columns);
        sql += QStringLiteral(" FROM \"") + QString::fromUtf8(S.name) + u'"';
        // The condition goes into the SQL as it stands, so values belong in the params of
        // fillWhere.
        if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
        return sql;
    }

    Result<void> writeOne(Key id) {
        // The id must be in the buffer, since at throws otherwise. The callers take it from order_
        // or check changes_ first.
        const Change& change = changes_.at(id);
        const Row* now = find(id);
        QString sql;
        SqlParams params;
        const QString table = u'"' + QString::fromUtf8(S.name) + u'"';
        const QString keyName = u'"' + QString::fromUtf8(S.key().name) + u'"';
        // Existed and alive gives UPDATE, existed and dead DELETE, new and alive INSERT; a row
        // both added and removed since the last save needs no statement.
        if (change.existed && now) {
            QStringList sets;
            std::apply(
                [&](const auto&... c) {
                    (
                        [&] {
                            // Only columns that differ are sent, so an edit of one field leaves
                            // the row's other columns in the database untouched.
                            if (!(now->*(c.member) == change.before.value().*(c.member))) {
                                sets << u'"' + QString::fromUtf8(c.name) + QStringLiteral("\"=?");
                                params.push_back(detail::cellParam(now->*(c.member)));
                            }
                        }(),
                        ...);
                },
                S.columns);
            if (sets.isEmpty()) return {};
            sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') +
                  QStringLiteral(" WHERE ") + keyName + QStringLiteral("=?");
            // The key comes last because its question mark stands in the WHERE, after those of the
            // SET list.
            params.push_back(detail::cellParam(id));
        } else if (change.existed) {
            sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keyName +
                  QStringLiteral("=?");
            params.push_back(detail::cellParam(id));
        } else if (now) {
            QStringList names, marks;
            std::apply(
                [&](const auto&... c) {
                    ((names << u'"' + QString::fromUtf8(c.name) + u'"', marks << QStringLiteral("?"),
                      params.push_back(detail::cellParam(now->*(c.member)))),
                     ...);
                },
                S.columns);
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                  QStringLiteral(") VALUES (") + marks.join(u',') + u')';
        } else {
            return {};
        }
        auto done = conn_.execute(sql, params);
        if (!done) return done.error();
        // Each of the three statements must touch exactly one row. An UPDATE or DELETE that
        // touches none means that the record has left the database since it was read.
        if (*done != 1)
            return failure(QStringLiteral("要保存的记录已不存在（") + table + QStringLiteral("，编号 ") +
                           keyText(id) + QStringLiteral("）。"));
        return {};
    }

    // Two overloads, because a table's key may be text or a number.
    static QString keyText(const QString& id) { return id; }
    static QString keyText(qint64 id) { return QString::number(id); }

    QString defaultCondition_;
    std::optional<Connection::ContentStamp> filledAt_;  // the book's stamp when fill() last read every row
    std::vector<Row> rows_;
    // Runs in step with rows_, one flag for each slot; alive_count_ is the number of flags set.
    // Code that changes one must change the others.
    std::vector<quint8> alive_;
    int alive_count_ = 0;
    std::unordered_map<Key, int> index_;
    std::unordered_map<Key, Change> changes_;
    // Holds the same keys as changes_, once each, in the order of their first change.
    std::vector<Key> order_;
};

}  // namespace tamsel
