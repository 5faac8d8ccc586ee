#include "core/backup.h"

#include "core/database.h"
#include "platform/whole_file.h"

#include <sqlite3.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

const QString kWorkSuffix = u".work-"_s;
const QString kFormatError = u"数据格式错误！"_s;
const QString kRestoreError = u"恢复过程发生错误！"_s;
const QString kTempError = u"创建临时文件失败！"_s;
const QString kDamagedCopy =
    u"数据文件已损坏，备份出的副本没有通过完整性检查，所以没有保存这份备份，原有的备份都还在。"
    u"请在“数据备份与恢复”中恢复最近的一份备份。"_s;

const QString kForeignObjects = u"备份文件中含有本程序不建立的触发器或视图："_s;

// A full disk, told by the folder that lies on it.
QString fullDisk(const QString& what, const QString& folder) {
    return what + u"（"_s + QDir::toNativeSeparators(QDir::cleanPath(folder)) + u"）所在的磁盘空间不足"_s;
}

QString tempFolder() {
    return fullDisk(u"临时文件夹"_s, QDir::tempPath());
}

// The tables that the upgrade cannot create: a file without them is no book of ours.
const char* const kRequiredTables[] = {"Child",      "ChildType",   "Handle",     "Department", "Position",
                                       "Teacher",    "Trans",       "ChargeList", "SysUser",    "Permit",
                                       "ChargeItem", "ChargeLevel", "Parents",    "Assess",     "Sms",
                                       "OweList",    "Setting"};

bool samePath(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString zipError(zip_t* archive) {
    zip_error_t* error = zip_get_error(archive);
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) == ENOSPC)
        return tempFolder();
    return QString::fromUtf8(zip_strerror(archive));
}

// The backup's private working folder in the temporary folder, under a name made from the book's path, so
// that the next run of this book can find what a killed one left there, and no run of another book does.
QString backupWorkPrefix(const QString& book) {
    const QByteArray where = QFileInfo(book).absoluteFilePath().toUtf8();
    return QDir(QDir::tempPath())
        .filePath(u"tamsel-backup-"_s +
                  QString::fromLatin1(
                      QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(32)) +
                  u'-');
}

// A working folder of its own, or why there is none: a full disk told by its folder, else the system's words.
Result<std::unique_ptr<QTemporaryDir>> workFolder(const QString& pattern, const QString& what) {
    auto work = std::make_unique<QTemporaryDir>(pattern + u"XXXXXX"_s);
    const int why = errno;
    if (work->isValid()) return work;
    const QString folder = QFileInfo(pattern).absolutePath();
    return failure(kTempError + u'\n' + (why == ENOSPC ? fullDisk(what, folder) : work->errorString()));
}

// A failure of SQLite in words for the office; the backup's copies are all in the temporary folder.
QString sqliteReason(int code) {
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return tempFolder();
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return kDamagedCopy;
        case SQLITE_IOERR:
            return u"读写磁盘时出错"_s;
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return u"无法在临时位置建立文件"_s;
        default:
            return QString::fromUtf8(sqlite3_errstr(code));
    }
}

// The open book page for page into a new file: a damaged page is copied as it is, so that the check of the
// copy finds it.
Result<void> copyPages(sqlite3* from, const QString& to) {
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(to).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(target, "main", from, "main");
        if (copy) {
            rc = sqlite3_backup_step(copy, -1);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            if (const int finished = sqlite3_backup_finish(copy); rc == SQLITE_OK) rc = finished;
        } else {
            rc = sqlite3_extended_errcode(target);
        }
    }
    if (const int closed = sqlite3_close(target); rc == SQLITE_OK) rc = closed;
    if (rc != SQLITE_OK) return failure(sqliteReason(rc));
    return {};
}

// The checked copy without its free pages, into a further file.
Result<void> compact(const QString& from, const QString& to) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(from).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray target = QFile::encodeName(to);
        sqlite3_bind_text(stmt, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return failure(sqliteReason(rc));
    return {};
}

