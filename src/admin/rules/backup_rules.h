#pragma once

#include "core/app_context.h"

#include <QString>

namespace tamsel {

// The archive name of a moment: yyyymmddhhmmss.zip.
QString backupFileName(DateTime at);

// The exit's backup: writes the new archive into the backup folder first, and only after it succeeded
// deletes the oldest of the folder's backup archives (manual ones too, never the new one) until no more
// than the kept number remain. An archive that cannot be deleted is left. Gives the message to show, if any:
// a failed backup says why.
QString autoBackup(AppContext& app);

}  // namespace tamsel
