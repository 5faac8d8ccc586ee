/*
 * Leads the operator through importing children from a workbook and through saving the import
 * template. The import goes from choosing a file to text, a column check and storage; each step
 * needs the one before it, and a failing step reports itself and ends the flow.
 */
#include "children/forms/child_import_flow.h"

#include "children/rules/child_import.h"
#include "platform/whole_file.h"

#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace tamsel {

bool importChildrenFromFile(AppContext& app) {
    const QString path = app.files->openFile(u"导入"_s, u"Excel 文件 (*.xls)"_s, {});
    // A cancelled dialog gives an empty path and ends quietly.
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    auto input = xlsToTxt(app.path(u"tamsel-xlsread"_s), path, QString());
    if (!input) {
        app.messages->error(u"错误"_s, input.error().text);
        return false;
    }
    // Checked before the import starts, so a workbook with the wrong columns stores nothing.
    if (const Verdict refused = checkImportColumns(*input)) {
        app.messages->show(refused->icon, refused->title, refused->message);
        return false;
    }
    auto added = importChildren(app, *input, QLocale::system().dateFormat(QLocale::ShortFormat));
    if (!added) {
        app.messages->error(u"错误"_s, u"数据导入失败!"_s);
        dataErr(app, added.error());
        return false;
    }
    app.messages->information(u"提示"_s, u"数据导入成功"_s);
    return true;
}

void downloadImportTemplate(AppContext& app) {
    const QString path = app.files->saveFile(u"文件名："_s, u"宝宝信息导入模板.xls"_s, u"xls"_s);
    if (path.isEmpty()) return;
    // The older file is replaced only by a whole new one, so it is not deleted first.
    const auto written = writeXlsWorkbook(path, {importTemplate()});
    // A blocked target has its own message, since closing the other program can help. Success is
    // reported only if the file is really there.
    if (!written && targetInTheWay(written.error()))
        app.messages->error(u"错误"_s, u"无法覆盖指定文件，请关闭相关程序再试！"_s);
    else if (written && QFileInfo::exists(path))
        app.messages->information(u"提示"_s, u"导入模板下载成功，文件存放位置及文件名为 "_s + u"\n"_s +
                                                 QFileInfo(path).absoluteFilePath());
    else
        app.messages->show(MessageIcon::Critical, u"提示"_s,
                           u"导入模板下载失败！"_s + (written ? QString() : u"\n"_s + written.error().text));
}

}  // namespace tamsel
