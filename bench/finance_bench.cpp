// tamsel-finance-bench PATH: the cash-flow journal of a book over "显示所有" and the monthly report over its
// 21 years, each as the form refreshes, once the data objects are filled. tamsel-finance-bench --sql: the
// sqlite3 shell's statements for the same two results, one a line.

#include "finance/forms/cash_flow_form.h"
#include "finance/forms/expend_total_form.h"
#include "finance/forms/operate_total_form.h"
#include "framework/grid/xp_grid.h"
#include "framework/qt_services.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTextStream>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

class Silent : public Messages {
  public:
    bool show(MessageIcon, const QString&, const QString&, MessageButtons) override { return true; }
};

// The range is made half-open: from its first day up to, but not including, the day after its
// last, so entries at any hour of the last day count.
QString cashFlowSql(QDate today) {
    const auto [from, to] = ReportDate::rangeOf(u"显示所有"_s, today);
    return u"SELECT CashFlowDate,CashFlowMoney,CashFlowMemo,CashFlowHandle,CashFlowMode,CashFlowTime FROM "
           u"CashFlow "
           u"WHERE CashFlowDate>='%1' AND CashFlowDate<'%2';"_s.arg(from.toString(Qt::ISODate),
                                                                    to.addDays(1).toString(Qt::ISODate));
}

// m counts the months from 0, and i is taken apart into year and month: with first 2015, i = 13
// gives 2016年2月. For 2015 to 2035 months is 252, so i ends at 251. first and last are both
// included, which is why the upper date is 1 January of the year after last.
QString monthlySql(int first, int last) {
    const int months = (last - first + 1) * 12;
    return u"WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM m WHERE i<%3), "
           u"s AS (SELECT substr(ListDate,1,7) k, sum(CASE WHEN ListMoney>0 THEN ListMoney ELSE 0 END) inc, "
           u"sum(CASE WHEN ListMoney<0 THEN ListMoney ELSE 0 END) exp FROM ExpendList "
           u"WHERE ListDate>='%1-01-01' AND ListDate<'%2-01-01' GROUP BY 1) "
           u"SELECT (%1+i/12)||'年'||(i%12+1)||'月', coalesce(inc,0), coalesce(exp,0), "
           u"coalesce(inc,0)+coalesce(exp,0) "
           u"FROM m LEFT JOIN s ON s.k=printf('%04d-%02d',%1+i/12,i%12+1);"_s.arg(first)
               .arg(last + 1)
               .arg(months - 1);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments().mid(1);
    SystemClock clock;
    const int year = clock.today().year();
    if (args == QStringList{u"--sql"_s}) {
        // Ten years either side of the current one make 21 years. This span must stay in step with
        // the year boxes of the form, or the two results cannot be compared.
        out << cashFlowSql(clock.today().date()) << Qt::endl << monthlySql(year - 10, year + 10) << Qt::endl;
        return 0;
    }
    if (args.size() != 1) {
        QTextStream(stderr) << u"用法：tamsel-finance-bench PATH | --sql"_s << Qt::endl;
        return 2;
    }
    AppContext app(QString{});
    Silent silent;
    app.messages = &silent;
    app.clock = &clock;
    app.userId = 0;
    // The chain stops at the first failure, so no table is filled unless the book has opened.
    // Filling here keeps the loading out of the timings.
    if (!app.conn.open(args[0]) || !app.payMode.fill() || !app.cashFlow.fill() || !app.expendItem.fill() ||
        !app.expendList.fill()) {
        QTextStream(stderr) << u"无法打开 "_s << args[0] << Qt::endl;
        return 1;
    }
    CashFlowForm journal(app, nullptr);
    OperateTotalForm months(app, nullptr);
    if (!journal.init() || !months.init()) return 1;
    // The first and last entries of the year boxes give the widest report the form offers.
    months.startYear->setCurrentIndex(0);
    months.endYear->setCurrentIndex(months.endYear->count() - 1);
    // Both refreshes run once untimed, so the measured runs are repeats and carry no one-off cost.
    journal.reportDate->chooseRange(u"显示所有"_s);  // warm
    months.ref();

    QElapsedTimer timer;
    timer.start();
    journal.reportDate->chooseRange(u"显示所有"_s);
    const qint64 journalMs = timer.elapsed();
    // restart sets the clock back to zero, so the monthly time does not include the journal's.
    timer.restart();
    months.ref();
    const qint64 monthlyMs = timer.elapsed();
    // Row counts and totals are printed with the times so that a run can be held against the
    // shell's results.
    out << "cashflow_rows=" << journal.rows().size() << " cashflow_all_ms=" << journalMs
        << " cashflow_total=" << journal.grid->totalText(1) << " months=" << months.rows().size()
        << " monthly_ms=" << monthlyMs << " monthly_net=" << months.grid->totalText(3) << Qt::endl;
    return 0;
}
