// tamsel-child-fee-bench PATH: the per-child fee table of a book over "显示所有", for the class with the most
// children and the fee level with the most items in use, as its refresh button builds and shows it.
// tamsel-child-fee-bench --sql PATH: the sqlite3 shell's statement for the same sums.

#include "fees/forms/charge_total_child_form.h"
#include "framework/grid/xp_grid.h"
#include "framework/qt_services.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <map>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

// Answers every message with true and drops its text, so that no box waits for a user during an
// unattended run.
class Silent : public Messages {
  public:
    bool show(MessageIcon, const QString&, const QString&, MessageButtons) override { return true; }
};

// Keys come out of the map in ascending order and only a larger count replaces the best, so a tie
// goes to the smallest key: {3: 5, 7: 5} gives 3. An empty map gives Key{}, which is 0 for the ids
// used here.
template <class Key>
Key mostCommon(const std::map<Key, int>& counts) {
    Key best{};
    int most = -1;
    for (const auto& [key, n] : counts)
        if (n > most) {
            best = key;
            most = n;
        }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is built, which reads it to pick the platform plugin;
    // offscreen lets the forms run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTextStream out(stdout);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool sql = !args.isEmpty() && args.first() == u"--sql"_s;
    if (sql) args.removeFirst();
    if (args.size() != 1) {
        QTextStream(stderr) << u"用法：tamsel-child-fee-bench [--sql] PATH"_s << Qt::endl;
        return 2;
    }
    AppContext app(QString{});
    Silent silent;
    SystemClock clock;
    app.messages = &silent;
    app.clock = &clock;
    app.userId = 0;
    if (auto opened = app.conn.open(args[0]); !opened) {
        QTextStream(stderr) << opened.error().text << Qt::endl;
        return 1;
    }
    // The counts below walk child and chargeItem in memory, so the tables must be filled first,
    // for --sql too, as its statement needs the class id.
    for (TableBase* t : std::initializer_list<TableBase*>{&app.child, &app.childType, &app.chargeLevel,
                                                          &app.chargeItem, &app.trans, &app.chargeList}) {
        if (auto filled = t->fill(); !filled) {
            QTextStream(stderr) << filled.error().text << Qt::endl;
            return 1;
        }
    }
    std::map<int, int> perClass, perLevel;
    for (const Child& c : app.child) ++perClass[c.childTypeId];
    for (const ChargeItem& i : app.chargeItem)
        if (i.chargeInvalid.trimmed() == u"否"_s) ++perLevel[i.chargeLevelId];
    const int classId = mostCommon(perClass);
    const int levelId = mostCommon(perLevel);
    const auto [from, to] = ReportDate::rangeOf(u"显示所有"_s, clock.today().date());

    if (sql) {
        // The upper bound is the day after the last one and is exclusive, so a receipt with a time
        // of day on the last day is still counted.
        out << "SELECT c.ChildName, t.ChildId, l.ChargeId, sum(l.ListTotal) FROM ChargeList l "
               "JOIN Trans t ON t.TransId = l.TransId JOIN Child c ON c.ChildId = t.ChildId "
               "WHERE c.ChildTypeId = "
            << classId << " AND t.TransDate >= '" << from.toString(Qt::ISODate) << "' AND t.TransDate < '"
            << to.addDays(1).toString(Qt::ISODate) << "' GROUP BY t.ChildId, l.ChargeId ORDER BY t.ChildId;"
            << Qt::endl;
        return 0;
    }

    ChargeTotalChildForm form(app, nullptr, {});
    if (!form.init()) return 1;
    form.childTypeId->setCurrentIndex(form.childTypeId->findData(qint64(classId)));
    form.chargeLevelId->setCurrentIndex(form.chargeLevelId->findData(qint64(levelId)));
    // This run is not timed; it takes on whatever is done only once, so the timed run below shows
    // a repeated refresh.
    form.reportDate->chooseRange(u"显示所有"_s);  // warm
    QElapsedTimer timer;
    timer.start();
    form.reportDate->chooseRange(u"显示所有"_s);
    const qint64 ms = timer.elapsed();
    out << "lines=" << app.chargeList.count() << " children=" << form.grid->shownCount()
        << " columns=" << form.grid->columnCountDeclared() << " refresh_ms=" << ms << Qt::endl;
    // An empty table would be quick for the wrong reason, so it ends with 1 and is not taken for a
    // good timing.
    return form.grid->shownCount() > 0 ? 0 : 1;
}
