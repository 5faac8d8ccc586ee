#pragma once

#include "core/app_context.h"
#include "fees/rules/receipt_save.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tamsel::test {

// A book with a few children, and the checks that its money adds up, read by SQL from the file.
class FeeBook {
  public:
    FeeBook();
    // A book that an older release wrote: the statements run on the file before it is opened.
    explicit FeeBook(const std::function<void(Connection&)>& writeOlder);
    AppContext& app() { return book.app(); }

    // Adds a child of class 1 and fee level 1 with an opening balance (counted as a deposit).
    int addChild(const QString& name, qint64 balanceYuan = 0, const QString& status = QStringLiteral("在园"));
    ReceiptDraft draft(int childId, std::vector<std::pair<int, qint64>> itemsAndCount,
                       qint64 arrearsYuan = 0);
    Money money(qint64 yuan) const { return Money::fromInt(yuan); }
    qint64 number(const QString& sql) { return book.number(sql); }
    Money amount(const QString& sql) { return Money::fromRaw(number(sql)); }
    Money balance(int childId);
    // Every receipt: its sum is its lines; sum − arrears = its cash + what it took + its collections.
    // Every child: the balance is its deposits less what its receipts took.
    void expectBooksAddUp();
    // A write to the table raises.
    void breakTable(const QString& table);
    void mendTable(const QString& table);
    // The stock receipt templates in the book's program folder, as an installation lays them out.
    void installReceiptTemplates();

    Book book;
    std::map<int, Money> deposits;
};

// The text of a PDF as pdftotext reads it, and its page size as pdfinfo gives it.
QString pdfText(const QString& pdf);
QString pdfInfo(const QString& pdf);

}  // namespace tamsel::test