Result<void> writeArchive(const QString& database, const QString& archivePath) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) return failure(u"无法创建压缩文件。"_s);
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(database).constData(), 0, -1);
    if (!source || zip_file_add(archive, kBackupEntry, source, ZIP_FL_ENC_UTF_8) < 0) {
        if (source) zip_source_free(source);
        const QString why = zipError(archive);
        zip_discard(archive);
        return failure(why);
    }
    if (zip_close(archive) != 0) {
        const QString why = zipError(archive);
        zip_discard(archive);
        return failure(why);
    }
    return {};
}

// The archive's Data.sdb, written into the folder; every other entry is ignored.
Result<QString> extractEntry(const QString& archivePath, const QString& folder) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) return failure(kFormatError);
    const zip_int64_t index = zip_name_locate(archive, kBackupEntry, 0);
    if (index < 0) {
        zip_discard(archive);
        return failure(kFormatError);
    }
    zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!entry) {
        zip_discard(archive);
        return failure(kFormatError);
    }
    const QString target = QDir(folder).filePath(QString::fromLatin1(kBackupEntry));
    WholeFile out(target);
    auto opened = out.open();
    bool writing = opened.ok();
    QByteArray buffer(1 << 16, '\0');
    zip_int64_t n = 0;
    while (writing && (n = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
        writing = out.write(QByteArrayView(buffer.constData(), qsizetype(n)));
    zip_fclose(entry);
    zip_discard(archive);
    // The working folder lies beside the book.
    const auto tempError = [&](const Error& why) {
        const QString bookFolder = QFileInfo(folder).absolutePath();
        return failure(kTempError + u'\n' +
                       (diskFull(why) ? fullDisk(u"数据文件夹"_s, bookFolder) : why.text));
    };
    if (!opened) return tempError(opened.error());
    if (!writing) return tempError(out.commit().error());
    // A negative read is a damaged or truncated entry (its CRC does not match).
    if (n < 0) return failure(kFormatError);
    if (auto committed = out.commit(); !committed) return tempError(committed.error());
    return target;
}

// What the book's schema holds that the program does not make, each named with its kind and its table;
// nothing when the schema cannot be read.
std::optional<QStringList> foreignObjects(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    const auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    };
    QStringList found;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString type = text(0), name = text(1), table = text(2);
        if (madeByTheProgram(type, name, text(3))) continue;
        const QString kind = type == u"trigger"_s ? u"触发器"_s
                             : type == u"view"_s  ? u"视图"_s
                             : type == u"index"_s ? u"索引"_s
                             : type == u"table"_s ? u"虚拟表"_s
                                                  : type;
        const bool onTable = type == u"trigger"_s || type == u"index"_s;
        found << kind + u' ' + name + (onTable ? u"（表 "_s + table + u"）"_s : QString());
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    return found;
}

// A sound SQLite file that holds the tables the upgrade cannot make. What SQLite found wrong, if anything,
// goes to `found`.
bool isSoundBook(const QString& path, QString* found = nullptr) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool sound = false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(stmt);
        const auto* text =
            rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : nullptr;
        sound = text && qstrcmp(text, "ok") == 0;
        if (found && !sound) *found = text ? QString::fromUtf8(text) : QString::fromUtf8(sqlite3_errmsg(db));
    } else if (found) {
        *found = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    for (const char* table : kRequiredTables) {
        if (!sound) break;
        stmt = nullptr;
        sound =
            sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE",
                               -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return sound;
}

// A book fit to take the place of the one in use: a sound book of this system that brings nothing but its
// tables, so that no trigger or view of another hand acts on it once it is in use.
Result<void> checkIncoming(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return failure(kFormatError);
    }
    const std::optional<QStringList> foreign = foreignObjects(db);
    sqlite3_close(db);
    if (!foreign) return failure(kFormatError);
    if (!foreign->isEmpty()) {
        constexpr qsizetype kNamed = 10;
        QString names = foreign->mid(0, kNamed).join(u"、"_s);
        if (foreign->size() > kNamed) names += u"等%1个"_s.arg(foreign->size());
        return failure(kFormatError + u'\n' + kForeignObjects + names);
    }
    if (!isSoundBook(path)) return failure(kFormatError);
    return {};
}

}  // namespace

