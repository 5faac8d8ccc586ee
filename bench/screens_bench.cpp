// tamsel-screens-bench FOLDER [--today YYYY-MM-DD] [SCREEN...]: starts the program on a program folder,
// offscreen, and opens every screen of the screen table (or the ones named) as the main screen would, each
// with its default range; then refreshes it, over "显示所有" where it has a date range, else by its refresh
// button. The clock stands on --today, the book's last day, so that default ranges fall inside the book.
// One line a screen:
//   NAME<TAB>OPEN_MS<TAB>REFRESH_MS<TAB>ROWS<TAB>OPEN_NOTICE<TAB>REFRESH_NOTICE<TAB>MESSAGES
// OPEN_MS is "-" for a screen that refused to open, REFRESH_MS for one without a refresh; ROWS is the longest
// list it shows, a NOTICE "yes" when the wait notice showed while it opened or refreshed. Messages are
// answered "yes", shown on stderr and counted in MESSAGES.

#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "core/app_context.h"
#include "framework/buttons.h"
#include "framework/report_date.h"
#include "framework/screen_registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

class Silent : public Messages {
  public:
    bool show(MessageIcon, const QString& title, const QString& text, MessageButtons) override {
        QTextStream(stderr) << u"  message: "_s << title << u": "_s << text << Qt::endl;
        ++count;
        return true;
    }
    int count = 0;
};

// Passes the notice on to the window and remembers that it showed.
class WatchedNotice : public WaitNotice {
  public:
    explicit WatchedNotice(WaitNotice* shown) : shown_(shown) {}
    void show(const QString& text) override {
        seen = true;
        if (shown_) shown_->show(text);
    }
    void clear() override {
        if (shown_) shown_->clear();
    }
    bool seen = false;

  private:
    WaitNotice* shown_;
};

class BookDay : public Clock {
  public:
    explicit BookDay(QDate day) : at_(DateTime::fromParts(day.year(), day.month(), day.day(), 12)) {}
    DateTime now() const override { return at_; }

  private:
    DateTime at_;
};

// Screens that are no list or report, or that end the run.
const QStringList kSkipped{u"login"_s, u"shutdown"_s, u"ChargeMode"_s};

struct Timing {
    qint64 openMs = -1;
    qint64 refreshMs = -1;
    int rows = 0;
    bool openNotice = false;
    bool refreshNotice = false;
};

void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

int longestList(const QWidget* form) {
    int rows = 0;
    for (const QAbstractItemView* view : form->findChildren<QAbstractItemView*>())
        if (view->model()) rows = std::max(rows, view->model()->rowCount());
    return rows;
}

// Refreshes a form as its user would; false when it has no refresh.
bool refresh(QWidget* form) {
    if (auto* range = form->findChild<ReportDate*>()) {
        range->chooseRange(u"显示所有"_s);
        return true;
    }
    if (auto* button = form->findChild<Ref*>()) {
        button->click();
        return true;
    }
    return false;
}

void measureRefresh(QWidget* form, Timing& t, WatchedNotice& notice) {
    t.openNotice = notice.seen;
    notice.seen = false;
    QElapsedTimer timer;
    timer.start();
    if (refresh(form)) {
        settle();
        t.refreshMs = timer.elapsed();
        t.refreshNotice = notice.seen;
    }
    t.rows = longestList(form);
}

Timing openScreen(ScreenRegistry& registry, const QString& name, WatchedNotice& notice) {
    Timing t;
    notice.seen = false;
    QElapsedTimer timer;
    // A modal screen holds its own loop: it is measured from a timer that looks for it until it shows.
    bool modal = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form || form->objectName() != name) return;
        poll.stop();
        modal = true;
        t.openMs = timer.elapsed();
        measureRefresh(form, t, notice);
        form->reject();
    });
    poll.start();
    timer.start();
    const bool opened = registry.open(name);
    poll.stop();
    if (!opened || modal) return t;
    settle();
    t.openMs = timer.elapsed();
    QWidget* form = registry.owner() ? registry.owner()->findChild<QDialog*>(name) : nullptr;
    if (!form) return t;
    measureRefresh(form, t, notice);
    form->close();
    settle();
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication qapp(argc, argv);
    QApplication::setApplicationName(u"Tamsel"_s);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << u"用法：tamsel-screens-bench FOLDER [--today YYYY-MM-DD] [SCREEN...]"_s
                            << Qt::endl;
        return 2;
    }
    QStringList only = args.mid(1);
    QDate today = QDate::currentDate();
    if (only.size() >= 2 && only[0] == u"--today"_s) {
        today = QDate::fromString(only[1], Qt::ISODate);
        only = only.mid(2);
        if (!today.isValid()) {
            QTextStream(stderr) << u"日期不正确（应为 YYYY-MM-DD）"_s << Qt::endl;
            return 2;
        }
    }
    BookDay clock(today);
    int code = 1;
    // The program moves into its folder, after which a relative path would no longer lead there.
    const QString folder = QFileInfo(args[0]).absoluteFilePath();
    const int started = runTamsel(qapp, folder, [&](AppContext& app, MainWindow&) {
        QTimer::singleShot(0, [&] {
            auto* registry = dynamic_cast<ScreenRegistry*>(app.screens);
            if (!registry) {
                QApplication::exit(1);
                return;
            }
            Silent silent;
            app.messages = &silent;
            app.clock = &clock;
            WatchedNotice notice(app.wait);
            app.wait = &notice;
            QStringList names = only.isEmpty() ? registry->names() : only;
            std::sort(names.begin(), names.end());
            QTextStream out(stdout);
            code = 0;
            for (const QString& name : names) {
                if (kSkipped.contains(name)) continue;
                if (!registry->isRegistered(name)) {
                    QTextStream(stderr) << u"no such screen: "_s << name << Qt::endl;
                    code = 2;
                    continue;
                }
                QTextStream(stderr) << name << Qt::endl;
                silent.count = 0;
                const Timing t = openScreen(*registry, name, notice);
                // A screen that wants something to work on refuses to open without it.
                out << name << '\t' << (t.openMs < 0 ? u"-"_s : QString::number(t.openMs)) << '\t'
                    << (t.refreshMs < 0 ? u"-"_s : QString::number(t.refreshMs)) << '\t' << t.rows << '\t'
                    << (t.openNotice ? "yes" : "no") << '\t' << (t.refreshNotice ? "yes" : "no") << '\t'
                    << silent.count << Qt::endl;
            }
            out.flush();
            // Leaving through the main window would ask about the backup at the exit.
            _exit(code);
        });
    });
    return started != 0 ? started : code;
}
