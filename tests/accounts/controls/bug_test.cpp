/*
 * Checks the error report from its text to its form: how the facts are laid out as labelled lines,
 * how reports are appended to the log, and how an unhandled error is shown in a modal form, logged
 * and followed by a rollback. The form test runs the whole path on an opened book, with a
 * repeating timer acting as the user while the call blocks.
 */
#include "accounts/controls/bug.h"
#include "accounts/controls/controls.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as empty, so a missing log shows up as a failed content
// check.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ErrorReport, HasTwelveLabelledLinesAndLeavesUnknownsEmpty) {
    controls::ErrorFacts f;
    f.version = u"Tamsel 2.67"_s;
    f.at = DateTime::fromParts(2026, 12, 29, 9, 5, 7);
    f.message = u"第一行\n第二行\t完"_s;
    f.openTransactions = 1;
    f.diskSpace = u"12.50GB"_s;
    // Skipping empty parts drops only what follows the final newline; a line with an unknown value
    // still holds its label and is kept.
    const QStringList lines = controls::errorReport(f).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12) << controls::errorReport(f).toStdString();
    const QStringList labels{u"错误版本："_s, u"出错时间："_s, u"错误号  ："_s, u"错误信息："_s,
                             u"执行文件："_s, u"调用堆栈："_s, u"程序行号："_s, u"相关代码："_s,
                             u"事务嵌套："_s, u"操作系统："_s, u"当前目录："_s, u"磁盘空间："_s};
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(lines[i].startsWith(u"  "_s + labels[i] + u' ')) << i;
    EXPECT_EQ(lines[0], u"  错误版本： Tamsel 2.67"_s);
    EXPECT_TRUE(lines[1].contains(u"2026年12月29日"_s) && lines[1].endsWith(u"09:05:07"_s))
        << lines[1].toStdString();
    EXPECT_EQ(lines[3], u"  错误信息： 第一行 第二行 完"_s);  // a message never breaks the report's lines
    EXPECT_EQ(lines[5], u"  调用堆栈： "_s);
    EXPECT_EQ(lines[8], u"  事务嵌套： 1"_s);
    EXPECT_EQ(lines[11], u"  磁盘空间： 12.50GB"_s);
}

TEST(ErrorReport, TheLogIsAppendedToAndAnUnwritableOneIsTold) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Error.log"_s);
    {
        // The inner scope closes the file, so the earlier text is on disk before anything is
        // appended.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier\n");
    }
    ASSERT_TRUE(controls::appendErrorLog(path, u"  第一份\n"_s).ok());
    ASSERT_TRUE(controls::appendErrorLog(path, u"  第二份\n"_s).ok());
    const QString log = readAll(path);
    EXPECT_TRUE(log.startsWith(u"earlier\n"_s));
    EXPECT_LT(log.indexOf(u"第一份"_s), log.indexOf(u"第二份"_s));

    // The directories do not exist and are not created on the way, so the append fails and its
    // error names the file.
    const auto refused = controls::appendErrorLog(dir.filePath(u"no/such/Error.log"_s), u"x"_s);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().text.contains(u"Error.log"_s));
}

TEST(ErrorForm, RollsBackLogsAndLeavesOnlyByItsQuitButton) {
    test::Book book;
    book.open();
    book.sql(u"CREATE TABLE Probe (n INTEGER)"_s);
    // The table is created before the transaction and the row inside it, so a rollback removes the
    // row and leaves a table to query.
    ASSERT_TRUE(book.app().conn.beginTrans());
    book.sql(u"INSERT INTO Probe VALUES (1)"_s);

    // These start at the opposite of what is expected, so the test fails if the form never
    // appears.
    bool sendEnabled = true, escClosed = true, wasOnTop = false;
    QString shown;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* form = qobject_cast<controls::Bug*>(QApplication::activeModalWidget());
        if (!form) return;
        // Stopped before the form is worked, so that a later tick cannot run these steps again.
        driver.stop();
        shown = form->reportBox->toPlainText();
        sendEnabled = form->sendButton->isEnabled();
        wasOnTop = form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                   !form->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        // Escape must leave the form up; the quit button then ends the modal loop and lets the
        // call below return.
        QTest::keyClick(form, Qt::Key_Escape);
        escClosed = !form->isVisible();
        form->quitButton->click();
    });
    driver.start();
    controls::reportUnhandledError(book.app(), u"Tamsel 2.67"_s, QString(), u"索引越界"_s);

    EXPECT_FALSE(book.app().conn.inTransaction());
    const auto left = book.app().conn.query(u"SELECT COUNT(*) FROM Probe"_s);
    ASSERT_TRUE(left.ok());
    EXPECT_EQ(left->rows.at(0).at(0), Value(qint64(0)));
    const QString log = readAll(book.app().path(u"Error.log"_s));
    EXPECT_TRUE(log.contains(u"  错误信息： 索引越界"_s)) << log.toStdString();
    // The transaction is counted before the rollback, so the log says 1 although none is open by
    // now.
    EXPECT_TRUE(log.contains(u"  事务嵌套： 1"_s));
    // The log holds exactly the report shown plus a newline.
    EXPECT_EQ(shown + u'\n', log);
    EXPECT_FALSE(sendEnabled);
    EXPECT_FALSE(escClosed);
    EXPECT_TRUE(wasOnTop);
}

}  // namespace
