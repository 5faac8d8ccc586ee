/*
 * Counts children, staff and this month's charges from the tables in memory and formats each group
 * into one line of text. It runs no query, so the figures are as current as those tables.
 */
#include "admin/rules/overview.h"

using namespace Qt::StringLiterals;

namespace tamsel {

OverviewLines overviewLines(const AppContext& app, DateTime today) {
    OverviewLines out;
    const int month = today.month();
    const auto bornThisMonth = [month](DateTime birthday) {
        return !birthday.isNull() && birthday.month() == month;
    };

    int children = 0, childBirthdays = 0;
    for (const Child& c : app.child) {
        // Only 毕业 is left out; a child with any other status counts. Of 60 children with 5
        // graduated, 55 are reported.
        if (c.childStatus == u"毕业"_s) continue;
        ++children;
        if (bornThisMonth(c.childBirthday)) ++childBirthdays;
    }
    out.children = u"全园总在读宝宝：%1名，其中本月过生日宝宝%2名。"_s.arg(children).arg(childBirthdays);

    int staff = 0, inPost = 0, staffBirthdays = 0;
    for (const Teacher& t : app.teacher) {
        ++staff;
        if (t.teacStatus == u"在职"_s) ++inPost;
        // Birthdays are counted over all staff, including those no longer in post.
        if (bornThisMonth(t.teacBirthday)) ++staffBirthdays;
    }
    out.staff = u"全园共有教职员工：%1名，其中目前在职%2名，全员本月生日%3名。"_s.arg(staff).arg(inPost).arg(
        staffBirthdays);

    Money charged, owed;
    for (const Trans& t : app.trans) {
        if (t.transDate.isNull() || t.transDate.year() != today.year() || t.transDate.month() != month)
            continue;
        const Child* c = app.child.find(t.childId);
        // A charge whose child is not in the table, or has type 0, enters neither sum.
        if (!c || c->childTypeId == 0) continue;
        charged += t.transSum;
        owed += t.transArrears;
    }
    out.charges = u"本月开单收费总金额：%1元，其中实收款%2元，尚欠款%3元。"_s.arg(charged.wholeRounded())
                      .arg((charged - owed).wholeRounded())
                      .arg(owed.wholeRounded());
    return out;
}

}  // namespace tamsel
