#pragma once

#include "core/app_context.h"

#include <vector>

namespace tamsel {

// One record of the income and expense journal, joined to its item.
struct JournalLine {
    DateTime listDate;
    QString itemType;
    QString itemName;
    Money listMoney;
    QString listMemo;
    QString listHandle;
    QString listMode;
    QString listInvoice;
    QString listCode;
    Id listId = 0;
    int listItemId = 0;
};

// Both days count.
bool inPeriod(DateTime day, DateTime from, DateTime to);

// The records of the period whose item exists, in the order of entry; with an item name, only the records
// of the items of that name.
std::vector<JournalLine> journalLines(const AppContext& app, DateTime from, DateTime to,
                                      const QString* itemName = nullptr);

// The net of one item over a period.
struct ItemTotal {
    QString itemName;
    Money total;
    QString itemType;
    Id itemId = 0;
};
// One row per item with records in the period, in item-id order; expenses keep their sign.
std::vector<ItemTotal> itemTotals(const AppContext& app, DateTime from, DateTime to);

// Income, expense (negative) and net of one calendar month.
struct MonthTotal {
    QString month;
    Money income;
    Money expense;
    Money net;
};
// Every month of the years from the first to the last, empty months included; none when first > last.
std::vector<MonthTotal> monthlyTotals(const AppContext& app, int firstYear, int lastYear);

// The cash-flow rows of the period, in the order they were recorded; with a way of payment, only its rows.
std::vector<CashFlow> cashFlowRows(const AppContext& app, DateTime from, DateTime to,
                                   const QString* mode = nullptr);

}  // namespace tamsel
