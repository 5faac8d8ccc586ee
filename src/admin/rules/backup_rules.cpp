/*
 * Makes the automatic backup and thins out older archives. The order matters: the folder is
 * checked, the new archive is written, and only then are old ones listed and deleted, so a failed
 * backup costs no earlier one.
 */
#include "admin/rules/backup_rules.h"

#include "core/backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

QString backupFileName(DateTime at) {
    // The hour is in 24-hour form: 5 March 2024, 14:07:09 gives 20240305140709.zip.
    return at.toQDateTime().toString(u"yyyyMMddhhmmss"_s) + u".zip"_s;
}

QString autoBackup(AppContext& app) {
    const Settings& s = app.settings;
    if (!s.autoBackup) return {};
    showWait(app, u"正在备份数据……"_s);
    const QString path = backupFolder(s.backupDir, app.programFolder);
    const QDir folder(path);
    // The empty path needs its own test because QDir takes an empty path as the current directory,
    // which would exist.
    if (path.isEmpty() || !folder.exists()) return u"默认备份路径不存在"_s;
    const QString written = folder.filePath(backupFileName(app.clock->now()));
    // A backup that could not be made, or whose copy of the book is unsound, rotates nothing away.
    if (auto done = backupData(app.conn, written); !done) return u"备份失败！\n"_s + done.error().text;

    QFileInfoList archives;
    for (const QFileInfo& file : folder.entryInfoList({u"*.zip"_s}, QDir::Files))
        if (file.absoluteFilePath() != QFileInfo(written).absoluteFilePath() &&
            isBackupArchive(file.absoluteFilePath()))
            archives.push_back(file);
    // Oldest first by modification time, not by name.
    std::sort(archives.begin(), archives.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    // The new archive counts as one of the kept.
    qsizetype surplus = archives.size() + 1 - std::max(1, s.backupTimes);
    // With four older archives and three to keep, surplus is 4 + 1 - 3 = 2, so the two oldest go.
    // A setting of 0 or less counts as 1.
    for (qsizetype i = 0; i < archives.size() && surplus > 0; ++i, --surplus)
        QFile::remove(archives[i].absoluteFilePath());
    return {};
}

}  // namespace tamsel
