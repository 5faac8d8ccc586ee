/*
 * Writes files as a whole: open() checks the target, write() passes the bytes on and commit() puts
 * the result in place. The first failure in write() stays in failed_, blocks further writing and
 * comes back from commit(), so callers may ignore what write() returns. The free functions for
 * writing, appending and copying all go through these three steps.
 */
#include "platform/whole_file.h"

#include "platform/file_errors.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// The reasons that name what stood at the target.
const QString kNotReplaced = u"无法替换原有文件，它可能正被其他程序使用"_s;
const QString kReadOnly = u"原有文件不允许改写"_s;
const QString kFolderThere = u"同名的文件夹已经存在"_s;
const QString kDiskFull = u"磁盘空间不足"_s;

QString reasonOf(const QFileDevice& file) {
    switch (file.error()) {
        case QFileDevice::ResourceError:
            return kDiskFull;
        case QFileDevice::PermissionsError:
            return u"没有写入权限"_s;
        case QFileDevice::OpenError:
            return u"无法在该位置建立文件（文件夹不存在或没有写入权限）"_s;
        case QFileDevice::RenameError:
        case QFileDevice::RemoveError:
        case QFileDevice::CopyError:
            return kNotReplaced;
        default:
            return fileErrorText(file);
    }
}

}  // namespace

WholeFile::WholeFile(const QString& path) : file_(path), path_(path) {}

WholeFile::~WholeFile() = default;

Error WholeFile::problem(const QString& reason) const {
    return failure(reason);
}

Result<void> WholeFile::open(QFileDevice::Permissions permissions) {
    // The folder test comes first because a folder exists as well and would otherwise get the
    // wrong reason or none here.
    const QFileInfo target(path_);
    if (target.isDir()) return problem(kFolderThere);
    if (target.exists() && !target.isWritable()) return problem(kReadOnly);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return problem(reasonOf(file_));
    // Set before the first byte is written, so that a secret such as a key is not in the file
    // under wider permissions. An empty set of flags leaves them alone.
    if (permissions && !file_.setPermissions(permissions)) {
        file_.cancelWriting();
        return problem(u"无法设置文件权限"_s);
    }
    return {};
}

bool WholeFile::write(QByteArrayView bytes) {
    if (!failed_.isEmpty()) return false;
    if (!file_.isOpen()) {
        failed_ = u"文件没有打开"_s;
        return false;
    }
    const char* at = bytes.data();
    qint64 left = bytes.size();
    // A write cut short by a full disk gives a short count; the next one says why.
    while (left > 0) {
        const qint64 n = file_.write(at, left);
        // Zero counts as a failure too; otherwise the loop would never end.
        if (n <= 0) {
            failed_ = reasonOf(file_);
            return false;
        }
        at += n;
        left -= n;
        written_ += n;
    }
    return true;
}

Result<void> WholeFile::commit() {
    if (failed_.isEmpty() && !file_.isOpen()) failed_ = u"文件没有打开"_s;
    // Flushing can bring out a late error, and the size must equal the bytes that write() counted.
    // A mismatch without a file error gets its own reason.
    if (failed_.isEmpty() && (!file_.flush() || file_.size() != written_))
        failed_ = file_.error() != QFileDevice::NoError ? reasonOf(file_) : u"写入的内容不完整"_s;
    if (!failed_.isEmpty()) {
        if (file_.isOpen()) file_.cancelWriting();
        return problem(failed_);
    }
    if (!file_.commit()) return problem(reasonOf(file_));
    return {};
}

// Recognised by the exact text, so an error whose reason was built into a longer sentence no
// longer matches. The same holds for diskFull().
bool targetInTheWay(const Error& error) {
    return error.text == kNotReplaced || error.text == kReadOnly || error.text == kFolderThere;
}

bool diskFull(const Error& error) {
    return error.text == kDiskFull;
}

Result<void> writeWholeFile(const QString& path, QByteArrayView bytes, QFileDevice::Permissions permissions) {
    WholeFile file(path);
    if (auto opened = file.open(permissions); !opened) return opened;
    file.write(bytes);
    return file.commit();
}

// The old contents are read into memory and written again with the new bytes behind them, so the
// cost grows with the file. A missing file counts as empty.
Result<void> appendWholeFile(const QString& path, QByteArrayView bytes) {
    QByteArray whole;
    if (QFileInfo::exists(path)) {
        QFile before(path);
        if (!before.open(QIODevice::ReadOnly)) return failure(u"无法读取原有文件"_s);
        whole = before.readAll();
        if (before.error() != QFileDevice::NoError) return failure(u"无法读取原有文件"_s);
    }
    whole.append(bytes);
    return writeWholeFile(path, whole);
}

Result<void> copyWholeFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return failure(u"无法读取要复制的文件"_s);
    WholeFile out(to);
    if (auto opened = out.open(); !opened) return opened;
    QByteArray chunk;
    // Reads 1 MiB at a time: a file of 2.5 MiB takes three chunks, and a fourth, empty read ends
    // the loop.
    while (!(chunk = in.read(qint64(1) << 20)).isEmpty())
        if (!out.write(chunk)) break;
    // An empty chunk means the end or a read error, so this must be asked before commit(), or a
    // copy cut short would pass as complete. A failed write is reported by commit().
    if (in.error() != QFileDevice::NoError) return failure(u"无法读取要复制的文件"_s);
    return out.commit();
}

}  // namespace tamsel
