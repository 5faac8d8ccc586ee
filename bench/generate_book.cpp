// tamsel-generate: writes a made-up kindergarten's books, or checks that a book adds up.
//   tamsel-generate --demo PATH [--today YYYY-MM-DD] [--seed N]
//   tamsel-generate --large PATH [--today YYYY-MM-DD] [--seed N]
//   tamsel-generate --tenth PATH [--today YYYY-MM-DD] [--seed N]
//   tamsel-generate --check PATH
// The tenth book has the large book's years and a tenth of its rows.

#include "book/book_generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

// The static makes one stream on the first call and hands the same one to each later call.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Returns the exit code: 0 when the book adds up, 1 when it has problems, 2 when it could not be
// opened or checked, so a script can tell a bad book from a failed check.
int check(const QString& path) {
    Connection conn;
    if (auto opened = conn.open(path); !opened) {
        err() << opened.error().text << Qt::endl;
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    auto problems = checkBook(conn);
    if (!problems) {
        err() << u"检查失败："_s << problems.error().text << Qt::endl;
        return 2;
    }
    for (const QString& p : *problems) out() << p << Qt::endl;
    out() << (problems->isEmpty() ? u"帐目相符"_s : u"帐目不符"_s) << u"（"_s << timer.elapsed() << u" ms）"_s
          << Qt::endl;
    return problems->isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"生成演示帐套或大帐套，或检查帐套是否相符。"_s);
    parser.addHelpOption();
    parser.addOption({u"demo"_s, u"生成演示帐套。"_s, u"PATH"_s});
    parser.addOption({u"large"_s, u"生成大帐套。"_s, u"PATH"_s});
    parser.addOption({u"tenth"_s, u"生成十分之一大小的大帐套。"_s, u"PATH"_s});
    parser.addOption({u"check"_s, u"检查帐套。"_s, u"PATH"_s});
    parser.addOption({u"today"_s, u"帐套的最后一天（默认今天）。"_s, u"YYYY-MM-DD"_s});
    parser.addOption({u"seed"_s, u"随机数种子（默认 1）。"_s, u"N"_s, u"1"_s});
    parser.process(app);

    // Each option counts as 1 when given, so the sum must be exactly 1: no mode gives 0, and
    // --demo with --large gives 2.
    const int modes = int(parser.isSet(u"demo"_s)) + int(parser.isSet(u"large"_s)) +
                      int(parser.isSet(u"tenth"_s)) + int(parser.isSet(u"check"_s));
    if (modes != 1) {
        err() << u"请指定 --demo、--large、--tenth 或 --check 之一。"_s << Qt::endl;
        return 2;
    }
    // Checking returns before the other options are read, so --today and --seed have no effect on
    // it.
    if (parser.isSet(u"check"_s)) return check(parser.value(u"check"_s));

    BookOptions options;
    options.size = parser.isSet(u"large"_s)   ? BookSize::Large
                   : parser.isSet(u"tenth"_s) ? BookSize::Tenth
                                              : BookSize::Demo;
    // Exactly one mode is set by now and it is not check, so the size chosen above tells which
    // option carries the path, with demo as what remains.
    const QString path = parser.value(options.size == BookSize::Large   ? u"large"_s
                                      : options.size == BookSize::Tenth ? u"tenth"_s
                                                                        : u"demo"_s);
    bool ok = false;
    // The option defaults to 1, so a missing seed parses too; a negative number or other text
    // leaves ok false.
    options.seed = parser.value(u"seed"_s).toULongLong(&ok);
    if (!ok) {
        err() << u"种子必须是非负整数："_s << parser.value(u"seed"_s) << Qt::endl;
        return 2;
    }
    options.today = parser.isSet(u"today"_s) ? QDate::fromString(parser.value(u"today"_s), Qt::ISODate)
                                             : QDate::currentDate();
    // A date that does not exist, such as 2024-02-30, comes back invalid and is refused along with
    // years before 2000.
    if (!options.today.isValid() || options.today.year() < 2000) {
        err() << u"日期不正确（应为 YYYY-MM-DD）："_s << parser.value(u"today"_s) << Qt::endl;
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    auto counts = generateBook(path, options);
    // A book that could not be written ends with 1, which sets it apart from bad arguments, which
    // end with 2.
    if (!counts) {
        err() << counts.error().text << Qt::endl;
        return 1;
    }
    out() << path << u"：班级 "_s << counts->classes << u"，宝宝 "_s << counts->children << u"（照片 "_s
          << counts->photos << u"），家长 "_s << counts->guardians << u"，教职工 "_s << counts->staff
          << u"，收费单 "_s << counts->receipts << u"，明细 "_s << counts->lines << u"，欠费收款 "_s
          << counts->collections << u"，收支记录 "_s << counts->records << u"，现金流 "_s << counts->cashFlows
          << u"；用时 "_s << timer.elapsed() << u" ms"_s << Qt::endl;
    return 0;
}
