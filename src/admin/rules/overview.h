#pragma once

#include "core/app_context.h"

#include <QString>

namespace tamsel {

// The main screen's three lines on the children, the staff and this month's charges.
struct OverviewLines {
    QString children;
    QString staff;
    QString charges;
};

OverviewLines overviewLines(const AppContext& app, DateTime today);

}  // namespace tamsel
