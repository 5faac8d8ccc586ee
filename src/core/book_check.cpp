#include "core/book_check.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace tamsel {

BookCheck::BookCheck(Connection& conn) : conn_(conn), verdict_(promise_.get_future().share()) {
    conn_.setWriteGate([this]() -> Result<void> {
        if (damage()) return refusal();
        return {};
    });
    worker_ = std::thread(&BookCheck::run, this, QFile::encodeName(conn.path()));
}

BookCheck::~BookCheck() {
    stopped_ = true;
    worker_.join();
    if (damage())
        conn_.setWriteGate([] { return Result<void>(refusal()); });
    else
        conn_.setWriteGate({});
}

const std::optional<Error>& BookCheck::damage() {
    return verdict_.get();
}

bool BookCheck::takeUntold() {
    if (!damage() || told_) return false;
    told_ = true;
    return true;
}

Error BookCheck::refusal() {
    return failure(u"数据文件已损坏，本次运行不能保存。请在“数据备份与恢复”中恢复最近的备份。"_s);
}

QString BookCheck::message(const Error& damage) {
    return u"数据文件 Data.sdb 已损坏，其中的数据可能不完整或不正确。\n"
           u"请打开“数据备份与恢复”，恢复最近的一份备份。恢复之前，本次运行不能保存任何数据。\n\n"
           u"检查结果："_s +
           damage.text;
}

void BookCheck::run(const QByteArray& path) {
    std::optional<Error> found;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 3000);
        sqlite3_progress_handler(
            db, 1000, [](void* stopped) { return int(static_cast<std::atomic<bool>*>(stopped)->load()); },
            &stopped_);
        sqlite3_stmt* stmt = nullptr;
        // Every page, and every index against its table: an index that lacks rows gives a receipt's lines or
        // cash rows wrong without a page being out of place. The first few findings are enough to tell.
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(3)", -1, &stmt, nullptr);
        QStringList findings;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(stmt);
            if (rc != SQLITE_ROW) break;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            for (const QString& line : QString::fromUtf8(text ? text : "").split(u'\n', Qt::SkipEmptyParts))
                if (line != u"ok"_s && !line.startsWith(u"***"_s)) findings << line;
        }
        const int failed = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        const QString words = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        // A page that cannot even be read is damage too; a check that was stopped or could not run is no
        // verdict.
        const int kind = failed & 0xff;
        if (!findings.isEmpty())
            found = failure(findings.mid(0, 3).join(u"；"_s));
        else if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB)
            found = Error{words, failed};
    }
    sqlite3_close(db);
    promise_.set_value(std::move(found));
}

}  // namespace tamsel
