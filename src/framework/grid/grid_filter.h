#pragma once

#include "framework/grid/grid_column.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace tamsel {

enum class Condition { Equal, NotEqual, Contains, IsEmpty, NotEmpty, Greater, Less, GreaterEqual, LessEqual };

// The conditions offered for a kind of column, in the order the filter dialog lists them; yes/no columns are
// not offered at all.
std::vector<Condition> conditionsFor(ValueKind kind);
QString conditionCaption(Condition c);
bool offeredForFilter(ValueKind kind);

// One row of the filter dialog: a column, a condition and a typed value, compared only as a value.
struct FilterTerm {
    int column = -1;
    ValueKind kind = ValueKind::Text;
    Condition condition = Condition::Equal;
    Value value;
};

bool termMatches(const FilterTerm& term, const Value& cell);

// Conditions joined by 并且 and 或者, "and" binding before "or": any of the groups, each all of its terms.
class GridFilter {
  public:
    bool empty() const { return groups_.empty(); }
    void startGroup(FilterTerm first) { groups_.push_back({std::move(first)}); }
    void andTerm(FilterTerm term) { groups_.back().push_back(std::move(term)); }
    template <class CellOf>
    bool matches(CellOf&& cell) const {
        for (const auto& group : groups_) {
            bool all = true;
            for (const FilterTerm& t : group)
                if (!termMatches(t, cell(t.column))) {
                    all = false;
                    break;
                }
            if (all) return true;
        }
        return groups_.empty();
    }

  private:
    std::vector<std::vector<FilterTerm>> groups_;
};

// What the filter dialog's five rows hold.
struct FilterRow {
    bool columnChosen = false;
    std::optional<FilterTerm> term;  // none when the row gives no condition
    QString relation;                // the relation before this row: "", "并且" or "或者"
};

// Joins the rows into one filter; a result whose first row gives no condition while a later one does is
// refused. No condition at all gives the empty filter, which keeps every row.
std::optional<GridFilter> joinFilterRows(const std::vector<FilterRow>& rows);

}  // namespace tamsel
