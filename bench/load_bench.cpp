// tamsel-load-bench PATH: opens a book and fills every data object the way the start does, then prints the
// time it took and the peak memory of the process.
// tamsel-load-bench --sql: prints the statements those data objects read with, photos aside, so that the
// sqlite3 shell can be timed on the very same work.

#include "core/app_context.h"
#include "core/procedures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

template <Stored Row>
QString selectSql(const QString& condition = {}) {
    QStringList names;
    std::apply([&](const auto&... c) { ((names << u'"' + QString::fromUtf8(c.name) + u'"'), ...); },
               schema<Row>.columns);
    QString sql =
        u"SELECT "_s + names.join(u',') + u" FROM \""_s + QString::fromUtf8(schema<Row>.name) + u'"';
    if (!condition.isEmpty()) sql += u" WHERE "_s + condition;
    return sql + u';';
}

// In the order of AppContext::tables(), with the same conditions.
QStringList startStatements() {
    return {selectSql<Child>(),          selectSql<ChildType>(),  selectSql<Handle>(),
            selectSql<Department>(),     selectSql<Position>(),   selectSql<Teacher>(),
            selectSql<Trans>(),          selectSql<ChargeList>(), selectSql<SysUser>(),
            selectSql<Permit>(u"1=0"_s), selectSql<ChargeItem>(), selectSql<ChargeLevel>(),
            selectSql<Parents>(),        selectSql<Assess>(),     selectSql<ExpendItem>(),
            selectSql<ExpendList>(),     selectSql<PayMode>(),    selectSql<CashFlow>(),
            selectSql<Leave>(),          selectSql<Sms>(),        selectSql<OweList>()};
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{u"--sql"_s}) {
        for (const QString& sql : startStatements()) out << sql << Qt::endl;
        return 0;
    }
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        err << u"用法：tamsel-load-bench PATH | --sql"_s << Qt::endl;
        return 2;
    }

    AppContext context(QCoreApplication::applicationDirPath());
    if (context.tables().size() != size_t(startStatements().size())) {
        err << u"数据对象与读取语句的数目不一致。"_s << Qt::endl;
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    if (auto opened = context.conn.open(args[0]); !opened) {
        err << opened.error().text << Qt::endl;
        return 1;
    }
    if (!openData(context)) {
        err << u"数据升级失败！"_s << Qt::endl;
        return 1;
    }
    const qint64 elapsed = timer.elapsed();
    qint64 rows = 0;
    for (TableBase* table : context.tables()) {
        if (!table->readable()) {
            err << u"数据表未能读取："_s << QString::fromUtf8(table->name()) << Qt::endl;
            return 1;
        }
        rows += table->count();
    }
    out << u"load_ms="_s << elapsed << u" rows="_s << rows << u" peak_rss_mb="_s
        << QString::number(peakRssMb(), 'f', 1) << Qt::endl;
    return 0;
}
