/*
 * Gives tests a book of their own: a temporary folder with a new database, the local tables copied
 * beside it, and an application context wired to test versions of its services. Building a Book
 * only creates the files; open() must follow before sql(), number() or text() can use the
 * connection. Expected messages and file picker answers wait in queues taken from the front, and
 * whatever is left in them fails the test on destruction.
 */
#include "support/fixture.h"

#include "core/database.h"
#include "core/procedures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tamsel::test {

ScriptedMessages::~ScriptedMessages() {
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected message not shown: " << e.text.toStdString();
}

ScriptedMessages& ScriptedMessages::expect(const QString& text, bool answer) {
    expected_.push_back({text, answer});
    return *this;
}

bool ScriptedMessages::show(MessageIcon icon, const QString& title, const QString& text, MessageButtons) {
    shown.push_back({icon, title, text});
    // Only the front of the queue is compared, so order matters. With A and B expected, showing B
    // first fails here, answers false and leaves A at the front, still awaited.
    if (expected_.empty() || !text.contains(expected_.front().text)) {
        ADD_FAILURE() << "unexpected message: [" << title.toStdString() << "] " << text.toStdString();
        return false;
    }
    const bool answer = expected_.front().answer;
    expected_.pop_front();
    return answer;
}

ScriptedFiles::~ScriptedFiles() {
    for (const QString& a : answers_) ADD_FAILURE() << "file picker answer not used: " << a.toStdString();
}

QString ScriptedFiles::next(const QString& what) {
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected file picker: " << what.toStdString();
        return {};
    }
    QString a = answers_.front();
    answers_.pop_front();
    return a;
}

QString ScriptedFiles::saveFile(const QString& prompt, const QString& proposedName, const QString&) {
    proposed.push_back(proposedName);
    return next(prompt);
}
QString ScriptedFiles::openFile(const QString& prompt, const QString&, const QString& confirm) {
    confirmed.push_back(confirm);
    return next(prompt);
}
QString ScriptedFiles::folder(const QString& prompt, const QString&) {
    return next(prompt);
}

Book::Book() {
    // A constructor cannot use the ASSERT_ macros, which return, so a failure is recorded and the
    // setup carries on.
    EXPECT_TRUE(dir_.isValid());
    auto created = createDatabase(databasePath());
    EXPECT_TRUE(created.ok()) << (created.ok() ? "" : created.error().text.toStdString());
    writeLocalTables(folder());
    app_ = std::make_unique<AppContext>(folder());
    app_->messages = &messages;
    app_->clock = &clock;
    app_->screens = &screens;
    app_->files = &files;
}

// The context holds the addresses of members of this book. It is declared last, so it is destroyed
// before them and before the folder is removed.
Book::~Book() = default;

QString Book::databasePath() const {
    return QDir(dir_.path()).filePath(u"Data.sdb"_s);
}

void Book::open() {
    auto opened = app_->conn.open(databasePath());
    // A failed ASSERT_ leaves only this function; the calling test runs on unless it checks for
    // fatal failures itself.
    ASSERT_TRUE(opened.ok()) << opened.error().text.toStdString();
    ASSERT_TRUE(app_->local.open(folder()).ok());
    ASSERT_TRUE(openData(*app_));
    auto settings = screenSettings(app_->store, folder());
    ASSERT_TRUE(settings.ok());
    app_->settings = *settings;
}

void Book::sql(const QString& statement) {
    auto done = app_->conn.execute(statement);
    ASSERT_TRUE(done.ok()) << statement.toStdString() << ": " << done.error().text.toStdString();
}

qint64 Book::number(const QString& query) {
    auto rows = app_->conn.query(query);
    EXPECT_TRUE(rows.ok()) << query.toStdString();
    // A failed query also gives -1, besides failing the test; a first value of another type, such
    // as a text, gives 0.
    if (!rows || rows->empty()) return -1;
    const Value& v = rows->rows[0][0];
    return std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : 0;
}

QString Book::text(const QString& query) {
    auto rows = app_->conn.query(query);
    EXPECT_TRUE(rows.ok()) << query.toStdString();
    if (!rows || rows->empty()) return u"?"_s;
    const auto* s = std::get_if<QString>(&rows->rows.front().front());
    return s ? *s : QString();
}

void writeLocalTables(const QString& folder) {
    for (const QString& name : {u"Model"_s, u"ReportList"_s}) {
        QFile source(QStringLiteral(TAMSEL_ASSETS_DIR) + u'/' + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        QFile target(QDir(folder).filePath(name));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(source.readAll());
    }
}

}  // namespace tamsel::test
