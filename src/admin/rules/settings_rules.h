#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

namespace tamsel {

// A backup folder that does not exist is refused only while the automatic backup is on.
Verdict checkSettings(const Settings& next, const QString& programFolder);
// The SMS password as it is stored, sealed under the key file of the program folder; refused with the
// office's message (the key file and why it could not be read or written) before anything is saved.
Result<QString> sealSmsPassword(const QString& programFolder, const QString& password);
// Writes all the settings in one transaction, the SMS password in its sealed form, and only then takes them
// into the run; a failed write leaves both the table and the run as they were.
Result<void> saveSettings(AppContext& app, const Settings& next, const QString& sealedPassword);

}  // namespace tamsel
