/*
 * Turns file and folder failures into Chinese messages for the user. One function maps a device's
 * error code to a sentence and appends the system's text; the other inspects the path itself to
 * find out why a folder could not be made.
 */
#include "platform/file_errors.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace tamsel {

QString fileErrorText(const QFileDevice& file) {
    static const QHash<QFileDevice::FileError, QString> said = {
        {QFileDevice::OpenError, u"无法打开文件"_s},
        {QFileDevice::ReadError, u"读取文件时出错"_s},
        {QFileDevice::WriteError, u"写入文件时出错"_s},
        {QFileDevice::ResourceError, u"磁盘空间或系统资源不足"_s},
        {QFileDevice::PermissionsError, u"没有访问此文件的权限"_s},
        {QFileDevice::FatalError, u"文件操作没有完成"_s},
        {QFileDevice::AbortError, u"文件操作没有完成"_s},
        {QFileDevice::TimeOutError, u"文件操作没有完成"_s},
        {QFileDevice::RemoveError, u"无法删除文件"_s},
        {QFileDevice::RenameError, u"无法更改文件名"_s},
        {QFileDevice::PositionError, u"无法改写文件"_s},
        {QFileDevice::ResizeError, u"无法改写文件"_s},
        {QFileDevice::CopyError, u"无法复制文件"_s},
    };
    // A code without an entry falls back to the general text.
    const QString why = said.value(file.error(), u"发生未知错误"_s);
    const QString system = file.errorString().trimmed();
    return system.isEmpty() ? why : why + u"（"_s + system + u"）"_s;
}

QString folderErrorText(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    // Walks from the folder up through its parents. For /a/b/c where /a/b is a file, the first
    // step finds nothing and the second names /a/b as the obstacle.
    for (QFileInfo at(folder); !at.filePath().isEmpty(); at = QFileInfo(at.path())) {
        if (at.exists() && !at.isDir()) {
            const QString file = QDir::toNativeSeparators(at.filePath());
            return file == shown ? u"“%1”是一个文件，不是文件夹"_s.arg(file)
                                 : u"“%1”是一个文件，不是文件夹，无法在其中建立“%2”"_s.arg(file, shown);
        }
        // A relative path ends at ".", whose parent is again "."; without this test the walk would
        // not end.
        if (at.isRoot() || at.path() == at.filePath()) break;
    }
    return u"无法建立文件夹“%1”"_s.arg(shown);
}

}  // namespace tamsel
