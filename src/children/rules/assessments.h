#pragma once

#include "core/app_context.h"
#include "core/refusal.h"

#include <vector>

namespace tamsel {

// What the assessment editor saves.
struct AssessEntry {
    QString type;
    DateTime date;
    QString item;
    QString detail;
};

// One row of the assessment list: a record with its staff member.
struct AssessRow {
    QString teacName, teacSex, type;
    DateTime date;
    QString item, detail, pinYin;
    Id assessId = 0;
    int depaId = 0;
};

Verdict checkAssessEntry(const AssessEntry& entry);

// Adds a record for the staff member (adding) or writes over the stored one; the staff member of a stored
// record stays. A record deleted meanwhile is refused. Gives the record's id.
Result<Id> saveAssessment(AppContext& app, bool adding, Id assessId, int teacId, const AssessEntry& entry);

// Deletes one record and writes it at once; a refusal leaves it in the buffer as it was.
Result<void> deleteAssessment(AppContext& app, Id assessId);

// The records of existing staff members dated between the two days, both included, of one type ("全部" for
// every type), in the order they were added.
std::vector<AssessRow> assessmentRows(const AppContext& app, DateTime from, DateTime to, const QString& type);

}  // namespace tamsel
