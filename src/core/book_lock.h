#pragma once

#include "platform/result.h"

#include <QString>

#include <memory>

namespace tamsel {

// The mark beside the book that a run works on it: Data.sdb.lock names the process, the program, the
// computer and its id, a line each, and the run holds the system's lock on that file while it lives. The
// system lets go of it when the run ends, however it ends, so the book is held only by a live run of this
// folder: a file that nobody holds was left by a run that has gone, whatever process now has its number.
class BookLock {
  public:
    ~BookLock();  // takes the mark away
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    // The book for this run, or why not: another run holds it, another computer's mark is on it, or the
    // mark cannot be written (the disk full, the folder read-only), each told as it is.
    static Result<std::unique_ptr<BookLock>> take(const QString& bookPath);
    // The computer named by a mark that another computer left (a folder carried over on a USB disk) and
    // that no run holds; empty when the mark is none of that kind.
    static QString foreignHolder(const QString& bookPath);
    // Takes that computer's mark away, once the office has confirmed that nobody there uses the book.
    static bool releaseForeignLock(const QString& bookPath);

  private:
    BookLock(int fd, QString path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    QString path_;
};

}  // namespace tamsel
