#pragma once

#include "core/connection.h"
#include "platform/result.h"

#include <QString>

namespace tamsel {

// The one entry of a backup archive.
inline constexpr const char* kBackupEntry = "Data.sdb";

// Writes a zip archive whose one entry Data.sdb is a compacted, consistent copy of the open database. The
// copies are made in a working folder of the temporary folder and checked before anything is written: a
// damaged book gives no archive, and a message that says so. An existing archive of that name is replaced
// only once the new one is complete; the live database itself is refused as the target. A full disk is told
// by the folder on it. The connection stays open.
Result<void> backupData(Connection& conn, const QString& archive);

// Replaces the database by the Data.sdb entry of an archive, and leaves the connection closed on success.
// Only that entry is read, into a working folder beside the book; a file that is no sound database of this
// system, or that holds a trigger, a view or another schema object the program does not make, is refused
// with "数据格式错误！" and the reason. The live file is replaced by one rename, so it survives any failure,
// after which the connection is open again on it.
Result<void> restoreData(Connection& conn, const QString& archive);

// Clears what a backup or restore killed half-way left: the restore's working folders beside the book and the
// backup's in the temporary folder. Only for the holder of the book's lock, which no other run can be working
// under.
void clearWorkFiles(const QString& book);

// True for a zip archive whose only entry is Data.sdb: what the automatic backup may rotate away.
bool isBackupArchive(const QString& path);

}  // namespace tamsel
