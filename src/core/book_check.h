#pragma once

#include "core/connection.h"
#include "platform/result.h"

#include <QByteArray>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

namespace tamsel {

// Checks the whole open book, every page and every index against its table (SQLite's integrity_check), on a
// read-only connection and a thread of its own, so that the start goes on reading meanwhile. While it lives,
// every write to the connection first waits for its verdict; a damaged book refuses every write for the rest
// of the run, so that the office can reach the restore but nothing is written into the damage.
class BookCheck {
  public:
    explicit BookCheck(Connection& conn);
    // A check still running is stopped; a damaged book still refuses writes.
    ~BookCheck();
    BookCheck(const BookCheck&) = delete;
    BookCheck& operator=(const BookCheck&) = delete;

    // Waits for the verdict: what the check found wrong, nothing for a sound book or one it could not check.
    const std::optional<Error>& damage();
    // The damage told once for the run: true, the first time only, for a damaged book. Waits for the verdict.
    bool takeUntold();

    // What a write is refused with on a damaged book.
    static Error refusal();
    // The message of the start: the file is damaged, and where to restore it.
    static QString message(const Error& damage);

  private:
    void run(const QByteArray& path);

    Connection& conn_;
    std::promise<std::optional<Error>> promise_;
    std::shared_future<std::optional<Error>> verdict_;
    std::atomic<bool> stopped_ = false;
    bool told_ = false;
    std::thread worker_;
};

}  // namespace tamsel
