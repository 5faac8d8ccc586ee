/*
 * Turns an unhandled error into a text report, logs it and shows it in a modal dialog.
 * reportUnhandledError drives the sequence: gatherErrorFacts takes a snapshot of the program and
 * system, errorReport lays it out as labelled lines, appendErrorLog adds these to Error.log, and
 * Bug displays the same text. Whether the logging worked is handed to Bug, which tells the user if
 * it did not.
 */
#include "accounts/controls/bug.h"

#include "accounts/controls/controls.h"
#include "framework/xp_form.h"
#include "platform/whole_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStorageInfo>
#include <QSysInfo>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

// One line per label: line breaks and other control characters of a value become blanks.
QString oneLine(const QString& value) {
    // Replaces character by character, so the length stays the same: a CR LF pair becomes two
    // blanks.
    QString out = value;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return out;
}

QString longDateTime(const DateTime& at) {
    const QDateTime when = at.toQDateTime();
    // The locale is fixed to Chinese, so the date does not vary with the system's language
    // settings.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    return chinese.toString(when.date(), QLocale::LongFormat) + u' ' + when.time().toString(u"HH:mm:ss"_s);
}

}  // namespace

// Reads the connection and the current folder as they are at the call, so it must run before
// anything changes them.
ErrorFacts gatherErrorFacts(const AppContext& app, const QString& version, const QString& number,
                            const QString& message) {
    ErrorFacts f;
    f.version = version;
    // Without a clock in the context, the system time stands in.
    f.at = app.clock ? app.clock->now() : DateTime::fromQDateTime(QDateTime::currentDateTime());
    f.number = number;
    f.message = message;
    f.program = QCoreApplication::applicationFilePath();
    // A yes or no as 1 or 0, not a nesting depth.
    f.openTransactions = app.conn.inTransaction() ? 1 : 0;
    // Windows sets USERNAME; Unix systems usually set USER.
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty()) user = qEnvironmentVariable("USER");
    // Trimming drops the blank that join leaves at the end when no user name was found.
    f.system = QStringList{QSysInfo::prettyProductName(), QSysInfo::kernelVersion(),
                           QSysInfo::machineHostName(), user}
                   .join(u' ')
                   .trimmed();
    f.folder = QDir::toNativeSeparators(QDir::currentPath());
    // This is the full size of the volume holding the current folder, not its free space;
    // 536870912000 bytes gives 500.00GB. An invalid volume leaves the field empty.
    const QStorageInfo disk(QDir::currentPath());
    if (disk.isValid())
        f.diskSpace =
            QString::number(double(disk.bytesTotal()) / (1024.0 * 1024.0 * 1024.0), 'f', 2) + u"GB"_s;
    return f;
}

// Every label gets its line even when its value is empty, so a report always has twelve lines.
// oneLine keeps a message with line breaks from adding more.
QString errorReport(const ErrorFacts& f) {
    const std::pair<QString, QString> lines[] = {
        {u"错误版本："_s, f.version},
        {u"出错时间："_s, f.at.isNull() ? QString() : longDateTime(f.at)},
        {u"错误号  ："_s, f.number},
        {u"错误信息："_s, f.message},
        {u"执行文件："_s, QDir::toNativeSeparators(f.program)},
        {u"调用堆栈："_s, f.callChain},
        {u"程序行号："_s, f.lineNumber},
        {u"相关代码："_s, f.sourceLine},
        {u"事务嵌套："_s, QString::number(f.openTransactions)},
        {u"操作系统："_s, f.system},
        {u"当前目录："_s, f.folder},
        {u"磁盘空间："_s, f.diskSpace},
    };
    QString out;
    for (const auto& [label, value] : lines) out += u"  "_s + label + u' ' + oneLine(value) + u'\n';
    return out;
}

Result<void> appendErrorLog(const QString& path, const QString& report) {
    // The report already ends in a line break; the extra one leaves a blank line between entries
    // in the log.
    if (auto written = appendWholeFile(path, (report + u'\n').toUtf8()); !written)
        return failure(u"无法写入 %1：%2"_s.arg(QDir::toNativeSeparators(path), written.error().text));
    return {};
}

Bug::Bug(AppContext& app, const QString& report, bool logged, QWidget* parent) : XpForm(app, parent) {
    setObjectName(u"bug"_s);
    setWindowTitle(u"系统发生错误"_s);
    setModal(true);
    // CustomizeWindowHint with only a title hint leaves out the system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    auto* heading = new XpLabel(u"很抱歉，系统运行出现错误, 错误信息如下："_s, this);
    reportBox = new QPlainTextEdit(report, this);
    reportBox->setObjectName(u"report"_s);
    reportBox->setReadOnly(true);
    reportBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    reportBox->setAccessibleName(u"错误信息"_s);
    // All twelve lines in view, with room to spare.
    reportBox->setMinimumSize(560, reportBox->fontMetrics().lineSpacing() * 14);
    auto* advice = new XpLabel(
        u"出错可能是由于数据错误、程序设计缺陷或错误的操作造成的，请及时联络当地代理商或我公司客服部以获取技术支持。"_s,
        this);
    advice->setWordWrap(true);

    sendButton = new XpCommand(u"发送错误"_s, {}, this);
    sendButton->setObjectName(u"send"_s);
    sendButton->setEnabled(false);
    quitButton = new XpCommand(u"退出系统"_s, u"exit"_s, this);
    quitButton->setObjectName(u"quit"_s);
    quitButton->setDefault(true);
    for (XpCommand* b : {sendButton, quitButton}) b->setAccessibleName(b->text());
    // The press merely ends exec(); nothing in this dialog quits the program itself.
    connect(quitButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 14, 14, 14);
    root->addWidget(heading);
    root->addWidget(reportBox, 1);
    // The notice appears only when the log failed, since the text on screen is then the only copy
    // of the report.
    if (!logged) {
        auto* unlogged = new XpLabel(u"此错误报告未能写入 Error.log。"_s, this);
        unlogged->setObjectName(u"unlogged"_s);
        root->addWidget(unlogged);
    }
    root->addWidget(advice);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sendButton);
    buttons->addWidget(quitButton);
    root->addLayout(buttons);
    quitButton->setFocus();
}

void reportUnhandledError(AppContext& app, const QString& version, const QString& number,
                          const QString& message, QWidget* parent) {
    // The count is taken before the rollback that ends the span.
    const ErrorFacts facts = gatherErrorFacts(app, version, number, message);
    // Rolling back before the dialog opens keeps the transaction from staying open while the user
    // reads.
    if (app.conn.inTransaction()) app.conn.rollbackTrans();
    const QString report = errorReport(facts);
    // Logged before the dialog is shown, so the report is kept however the dialog ends.
    const bool logged = appendErrorLog(app.path(u"Error.log"_s), report).ok();
    Bug form(app, report, logged, parent);
    // With no parent given, the form is attached to the window blockedWindow() returns.
    belongTo(form, parent ? parent : blockedWindow());
    form.exec();
}

}  // namespace tamsel::controls
