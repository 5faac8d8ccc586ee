#pragma once

#include "core/connection.h"
#include "platform/result.h"

#include <QString>

namespace tamsel {

// The one entry of a backup archive.
inline constexpr const char* kBackupEntry = "Data.sdb";

// Writes a zip archive whose one entry Data.sdb is a compacted, consistent copy of the open database. An
// existing archive of that name is replaced only once the new one is complete; the live database itself is
// refused as the target. The connection is open again afterwards whatever happened.
Result<void> backupData(Connection& conn, const QString& archive);

// Replaces the database by the Data.sdb entry of an archive, and leaves the connection closed on success.
// Only that entry is read, into a private folder; a file that is no sound database of this system is
// refused with "数据格式错误！". The live file is replaced by one rename, so it survives any failure, after
// which the connection is open again on it.
Result<void> restoreData(Connection& conn, const QString& archive);

// True for a zip archive whose only entry is Data.sdb: what the automatic backup may rotate away.
bool isBackupArchive(const QString& path);

}  // namespace tamsel
