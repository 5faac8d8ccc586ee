/*
 * Makes the stored name initials of three tables again when the mark in Setting differs from the
 * current rule. renewStoredInitials opens a span, compares the mark, runs renew on each table and
 * writes the mark last, so that a failure on the way rolls back the rows and leaves the old mark
 * for another try. renew takes its table and column names from the schema by way of member
 * pointers.
 */
#include "core/stored_initials.h"

#include "core/tables.h"
#include "platform/chinese_text.h"

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// NULL and numbers count as the empty text, so a NULL among the initials is left alone when the
// name gives none either.
QString textOf(const Value& v) {
    const auto* text = std::get_if<QString>(&v);
    return text ? *text : QString();
}

template <Stored Row>
QString columnName(QString Row::*member) {
    QString name;
    std::apply(
        [&](const auto&... c) {
            (
                [&] {
                    // Pointers to members of different types cannot be compared, so columns that
                    // are not text are left out at compile time.
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(c.member)>, QString Row::*>) {
                        if (c.member == member) name = QString::fromLatin1(c.name);
                    }
                }(),
                ...);
        },
        schema<Row>.columns);
    return name;
}

// Every row's initials made again from its trimmed name, cut to the field; only the rows that change are
// written.
template <Stored Row>
Result<void> renew(Connection& conn, QString Row::*name, QString Row::*pinYin) {
    const QString table = QString::fromLatin1(schema<Row>.name);
    const QString key = QString::fromLatin1(schema<Row>.key().name);
    const QString nameColumn = columnName(name);
    const QString pinYinColumn = columnName(pinYin);
    const int width = textWidth(pinYin);
    // A book without the table (the leaving records of some older books) has no initials there to make.
    auto there =
        conn.query(u"SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"_s, {table});
    if (!there) return there.error();
    if (there->empty()) return {};
    auto rows = conn.query(u"SELECT %1, %2, %3 FROM %4"_s.arg(key, nameColumn, pinYinColumn, table));
    if (!rows) return rows.error();
    const QString update = u"UPDATE %1 SET %2=? WHERE %3=?"_s.arg(table, pinYinColumn, key);
    // The query has already gathered its rows, so the updates below do not disturb the reading.
    for (const std::vector<Value>& row : rows->rows) {
        const QString initials = cutToGbk(topy(textOf(row[1]).trimmed()), width);
        if (initials == textOf(row[2])) continue;
        const auto* id = std::get_if<qint64>(&row[0]);
        // The update finds its row by an integer key; a row without one is passed over.
        if (!id) continue;
        if (auto done = conn.execute(update, {initials, *id}); !done) return done.error();
    }
    return {};
}

}  // namespace

Result<void> renewStoredInitials(Connection& conn) {
    SettingsStore store(conn);
    conn.beginTrans();
    // The lambda lets a step leave early while the choice between rollback and commit stays in one
    // place below.
    auto done = [&]() -> Result<void> {
        auto mark = store.readValue(QString::fromUtf16(kInitialsRuleKey), QString());
        if (!mark) return mark.error();
        if (*mark == QString::fromUtf16(kInitialsRule)) return {};
        if (auto r = renew(conn, &Child::childName, &Child::childPinYin); !r) return r;
        if (auto r = renew(conn, &Teacher::teacName, &Teacher::teacPinYin); !r) return r;
        if (auto r = renew(conn, &Leave::leaveName, &Leave::leavePinYin); !r) return r;
        return markInitialsCurrent(store);
    }();
    if (!done) {
        conn.rollbackTrans();
        return done;
    }
    // Also reached when the mark was current; the commit then closes a span that changed nothing.
    return conn.commitTrans();
}

Result<void> markInitialsCurrent(SettingsStore& store) {
    return store.writeValue(QString::fromUtf16(kInitialsRuleKey), QString::fromUtf16(kInitialsRule));
}

}  // namespace tamsel
