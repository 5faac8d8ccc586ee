#include "core/backup.h"

#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

const QString kFormatError = u"数据格式错误！"_s;
const QString kRestoreError = u"恢复过程发生错误！"_s;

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

// Streams a file into its place through a file written beside it.
Result<void> copyInto(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return failure(in.errorString());
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return failure(out.errorString());
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty())
        if (out.write(chunk) != chunk.size()) return failure(out.errorString());
    if (in.error() != QFileDevice::NoError) return failure(in.errorString());
    if (!out.commit()) return failure(out.errorString());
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
    QFile out(target);
    bool ok = out.open(QIODevice::WriteOnly);
    QByteArray buffer(1 << 16, '\0');
    zip_int64_t n = 0;
    while (ok && (n = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
        ok = out.write(buffer.constData(), n) == n;
    // A negative read is a damaged or truncated entry (its CRC does not match).
    ok = ok && n == 0 && out.flush();
    zip_fclose(entry);
    zip_discard(archive);
    out.close();
    if (!ok) return failure(kFormatError);
    return target;
}

// A sound SQLite file that holds the tables the upgrade cannot make.
bool isSoundBook(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool sound = false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sound = text && qstrcmp(text, "ok") == 0;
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
    QTemporaryDir work;
    if (!work.isValid()) return failure(u"创建临时文件失败！"_s);
    const QString copy = work.filePath(QString::fromLatin1(kBackupEntry));
    // VACUUM INTO reads one snapshot, so the copy is consistent and compact while the book stays open.
    if (auto vacuum = conn.execute(u"VACUUM INTO ?"_s, {copy}); !vacuum) return vacuum.error();
    const QString zipped = work.filePath(u"backup.zip"_s);
    if (auto written = writeArchive(copy, zipped); !written) return written;
    return copyInto(zipped, archive);
}

Result<void> restoreData(Connection& conn, const QString& archive) {
    if (archive.trimmed().isEmpty() || !QFileInfo(archive).isFile()) return failure(u"文件不存在！"_s);
    if (!conn.isOpen()) return failure(kRestoreError);
    QTemporaryDir work;
    if (!work.isValid()) return failure(u"创建临时文件失败！"_s);
    auto extracted = extractEntry(archive, work.path());
    if (!extracted) return extracted.error();
    if (!isSoundBook(*extracted)) return failure(kFormatError);

    const QString live = conn.path();
    const QString incoming = live + u".restore"_s;
    QFile::remove(incoming);
    if (auto staged = copyInto(*extracted, incoming); !staged) return failure(kRestoreError);
    conn.close();
    // One rename replaces the file, so a process killed at any moment leaves the old book or the new one.
    if (std::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(live).constData()) != 0) {
        QFile::remove(incoming);
        (void)conn.open(live);
        return failure(kRestoreError);
    }
    return {};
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
