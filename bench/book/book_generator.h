#pragma once

#include "core/connection.h"
#include "platform/result.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tamsel {

enum class BookSize {
    Demo,   // a small kindergarten to try the program on
    Large,  // ten busy years, for the benchmarks
    Tenth,  // the large book's years with a tenth of its rows, to see how a timing grows with the rows
};

struct BookOptions {
    BookSize size = BookSize::Demo;
    quint64 seed = 1;
    // The last day of the books: receipts run up to it.
    QDate today;
};

struct BookCounts {
    int classes = 0;
    int children = 0;
    int guardians = 0;
    int staff = 0;
    int receipts = 0;
    int lines = 0;
    int collections = 0;
    int cashFlows = 0;
    int records = 0;
    int photos = 0;
};

// Writes a new Data.sdb full of made-up books; the same options give the same file. Refuses to touch an
// existing file, and leaves none behind when it fails.
Result<BookCounts> generateBook(const QString& path, const BookOptions& options);

// Every way in which a book fails to add up, one line each, by SQL on the file alone; empty when it adds up.
Result<QStringList> checkBook(Connection& conn);

}  // namespace tamsel
