#include "core/book_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

QString lockPathOf(const QString& bookPath) {
    return QFileInfo(bookPath).absoluteFilePath() + u".lock"_s;
}

// Why the mark could not be made or written, with the database's code for its kind, so that the office is
// told the disk is full or read-only rather than that someone else has the book.
Error reasonOf(int error) {
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return Error{u"无法写入数据库的使用标记 Data.sdb.lock："_s + system, SQLITE_FULL};
        case EROFS:
        case EACCES:
        case EPERM:
            return Error{u"数据库所在的文件夹不允许写入："_s + system, SQLITE_READONLY};
        default:
            return Error{u"无法建立数据库的使用标记 Data.sdb.lock："_s + system, SQLITE_IOERR};
    }
}

// The computer that a mark names: the process, the program, the computer's name and its id, a line each.
struct Owner {
    QString host;
    QByteArray hostId;
};

std::optional<Owner> ownerIn(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3) return std::nullopt;
    return Owner{QString::fromUtf8(lines[2]), lines.size() > 3 ? lines[3] : QByteArray()};
}

bool onAnotherComputer(const Owner& owner) {
    if (owner.host.isEmpty()) return false;
    if (owner.host != QSysInfo::machineHostName()) return true;
    return !owner.hostId.isEmpty() && owner.hostId != QSysInfo::machineUniqueId();
}

QByteArray readAll(int fd) {
    QByteArray bytes;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; bytes.size() < 65536 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// The lines as QLockFile writes them, which older releases used: the program is its file's name.
QByteArray ourLines() {
    const QString program = QFileInfo(QFile::symLinkTarget(u"/proc/self/exe"_s)).fileName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// A mark that no run holds, opened and held for the caller; nothing when there is none or a run holds it.
int takeLeftOver(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

BookLock::~BookLock() {
    // Taken away while still held, so that no other run can have locked the file in between.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

Result<std::unique_ptr<BookLock>> BookLock::take(const QString& bookPath) {
    const QString path = lockPathOf(bookPath);
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return reasonOf(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return Error{u"另一个程序正在使用此数据库。"_s, SQLITE_BUSY};
            return reasonOf(error);
        }
        // The run that held it may have taken the file away just before letting go: hold the one in place.
        struct stat held {};
        struct stat there {};
        if (::fstat(fd, &held) != 0 || ::stat(name.constData(), &there) != 0 || held.st_ino != there.st_ino ||
            held.st_dev != there.st_dev) {
            ::close(fd);
            continue;
        }
        // A mark from another computer means nothing to this one's locks: the office decides.
        if (const auto owner = ownerIn(readAll(fd)); owner && onAnotherComputer(*owner)) {
            ::close(fd);
            return Error{u"数据库正被计算机“"_s + owner->host + u"”上的程序使用。"_s, SQLITE_BUSY};
        }
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, ourLines())) {
            const int error = errno;
            ::unlink(name.constData());
            ::close(fd);
            return reasonOf(error);
        }
        return std::unique_ptr<BookLock>(new BookLock(fd, path));
    }
    return Error{u"另一个程序正在使用此数据库。"_s, SQLITE_BUSY};
}

QString BookLock::foreignHolder(const QString& bookPath) {
    const int fd = takeLeftOver(QFile::encodeName(lockPathOf(bookPath)));
    if (fd < 0) return {};
    const auto owner = ownerIn(readAll(fd));
    ::close(fd);
    return owner && onAnotherComputer(*owner) ? owner->host : QString();
}

bool BookLock::releaseForeignLock(const QString& bookPath) {
    const QByteArray name = QFile::encodeName(lockPathOf(bookPath));
    const int fd = takeLeftOver(name);
    if (fd < 0) return false;
    const auto owner = ownerIn(readAll(fd));
    const bool foreign = owner && onAnotherComputer(*owner);
    if (foreign) ::unlink(name.constData());
    ::close(fd);
    return foreign;
}

}  // namespace tamsel
