#include "children/rules/assessments.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkAssessEntry(const AssessEntry& entry) {
    if (entry.item.trimmed().isEmpty())
        return Refusal{u"测评项目不得为空！"_s, u"提示"_s, MessageIcon::Information, u"AssessItem"_s};
    return std::nullopt;
}

Result<Id> saveAssessment(AppContext& app, bool adding, Id assessId, int teacId, const AssessEntry& entry) {
    const auto fill = [&entry](Assess& a) {
        a.assessType = entry.type;
        a.assessDate = entry.date.dateOnly();
        a.assessItem = entry.item.trimmed();
        a.assessDetail = entry.detail;
    };
    if (adding) {
        auto id = app.store.getNextId(u"Assess"_s);
        if (!id) return id.error();
        Assess row;
        row.assessId = *id;
        row.teacId = teacId;
        fill(row);
        if (auto put = app.assess.append(row); !put) return put.error();
        assessId = *id;
    } else {
        if (auto read = app.assess.refreshRow(assessId); !read) return read.error();
        if (!app.assess.modify(assessId, fill)) return failure(u"要保存的测评记录已被删除。"_s);
    }
    if (auto written = app.assess.writeBackRow(assessId); !written) {
        app.assess.revertRow(assessId);
        return written.error();
    }
    return assessId;
}

Result<void> deleteAssessment(AppContext& app, Id assessId) {
    if (!app.assess.remove(assessId)) return {};
    if (auto written = app.assess.writeBackRow(assessId); !written) {
        app.assess.revertRow(assessId);
        return written;
    }
    return {};
}

std::vector<AssessRow> assessmentRows(const AppContext& app, DateTime from, DateTime to,
                                      const QString& type) {
    const DateTime first = from.dateOnly();
    const DateTime last = to.dateOnly();
    std::vector<AssessRow> rows;
    for (const Assess& a : app.assess) {
        const Teacher* t = app.teacher.find(a.teacId);
        if (!t) continue;
        const DateTime day = a.assessDate.dateOnly();
        if (day.isNull() || day < first || last < day) continue;
        if (type != u"全部"_s && a.assessType != type) continue;
        rows.push_back(AssessRow{t->teacName, t->teacSex, a.assessType, a.assessDate, a.assessItem,
                                 a.assessDetail, t->teacPinYin, a.assessId, t->depaId});
    }
    std::sort(rows.begin(), rows.end(),
              [](const AssessRow& a, const AssessRow& b) { return a.assessId < b.assessId; });
    return rows;
}

}  // namespace tamsel
