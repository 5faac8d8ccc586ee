#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

namespace tamsel {

// A backup folder that does not exist is refused only while the automatic backup is on.
Verdict checkSettings(const Settings& next, const QString& programFolder);
// Writes all the settings in one transaction, the SMS password sealed, and only then takes them into the
// run; a failed write leaves both the table and the run as they were.
Result<void> saveSettings(AppContext& app, const Settings& next);

}  // namespace tamsel
