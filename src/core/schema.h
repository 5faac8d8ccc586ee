#pragma once

#include "platform/date_time.h"
#include "platform/gbk.h"
#include "platform/money.h"

#include <QString>

#include <tuple>

namespace tamsel {

using Id = int;

enum class ColumnKind { Key, TextKey, Integer, Text, Memo, Currency, Stamp, YesNo };

// One column of a table: the member that holds it, its stored name and, for text, its width in GBK bytes.
template <class Row, class T>
struct StoredColumn {
    ColumnKind kind{};
    T Row::*member = nullptr;
    const char* name = nullptr;
    int width = 0;
};

// A photo: Base64 text kept in the last column and read one at a time, never with the rows.
struct PhotoColumn {
    const char* name = nullptr;
};

template <class Row, class... Columns>
struct TableSchema {
    const char* name = nullptr;
    std::tuple<Columns...> columns;
    const char* photo = nullptr;

    static constexpr size_t size = sizeof...(Columns);
    // The key is always the first column declared.
    constexpr const auto& key() const { return std::get<0>(columns); }
};

template <class Row, class... Columns>
constexpr TableSchema<Row, Columns...> table(const char* name, Columns... columns) {
    return {name, {columns...}, nullptr};
}

template <class Row, class... Columns>
constexpr TableSchema<Row, Columns...> table(const char* name, PhotoColumn photo, Columns... columns) {
    return {name, {columns...}, photo.name};
}

template <class Row>
constexpr StoredColumn<Row, Id> key(Id Row::*m, const char* name) {
    return {ColumnKind::Key, m, name};
}
template <class Row>
constexpr StoredColumn<Row, QString> textKey(QString Row::*m, const char* name) {
    return {ColumnKind::TextKey, m, name};
}
template <class Row>
constexpr StoredColumn<Row, int> integer(int Row::*m, const char* name) {
    return {ColumnKind::Integer, m, name};
}
template <class Row>
constexpr StoredColumn<Row, QString> text(QString Row::*m, const char* name, int width) {
    return {ColumnKind::Text, m, name, width};
}
template <class Row>
constexpr StoredColumn<Row, QString> memo(QString Row::*m, const char* name) {
    return {ColumnKind::Memo, m, name};
}
template <class Row>
constexpr StoredColumn<Row, Money> currency(Money Row::*m, const char* name) {
    return {ColumnKind::Currency, m, name};
}
template <class Row>
constexpr StoredColumn<Row, DateTime> stamp(DateTime Row::*m, const char* name) {
    return {ColumnKind::Stamp, m, name};
}
template <class Row>
constexpr StoredColumn<Row, bool> yesNo(bool Row::*m, const char* name) {
    return {ColumnKind::YesNo, m, name};
}
constexpr PhotoColumn photo(const char* name) {
    return {name};
}

// Every table's declaration, specialised once per row type.
template <class Row>
inline constexpr bool schema = false;

template <class Row>
concept Stored = !std::is_same_v<std::remove_cvref_t<decltype(schema<Row>)>, bool>;

// Cuts every text to its width, so that a row in memory is what the database holds.
template <Stored Row>
void cutWidths(Row& row) {
    std::apply(
        [&](const auto&... c) {
            (
                [&] {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row.*(c.member))>, QString>) {
                        if (c.kind == ColumnKind::Text) row.*(c.member) = cutToGbk(row.*(c.member), c.width);
                    }
                }(),
                ...);
        },
        schema<Row>.columns);
}

// The width in GBK bytes of a text column, found by its member.
template <Stored Row>
int textWidth(QString Row::*member) {
    int width = 0;
    std::apply(
        [&](const auto&... c) {
            (
                [&] {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(c.member)>, QString Row::*>) {
                        if (c.member == member) width = c.width;
                    }
                }(),
                ...);
        },
        schema<Row>.columns);
    return width;
}

namespace detail {
template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using type = T;
};
}  // namespace detail

// A table's key: a number for most tables, a text for a few.
template <Stored Row>
using KeyOf = typename detail::MemberOf<std::remove_cvref_t<decltype(schema<Row>.key().member)>>::type;

template <Stored Row>
KeyOf<Row> keyOf(const Row& row) {
    return row.*(schema<Row>.key().member);
}

}  // namespace tamsel
