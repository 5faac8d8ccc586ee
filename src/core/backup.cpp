#include "core/backup.h"

#include "platform/whole_file.h"

#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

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

// The finished archive into its place: by a rename where the target lies on the book's disk, so that a run
// killed at any moment leaves there only the old archive or the new one; elsewhere by a whole copy.
Result<void> putInPlace(const QString& finished, const QString& target, const QString& work) {
    const QString synced = QDir(work).filePath(u"archive.zip"_s);
    if (auto copied = copyWholeFile(finished, synced); !copied) return copied;
    if (std::rename(QFile::encodeName(synced).constData(), QFile::encodeName(target).constData()) == 0)
        return {};
    return copyWholeFile(synced, target);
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
    return QString::fromUtf8(zip_strerror(archive));
}

// A working folder beside the book, so that the next start can find what a killed run left there.
std::unique_ptr<QTemporaryDir> workFolder(const QString& book) {
    auto work = std::make_unique<QTemporaryDir>(book + kWorkSuffix + u"XXXXXX"_s);
    if (!work->isValid()) return nullptr;
    return work;
}

// A failure of SQLite in words for the office.
QString sqliteReason(int code) {
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return u"磁盘空间不足"_s;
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
    bool writing = out.open().ok();
    QByteArray buffer(1 << 16, '\0');
    zip_int64_t n = 0;
    while (writing && (n = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
        writing = out.write(QByteArrayView(buffer.constData(), qsizetype(n)));
    zip_fclose(entry);
    zip_discard(archive);
    if (!writing) return failure(kTempError);
    // A negative read is a damaged or truncated entry (its CRC does not match).
    if (n < 0) return failure(kFormatError);
    if (!out.commit()) return failure(kTempError);
    return target;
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

}  // namespace

Result<void> backupData(Connection& conn, const QString& archive) {
    if (archive.trimmed().isEmpty() || !conn.isOpen()) return failure(u"没有可备份的数据库。"_s);
    if (samePath(archive, conn.path())) return failure(u"无法覆盖此文件！"_s);
    const auto work = workFolder(conn.path());
    if (!work) return failure(kTempError);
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
    return putInPlace(zipped, archive, work->path());
}

Result<void> restoreData(Connection& conn, const QString& archive) {
    if (archive.trimmed().isEmpty() || !QFileInfo(archive).isFile()) return failure(u"文件不存在！"_s);
    if (!conn.isOpen()) return failure(kRestoreError);
    const QString live = conn.path();
    // Beside the book, so that the copy reaches its place by a rename.
    const auto work = workFolder(live);
    if (!work) return failure(kTempError);
    auto incoming = extractEntry(archive, work->path());
    if (!incoming) return incoming.error();
    if (!isSoundBook(*incoming)) return failure(kFormatError);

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
    for (const QFileInfo& f : left) {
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
