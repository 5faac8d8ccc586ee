#include "core/app_context.h"

#include <QDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace tamsel {

AppContext::AppContext(QString folder) : programFolder(std::move(folder)) {}

QString AppContext::path(const QString& relative) const {
    return QDir(programFolder).filePath(relative);
}

namespace {

// The database failures that an office meets, in its own words; SQLite's follow for whoever helps.
QString officeWords(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return u"磁盘空间已满。请腾出磁盘空间后再试。"_s;
        case SQLITE_READONLY:
            return u"数据文件是只读的，或者所在的磁盘、文件夹不允许写入。"_s;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return u"数据文件已损坏。请在“数据备份与恢复”中恢复最近的备份。"_s;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return u"数据文件正被其他程序使用，请关闭使用它的程序后再试。"_s;
        case SQLITE_IOERR:
            return u"读写数据文件时发生磁盘错误，磁盘可能已满或已损坏。"_s;
        case SQLITE_CANTOPEN:
            return u"无法打开数据文件，它可能已被移走，或者所在的磁盘不能访问。"_s;
        default:
            return {};
    }
}

}  // namespace

QString dataErrorText(const Error& error) {
    const QString kind = officeWords(error.code);
    return kind.isEmpty() ? error.text : kind + u"\n（"_s + error.text + u"）"_s;
}

void dataErr(AppContext& app, const Error& error) {
    if (app.messages)
        app.messages->show(MessageIcon::Critical, u"发生错误"_s,
                           u"读取数据发生错误！错误信息为：\n"_s + dataErrorText(error));
}

void tellFailure(AppContext& app, const QString& title, const Error& error) {
    if (error.code != 0)
        dataErr(app, error);
    else if (app.messages)
        app.messages->error(title, error.text);
}

void showWait(AppContext& app, const QString& text) {
    if (app.wait) app.wait->show(text.isEmpty() ? u"系统正在汇总数据，请稍候..."_s : text);
}

void clearwait(AppContext& app) {
    if (app.wait) app.wait->clear();
}

}  // namespace tamsel
