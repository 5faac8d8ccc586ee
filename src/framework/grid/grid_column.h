#pragma once

#include "core/schema.h"
#include "platform/value.h"

#include <QString>

#include <functional>
#include <type_traits>

namespace tamsel {

// What a column holds, which decides how it shows, sorts, filters, sums and exports.
enum class ValueKind { Text, Integer, Money, Quantity, Date, DateTime, YesNo };

// One column of a grid, declared once: display, sorting, filtering, totals, export and printing all read it.
template <class Row>
struct Column {
    // Fixed: kept out of the layout restore. Unlisted: kept out of the column dialog.
    enum Flag {
        None = 0,
        Total = 1,
        Fixed = 2,
        Quantity = 4,
        Stamp = 8,
        Key = 16,
        ReadOnly = 32,
        Unlisted = 64,
        // A yes/no column shown as a tick box, ticked in place while the cells are editable.
        Check = 128
    };

    QString caption;
    int width = 80;
    std::function<Value(const Row&)> get;
    std::function<void(Row&, const Value&)> set;  // empty: the column cannot be edited
    ValueKind kind = ValueKind::Text;
    int flags = None;
    QString mask;  // print picture, such as "99999.99"

    // A column bound to a field of the row: editable unless it is a key or read-only.
    template <class M>
    Column(QString caption_, int width_, M Row::*member, int flags_ = None, QString mask_ = {})
        : caption(std::move(caption_)), width(width_), flags(flags_), mask(std::move(mask_)) {
        // A table's key is never edited, whether or not the screen says so.
        if constexpr (Stored<Row> && std::is_same_v<M, Id>) {
            if (member == schema<Row>.key().member) flags |= Key;
        }
        get = [member](const Row& r) -> Value {
            if constexpr (std::is_same_v<M, int>)
                return qint64(r.*member);
            else
                return r.*member;
        };
        if (!(flags & (Key | ReadOnly)))
            set = [member](Row& r, const Value& v) {
                if constexpr (std::is_same_v<M, int>) {
                    if (const auto* i = std::get_if<qint64>(&v)) r.*member = int(*i);
                } else if (const auto* x = std::get_if<M>(&v)) {
                    r.*member = *x;
                }
            };
        if constexpr (std::is_same_v<M, QString>)
            kind = ValueKind::Text;
        else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, qint64>)
            kind = ValueKind::Integer;
        else if constexpr (std::is_same_v<M, Money>)
            kind = (flags & Quantity) ? ValueKind::Quantity : ValueKind::Money;
        else if constexpr (std::is_same_v<M, DateTime>)
            kind = (flags & Stamp) ? ValueKind::DateTime : ValueKind::Date;
        else if constexpr (std::is_same_v<M, bool>)
            kind = ValueKind::YesNo;
    }

    // A computed column: read-only.
    Column(QString caption_, int width_, ValueKind kind_, std::function<Value(const Row&)> get_,
           int flags_ = None, QString mask_ = {})
        : caption(std::move(caption_)),
          width(width_),
          get(std::move(get_)),
          kind(kind_),
          flags(flags_),
          mask(std::move(mask_)) {}
};

// A column without its row type, as the grid and its dialogs see it.
struct GridColumn {
    QString caption;
    int width = 80;
    ValueKind kind = ValueKind::Text;
    bool total = false;
    bool fixed = false;
    bool editable = false;
    QString mask;
    bool listed = true;
    bool check = false;
};

// A value as the grid shows it: amounts with two decimals, quantities without trailing zeros, a date at
// midnight as a date.
QString cellText(ValueKind kind, const Value& value);

// Figures stand right-aligned, on screen and on paper.
inline bool isNumeric(ValueKind kind) {
    return kind == ValueKind::Integer || kind == ValueKind::Money || kind == ValueKind::Quantity;
}

}  // namespace tamsel
