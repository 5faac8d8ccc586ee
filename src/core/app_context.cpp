#include "core/app_context.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace tamsel {

AppContext::AppContext(QString folder) : programFolder(std::move(folder)) {}

QString AppContext::path(const QString& relative) const {
    return QDir(programFolder).filePath(relative);
}

void dataErr(AppContext& app, const Error& error) {
    if (app.messages)
        app.messages->show(MessageIcon::Critical, u"发生错误"_s,
                           u"读取数据发生错误！错误信息为：\n"_s + error.text);
}

void showWait(AppContext& app, const QString& text) {
    if (app.wait) app.wait->show(text.isEmpty() ? u"系统正在汇总数据，请稍候..."_s : text);
}

void clearwait(AppContext& app) {
    if (app.wait) app.wait->clear();
}

}  // namespace tamsel
