#pragma once

#include "platform/result.h"

#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace tamsel {

// The mark beside the book that a run works on it. Data.sdb.lock names the process, the program, the
// computer and its id, a line each; while the run lives it also answers at a local address made from the
// book's path. A mark whose process runs but whose address nobody answers was left by a killed run whose
// number has gone to another program, perhaps a copy working on a book in another folder: the book is held
// only by a live run of this folder.
class BookLock {
  public:
    ~BookLock();  // takes the mark away
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    // The book for this run, or why not: another run holds it, another computer's mark is on it, or the
    // mark cannot be written (the disk full, the folder read-only), each told as it is.
    static Result<std::unique_ptr<BookLock>> take(const QString& bookPath);
    // The computer named by a mark that another computer left (a folder carried over on a USB disk);
    // empty when the mark is none of that kind.
    static QString foreignHolder(const QString& bookPath);
    // Takes that computer's mark away, once the office has confirmed that nobody there uses the book.
    static bool releaseForeignLock(const QString& bookPath);

  private:
    BookLock(std::unique_ptr<QLockFile> file, std::unique_ptr<QLocalServer> answer);

    std::unique_ptr<QLockFile> file_;
    std::unique_ptr<QLocalServer> answer_;
};

}  // namespace tamsel
