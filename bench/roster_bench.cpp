// tamsel-roster-bench PATH: the children roster of a book: a refresh and one keystroke of quick search (each
// the median of nine), and the import of 1,000 and of 5,000 children into a new book.
//
// tamsel-roster-bench --sql: the sqlite3 shell's statement for the same join as the refresh.

#include "children/forms/child_form.h"
#include "children/rules/child_import.h"
#include "core/database.h"
#include "core/procedures.h"
#include "framework/qt_services.h"
#include "framework/text_boxes.h"
#include "platform/chinese_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

class Silent : public Messages {
  public:
    bool show(MessageIcon, const QString&, const QString&, MessageButtons) override { return true; }
};

// An import sheet of n children spread over 20 classes.
ImportTable sheetOf(int n) {
    ImportTable t;
    const QStringList names = {u"姓名"_s, u"性别"_s, u"班级"_s, u"出生日期"_s, u"身份证"_s, u"家庭住址"_s};
    for (int i = 0; i < names.size(); ++i) t.fields.push_back({names[i], i == 0 ? 245 : 254, i});
    const QStringList surnames = {u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"赵"_s, u"黄"_s};
    const QStringList given = {u"梓涵"_s, u"欣怡"_s, u"浩然"_s, u"子墨"_s, u"雨桐"_s, u"一诺"_s, u"思远"_s};
    for (int i = 0; i < n; ++i)
        t.rows.push_back({surnames[i % surnames.size()] + given[(i / 8) % given.size()],
                          i % 2 ? u"男"_s : u"女"_s, u"导入%1班"_s.arg(i % 20),
                          u"2021-%1-%2"_s.arg(i % 12 + 1).arg(i % 28 + 1),
                          QString::number(110101202100000000LL + i), u"长沙市开福区%1号"_s.arg(i)});
    return t;
}

qint64 importInto(const QString& folder, int n) {
    const QString path = folder + u"/import%1.sdb"_s.arg(n);
    if (!createDatabase(path)) return -1;
    AppContext app(folder);
    Silent silent;
    SystemClock clock;
    app.messages = &silent;
    app.clock = &clock;
    if (!app.conn.open(path) || !openData(app)) return -1;
    const ImportTable sheet = sheetOf(n);
    QElapsedTimer timer;
    timer.start();
    auto added = importChildren(app, sheet, u"yyyy/M/d"_s);
    const qint64 ms = timer.elapsed();
    return added && *added == n ? ms : -1;
}

// The median of nanosecond times, in milliseconds.
QString millis(std::vector<qint64> times) {
    std::sort(times.begin(), times.end());
    return QString::number(double(times[times.size() / 2]) / 1e6, 'f', 2);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{u"--sql"_s}) {
        out << "SELECT "
               "c.ChildSid,c.ChildName,c.ChildSex,c.ChildKey,c.ChildBirthday,c.ChildEthnic,c.ChildHometown,"
               "t.ChildTypeName,c.ChildJoinDate,c.ChildSion,c.ChildAdd,c.ChildAccountType,c.ChildAccount,"
               "c.ChildStatus,c.ChildPresent,c.ChildCode,c.ChildMemo,c.Prepayment,c.ChildPinYin,c.ChildId,"
               "c.ChildTypeId FROM Child c LEFT JOIN ChildType t ON t.ChildTypeId=c.ChildTypeId "
               "WHERE c.ChildStatus IS NULL OR c.ChildStatus<>'毕业';"
            << Qt::endl;
        return 0;
    }
    if (args.size() != 1) {
        QTextStream(stderr) << u"用法：tamsel-roster-bench PATH | --sql"_s << Qt::endl;
        return 2;
    }
    AppContext app(QString{});
    Silent silent;
    SystemClock clock;
    app.messages = &silent;
    app.clock = &clock;
    app.userId = 0;
    if (!app.conn.open(args[0]) || !app.childType.fill() || !app.child.fill()) {
        QTextStream(stderr) << u"无法打开 "_s << args[0] << Qt::endl;
        return 1;
    }
    ChildForm form(app, nullptr, {});
    form.refresh();  // warm

    // Each the median of several, so that one busy moment cannot decide.
    // A refresh after a write reads the children again; one of a book that stands as it was read does not.
    std::vector<qint64> refreshes, changedRefreshes, keystrokes;
    int shown = 0;
    for (int i = 0; i < 9; ++i) {
        form.search()->clear();
        QElapsedTimer timer;
        timer.start();
        form.refresh();
        refreshes.push_back(timer.nsecsElapsed());
        if (!app.conn.execute(
                u"UPDATE Child SET ChildMemo = ChildMemo WHERE ChildId = (SELECT min(ChildId) FROM Child)"_s))
            return 1;
        timer.restart();
        form.refresh();
        changedRefreshes.push_back(timer.nsecsElapsed());
        timer.restart();
        form.search()->setText(u"王"_s);
        keystrokes.push_back(timer.nsecsElapsed());
        shown = form.grid()->shownCount();
    }
    const QString refreshMs = millis(refreshes);
    const QString changedMs = millis(changedRefreshes);
    const QString keystrokeMs = millis(keystrokes);

    QTemporaryDir dir;
    topy(u"王"_s);  // the readings are loaded once per run, not by the first import
    const qint64 import1000 = importInto(dir.path(), 1000);
    const qint64 import5000 = importInto(dir.path(), 5000);
    out << "children=" << app.child.count() << " refresh_ms=" << refreshMs
        << " refresh_after_write_ms=" << changedMs << " keystroke_ms=" << keystrokeMs << " shown=" << shown
        << " import1000_ms=" << import1000 << " import5000_ms=" << import5000 << Qt::endl;
    return import1000 < 0 || import5000 < 0 ? 1 : 0;
}
