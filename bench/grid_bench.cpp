// tamsel-grid-bench PATH: the receipt lines of a book in a grid: a header sort on a text and on a money
// column, a filter with its recount, and what the grid costs per row beyond the rows themselves.
// tamsel-grid-bench --sql: the sqlite3 shell's statements for the same two orders.

#include "core/app_context.h"
#include "framework/grid/xp_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

#include <fstream>
#include <string>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

// Resident memory now, from the kernel's view of the process.
double rssMb() {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

const char* const kColumns = "ListId,TransId,ChargeId,ListUnit,ListPrice,ListCount,ListTotal,ListMemo";

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{u"--sql"_s}) {
        out << "SELECT " << kColumns << " FROM ChargeList ORDER BY ListUnit;" << Qt::endl;
        out << "SELECT " << kColumns << " FROM ChargeList ORDER BY ListTotal;" << Qt::endl;
        return 0;
    }
    if (args.size() != 1) {
        QTextStream(stderr) << u"用法：tamsel-grid-bench PATH | --sql"_s << Qt::endl;
        return 2;
    }
    AppContext app(QString{});
    if (auto opened = app.conn.open(args[0]); !opened) {
        QTextStream(stderr) << opened.error().text << Qt::endl;
        return 1;
    }
    if (auto filled = app.chargeList.fill(); !filled) {
        QTextStream(stderr) << filled.error().text << Qt::endl;
        return 1;
    }
    const double before = rssMb();
    QWidget form;
    XpGrid grid(app, &form);
    grid.autototal = true;
    grid.autosavesetting = false;
    grid.setColumns(std::vector<Column<ChargeList>>{
        {u"单位"_s, 60, &ChargeList::listUnit},
        {u"单价"_s, 80, &ChargeList::listPrice},
        {u"数量"_s, 60, &ChargeList::listCount, Column<ChargeList>::Quantity},
        {u"金额"_s, 90, &ChargeList::listTotal, Column<ChargeList>::Total},
        {u"备注"_s, 120, &ChargeList::listMemo},
    });
    grid.setTable(app.chargeList);

    QElapsedTimer timer;
    timer.start();
    grid.headerclick(0);
    const qint64 sortText = timer.elapsed();
    const double afterSort = rssMb();
    grid.headerclick(0);
    grid.headerclick(0);

    timer.restart();
    grid.headerclick(3);
    const qint64 sortMoney = timer.elapsed();

    GridFilter filter;
    filter.startGroup(FilterTerm{3, ValueKind::Money, Condition::Greater, Money::fromInt(300)});
    timer.restart();
    grid.setFilter(filter);
    grid.recount();
    const qint64 filterMs = timer.elapsed();

    const double perRow = (afterSort - before) * 1024.0 * 1024.0 / double(app.chargeList.count());
    out << "rows=" << app.chargeList.count() << " sort_text_ms=" << sortText << " sort_money_ms=" << sortMoney
        << " filter_recount_ms=" << filterMs << " shown=" << grid.shownCount()
        << " total=" << grid.totalText(3) << " grid_bytes_per_row=" << QString::number(perRow, 'f', 1)
        << Qt::endl;
    return 0;
}