Result<void> backupData(Connection& conn, const QString& archive) {
    if (archive.trimmed().isEmpty() || !conn.isOpen()) return failure(u"没有可备份的数据库。"_s);
    if (samePath(archive, conn.path())) return failure(u"无法覆盖此文件！"_s);
    // The copies go into the temporary folder, so that a disk short of room beside the book does not stop
    // a backup to another one.
    const auto made = workFolder(backupWorkPrefix(conn.path()), u"临时文件夹"_s);
    if (!made) return made.error();
    const auto& work = *made;
    // The copy is checked as it was read, page for page: a compacted one would hide a damaged page.
    const QString pages = work->filePath(u"pages.sdb"_s);
    if (auto copied = copyPages(conn.handle(), pages); !copied) return copied;
    if (QString found; !isSoundBook(pages, &found))
        return failure(kDamagedCopy + (found.isEmpty() ? QString() : u"\n（检查结果："_s + found + u"）"_s));
    const QString copy = work->filePath(QString::fromLatin1(kBackupEntry));
    if (auto compacted = compact(pages, copy); !compacted) return compacted;
    QFile::remove(pages);
    const QString zipped = work->filePath(u"backup.zip"_s);
    if (auto written = writeArchive(copy, zipped); !written) return written;
    // Written beside the target and renamed into its place, so that an older archive stays as it was until
    // the new one is whole.
    auto placed = copyWholeFile(zipped, archive);
    if (!placed && diskFull(placed.error()))
        return failure(fullDisk(u"备份文件夹"_s, QFileInfo(archive).absolutePath()));
    return placed;
}

Result<void> restoreData(Connection& conn, const QString& archive) {
    if (archive.trimmed().isEmpty() || !QFileInfo(archive).isFile()) return failure(u"文件不存在！"_s);
    if (!conn.isOpen()) return failure(kRestoreError);
    const QString live = conn.path();
    // Beside the book, so that the copy reaches its place by a rename.
    const auto made = workFolder(live + kWorkSuffix, u"数据文件夹"_s);
    if (!made) return made.error();
    const auto& work = *made;
    auto incoming = extractEntry(archive, work->path());
    if (!incoming) return incoming.error();
    if (auto fit = checkIncoming(*incoming); !fit) return fit;

    conn.close();
    // One rename replaces the file, so a process killed at any moment leaves the old book or the new one.
    if (std::rename(QFile::encodeName(*incoming).constData(), QFile::encodeName(live).constData()) != 0) {
        (void)conn.open(live);
        return failure(kRestoreError);
    }
    return {};
}

void clearWorkFiles(const QString& book) {
    const QFileInfo info(book);
    const QDir folder = info.absoluteDir();
    const QString name = info.fileName();
    const QFileInfoList left =
        folder.entryInfoList({name + kWorkSuffix + u'*', name + u".restore"_s, name + u".restore.*"_s},
                             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QFileInfo prefix(backupWorkPrefix(book));
    const QFileInfoList inTemp = prefix.absoluteDir().entryInfoList(
        {prefix.fileName() + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : left + inTemp) {
        if (f.isDir() && !f.isSymLink())
            QDir(f.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(f.absoluteFilePath());
    }
}

bool isBackupArchive(const QString& path) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) return false;
    const bool one = zip_get_num_entries(archive, 0) == 1;
    const char* name = one ? zip_get_name(archive, 0, 0) : nullptr;
    const bool ours = name && qstrcmp(name, kBackupEntry) == 0;
    zip_discard(archive);
    return ours;
}

}  // namespace tamsel
