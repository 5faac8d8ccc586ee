#pragma once

#include "core/connection.h"
#include "platform/result.h"

#include <QString>

namespace tamsel {

// Creates a new Data.sdb with every table and the starter lists: class 1, fee level 1 with a few items, the
// way of payment "现金" and a few income and expense items, each counter matching its rows. Refuses to
// touch an existing file.
Result<void> createDatabase(const QString& path);

// Adds what a database of an older release lacks: the income and expense tables with the ways of payment,
// the children's prepaid balance, the cash journal with the leaving records. A file that lacks the tables
// every release had is refused before anything is written. No span stays open afterwards.
Result<void> updateData(Connection& conn);

// Whether an entry of a database's schema (its type, name and statement as SQLite keeps them) is one that
// this program makes or takes as it is: any ordinary table, which only holds data, the indexes that SQLite
// makes for a table's keys, and the receipt indexes. Triggers, views, virtual tables and other indexes are
// not: they would act on the book, or refuse its saves, behind the program's back.
bool madeByTheProgram(const QString& type, const QString& name, const QString& sql);

// Adds the tables of the accounts workspace that a database lacks: the accounts and their entries, and the
// account types and income and expense items with their starter rows. No span stays open afterwards.
Result<void> addAccountTables(Connection& conn);

}  // namespace tamsel
