#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

namespace tamsel {

// What the staff editor saves: the staff member's fields and the photo as Base64 text.
struct StaffEntry {
    Teacher teacher;
    QString photoBase64;
};

// The checks of the staff editor, in order: name, department, ID number.
Verdict checkStaffEntry(const Teacher& teacher);

// Adds the staff member (adding) or writes over the stored one, with the photo. Gives the staff id. A
// record deleted meanwhile is refused rather than written again.
Result<Id> saveStaff(AppContext& app, bool adding, Id editedId, const StaffEntry& entry);

}  // namespace tamsel
