#pragma once

#include "core/connection.h"
#include "core/table.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace tamsel {

// Whatever writes more than one row does so under one guard. Ids drawn while it is open are given back when
// it rolls back. commit() writes the tables back in the order given; leaving without a successful commit
// rolls back and restores the rows in memory.
class Transaction {
  public:
    enum class OnFailure { Revert, KeepPending };

    template <class... Tables>
    explicit Transaction(Connection& conn, Tables&... tables) : conn_(conn), tables_{&tables...} {
        owns_ = conn_.beginTrans();
        if (!owns_ && !conn_.inTransaction()) error_ = conn_.lastError();
    }
    ~Transaction() {
        if (!done_) fail();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The list-and-edit form keeps its changes pending after a failed save, for the operator to correct.
    Transaction& keepPendingOnFailure() {
        onFailure_ = OnFailure::KeepPending;
        return *this;
    }
    // False when the span could not even begin.
    bool started() const { return !error_.has_value(); }

    Result<void> commit() { return commit({}); }
    // As commit(); `last` runs after the tables are written and before the span ends, for a statement that
    // needs the rows written (a photo stored beside its new row).
    Result<void> commit(const std::function<Result<void>()>& last) {
        if (done_) return failure(QStringLiteral("事务已结束。"));
        if (error_) {
            fail();
            return *error_;
        }
        for (TableBase* t : tables_) {
            if (auto r = t->writeBack(); !r) {
                fail();
                return r;
            }
        }
        if (last) {
            if (auto r = last(); !r) {
                fail();
                return r;
            }
        }
        if (owns_) {
            if (auto r = conn_.commitTrans(); !r) {
                fail();
                return r;
            }
        }
        for (TableBase* t : tables_) t->acceptChanges();
        done_ = true;
        return {};
    }

    // Gives up: the database goes back to where it stood, and so do the rows in memory.
    void rollback() {
        if (!done_) fail();
    }

  private:
    void fail() {
        if (owns_) conn_.rollbackTrans();
        if (onFailure_ == OnFailure::Revert)
            for (TableBase* t : tables_) t->revert();
        done_ = true;
    }

    Connection& conn_;
    std::vector<TableBase*> tables_;
    bool owns_ = false;
    bool done_ = false;
    OnFailure onFailure_ = OnFailure::Revert;
    std::optional<Error> error_;
};

}  // namespace tamsel
