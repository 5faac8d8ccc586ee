/*
 * Decides which rows a filter keeps. joinFilterRows turns the dialog's rows into groups of terms,
 * and GridFilter then asks termMatches about one cell at a time. The kind stored in the term, not
 * the type found in the cell, picks the comparison: text without regard to case, dates as dates,
 * and everything else as an amount.
 */
#include "framework/grid/grid_filter.h"

using namespace Qt::StringLiterals;

namespace tamsel {

std::vector<Condition> conditionsFor(ValueKind kind) {
    switch (kind) {
        case ValueKind::Text:
            return {Condition::Equal, Condition::NotEqual, Condition::Contains, Condition::IsEmpty,
                    Condition::NotEmpty};
        // No conditions at all, in step with offeredForFilter, which keeps these columns out of
        // the list.
        case ValueKind::YesNo:
            return {};
        default:
            return {Condition::Equal,        Condition::Greater,   Condition::Less,
                    Condition::GreaterEqual, Condition::LessEqual, Condition::NotEqual};
    }
}

bool offeredForFilter(ValueKind kind) {
    return kind != ValueKind::YesNo;
}

QString conditionCaption(Condition c) {
    switch (c) {
        case Condition::Equal:
            return u"等于"_s;
        case Condition::NotEqual:
            return u"不等"_s;
        case Condition::Contains:
            return u"包含"_s;
        case Condition::IsEmpty:
            return u"为空"_s;
        case Condition::NotEmpty:
            return u"不为空"_s;
        case Condition::Greater:
            return u"大于"_s;
        case Condition::Less:
            return u"小于"_s;
        case Condition::GreaterEqual:
            return u"大于等于"_s;
        case Condition::LessEqual:
            return u"小于等于"_s;
    }
    return {};
}

namespace {

// Both sides of a text comparison pass through here, so outer blanks and case never count: " ab"
// equals "AB".
QString textOf(const Value& v) {
    if (const auto* s = std::get_if<QString>(&v)) return s->trimmed().toUpper();
    if (std::holds_alternative<std::monostate>(v)) return {};
    return displayText(v).trimmed().toUpper();
}

// Takes the sign of cell against typed value: cell 3 and typed 5 give -1, which satisfies Less,
// LessEqual and NotEqual.
bool compare(int order, Condition c) {
    switch (c) {
        case Condition::Equal:
            return order == 0;
        case Condition::NotEqual:
            return order != 0;
        case Condition::Greater:
            return order > 0;
        case Condition::Less:
            return order < 0;
        case Condition::GreaterEqual:
            return order >= 0;
        case Condition::LessEqual:
            return order <= 0;
        default:
            return false;
    }
}

}  // namespace

bool termMatches(const FilterTerm& t, const Value& cell) {
    if (t.kind == ValueKind::Text) {
        // A missing value counts as empty text.
        const QString x = textOf(cell);
        const QString v = textOf(t.value);
        switch (t.condition) {
            case Condition::Equal:
                return x == v;
            case Condition::NotEqual:
                return x != v;
            case Condition::Contains:
                return x.contains(v);
            case Condition::IsEmpty:
                return x.isEmpty();
            case Condition::NotEmpty:
                return !x.isEmpty();
            default:
                return false;
        }
    }
    // An empty cell fails every condition from here on, NotEqual included; only text columns can
    // be asked for emptiness.
    if (isEmptyValue(cell)) return false;
    if (t.kind == ValueKind::Date || t.kind == ValueKind::DateTime) {
        const auto* d = std::get_if<DateTime>(&cell);
        const auto* typed = std::get_if<DateTime>(&t.value);
        if (!d || !typed) return false;
        // In a Date column the cell loses its time of day, so a cell at 14:30 equals the same day
        // typed without a time.
        const DateTime x = t.kind == ValueKind::Date ? d->dateOnly() : *d;
        return compare(x < *typed ? -1 : (x > *typed ? 1 : 0), t.condition);
    }
    // Whole numbers are lifted to Money on both sides, so an integer cell of 5 equals a typed
    // 5.00.
    Money x, v;
    if (const auto* i = std::get_if<qint64>(&cell))
        x = Money::fromInt(*i);
    else if (const auto* m = std::get_if<Money>(&cell))
        x = *m;
    else
        return false;
    if (const auto* i = std::get_if<qint64>(&t.value))
        v = Money::fromInt(*i);
    else if (const auto* m = std::get_if<Money>(&t.value))
        v = *m;
    else
        return false;
    return compare(x < v ? -1 : (x > v ? 1 : 0), t.condition);
}

// Reads the rows top down: A, 并且 B, 或者 C gives the groups {A, B} and {C}, which means A and B
// together, or C alone.
std::optional<GridFilter> joinFilterRows(const std::vector<FilterRow>& rows) {
    GridFilter filter;
    if (rows.empty()) return filter;
    const bool firstGives = rows[0].columnChosen && rows[0].term.has_value();
    if (firstGives) filter.startGroup(*rows[0].term);
    for (size_t i = 1; i < rows.size(); ++i) {
        const FilterRow& r = rows[i];
        // An incomplete row is passed over without ending the list, so a later complete row still
        // joins what stands before it.
        if (!r.columnChosen || r.relation.isEmpty() || !r.term) continue;
        // Also keeps andTerm from being called without a group, since it appends to the last one.
        if (filter.empty()) return std::nullopt;  // a joined condition with nothing before it
        if (r.relation == u"并且"_s)
            filter.andTerm(*r.term);
        else
            filter.startGroup(*r.term);
    }
    return filter;
}

}  // namespace tamsel
