#include "core/book_lock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>

#include <sqlite3.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// A run makes its mark and then opens its address at once; a mark younger than this may still be waiting
// for its address, and one written only in part may still be being written.
constexpr qint64 kSettlingMs = 2000;

QString lockPathOf(const QString& bookPath) {
    return QFileInfo(bookPath).absoluteFilePath() + u".lock"_s;
}

// The address at which a live run of this book answers: the same for every run of one folder, another for
// every other folder.
QString addressOf(const QString& bookPath) {
    const QByteArray where = QFileInfo(bookPath).absoluteFilePath().toUtf8();
    return u"tamsel-"_s +
           QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(32));
}

bool answered(const QString& address) {
    QLocalSocket probe;
    probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    probe.connectToServer(address);
    const bool live = probe.waitForConnected(500);
    probe.abort();
    return live;
}

// The computer that a mark names: the process, the program, the computer's name and its id, a line each.
struct Owner {
    QString host;
    QByteArray hostId;
};

std::optional<Owner> ownerIn(const QString& lockPath) {
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.size() < 3) return std::nullopt;
    return Owner{QString::fromUtf8(lines[2]), lines.size() > 3 ? lines[3] : QByteArray()};
}

bool onAnotherComputer(const Owner& owner) {
    if (owner.host.isEmpty()) return false;
    if (owner.host != QSysInfo::machineHostName()) return true;
    return !owner.hostId.isEmpty() && owner.hostId != QSysInfo::machineUniqueId();
}

qint64 ageMs(const QString& path) {
    const QDateTime written = QFileInfo(path).lastModified();
    return written.isValid() ? written.msecsTo(QDateTime::currentDateTime()) : kSettlingMs;
}

// Why the mark could not be written: the lock file tells no reason of its own, so a probe beside it is
// written and its failure told, with the database's code for its kind, so that the office hears of a full
// disk or a read-only folder rather than of someone else using the book.
Error reasonNotWritten(const QString& lockPath) {
    const QString folder = QFileInfo(lockPath).absolutePath();
    QTemporaryFile probe(lockPath + u".probe-XXXXXX"_s);
    QString system;
    QFileDevice::FileError error = QFileDevice::NoError;
    if (!probe.open()) {
        error = probe.error();
        system = probe.errorString();
    } else if (probe.write(QByteArray(512, '\n')) != 512 || !probe.flush()) {
        error = probe.error();
        system = probe.errorString();
    }
    const QStorageInfo disk(folder);
    if (error == QFileDevice::ResourceError || (disk.isValid() && disk.bytesAvailable() == 0))
        return Error{u"无法写入数据库的使用标记 Data.sdb.lock："_s + system, SQLITE_FULL};
    if (disk.isReadOnly() || error == QFileDevice::PermissionsError || !QFileInfo(folder).isWritable())
        return Error{u"数据库所在的文件夹不允许写入："_s + system, SQLITE_READONLY};
    return Error{u"无法建立数据库的使用标记 Data.sdb.lock："_s + system, SQLITE_IOERR};
}

const QString kInUse = u"另一个程序正在使用此数据库。"_s;

}  // namespace

BookLock::BookLock(std::unique_ptr<QLockFile> file, std::unique_ptr<QLocalServer> answer)
    : file_(std::move(file)), answer_(std::move(answer)) {}

BookLock::~BookLock() {
    answer_.reset();
    file_->unlock();
}

Result<std::unique_ptr<BookLock>> BookLock::take(const QString& bookPath) {
    const QString path = lockPathOf(bookPath);
    const QString address = addressOf(bookPath);
    auto file = std::make_unique<QLockFile>(path);
    file->setStaleLockTime(0);  // a mark is never too old: only a run that has gone leaves one in force
    const QDeadlineTimer settling(kSettlingMs);
    while (!file->tryLock(0)) {
        switch (file->error()) {
            case QLockFile::PermissionError:
                return reasonNotWritten(path);
            case QLockFile::UnknownError:
                return reasonNotWritten(path);
            default:
                break;
        }
        qint64 pid = 0;
        QString host;
        QString program;
        const bool whole = file->getLockInfo(&pid, &host, &program);
        if (whole) {
            if (const auto owner = ownerIn(path); owner && onAnotherComputer(*owner))
                return Error{u"数据库正被计算机“"_s + owner->host + u"”上的程序使用。"_s, SQLITE_BUSY};
            if (answered(address)) return Error{kInUse, SQLITE_BUSY};
        }
        // Nobody answers for the mark: it was left by a run that has gone, unless it is so young that its
        // run is still opening its address or writing it.
        if (ageMs(path) >= kSettlingMs || settling.hasExpired()) {
            // A mark that cannot be cleared away lies in a folder that may not be written, unless a run
            // took it in the meantime.
            if (!file->removeStaleLockFile()) {
                Error why = reasonNotWritten(path);
                return why.code == SQLITE_IOERR ? Error{kInUse, SQLITE_BUSY} : why;
            }
            continue;
        }
        QThread::msleep(50);
    }
    auto answer = std::make_unique<QLocalServer>();
    // Where the system has them, an address outside the file system, which goes with its run however the
    // run ends and leaves nothing behind.
    answer->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    QLocalServer::removeServer(address);  // what a killed run of this folder left, now that we hold the book
    if (!answer->listen(address)) {
        file->unlock();
        return Error{u"无法建立数据库的使用标记："_s + answer->errorString(), SQLITE_IOERR};
    }
    return std::unique_ptr<BookLock>(new BookLock(std::move(file), std::move(answer)));
}

QString BookLock::foreignHolder(const QString& bookPath) {
    const auto owner = ownerIn(lockPathOf(bookPath));
    return owner && onAnotherComputer(*owner) ? owner->host : QString();
}

bool BookLock::releaseForeignLock(const QString& bookPath) {
    if (foreignHolder(bookPath).isEmpty()) return false;
    QLockFile file(lockPathOf(bookPath));
    return file.removeStaleLockFile();
}

}  // namespace tamsel
