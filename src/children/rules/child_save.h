#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

#include <vector>

namespace tamsel {

// A guardian as the editor's grid holds it; id 0 for none drawn yet.
struct GuardianRow {
    QString name, sex, relation, phone, unit, post;
    bool sms = false;
    Id id = 0;
};

// What the child editor saves: the child's fields, the photo and the guardians in the list.
struct ChildEntry {
    Child child;
    QString photoBase64;
    std::vector<GuardianRow> guardians;
    std::vector<Id> removedGuardians;  // stored guardians taken out of the list
};

// The checks of the editor, in order: name, student number (when required), class, fee level, ID number.
Verdict checkChildEntry(const Child& child, bool sidRequired);

// Adds the child (adding) or writes over the stored one, with its photo and guardians, in one transaction.
// Guardians without a name are left out; removed ones are deleted. Gives the child's id.
Result<Id> saveChild(AppContext& app, bool adding, Id editedId, const ChildEntry& entry);

}  // namespace tamsel
