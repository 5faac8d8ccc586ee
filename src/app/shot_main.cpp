// Opens one screen of a program folder and writes a picture of the whole display, for looking at the screens
// without clicking through them.
//   tamsel-shot FOLDER SCREEN OUT.png [--size WxH] [--wait MS] [ARG...]
// SCREEN "main" takes the main screen alone. ARGs go to the screen as its parameters; whole numbers as
// numbers.

#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "core/app_context.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <unistd.h>
#include <cstdio>

int main(int argc, char** argv) {
    tamsel::GuardedApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamsel"));
    QStringList args = QCoreApplication::arguments().mid(1);
    QSize size;
    int wait = 1500;
    QVariantList screenArgs;
    QStringList plain;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (args[i] == QLatin1String("--wait") && i + 1 < args.size()) {
            wait = args[++i].toInt();
        } else {
            plain << args[i];
        }
    }
    if (plain.size() < 3) {
        std::fputs("usage: tamsel-shot FOLDER SCREEN OUT.png [--size WxH] [--wait MS] [ARG...]\n", stderr);
        return 2;
    }
    const QString out = plain[2];
    for (qsizetype i = 3; i < plain.size(); ++i) {
        bool number = false;
        const qlonglong n = plain[i].toLongLong(&number);
        screenArgs << (number ? QVariant(n) : QVariant(plain[i]));
    }
    const QString name = plain[1];
    return tamsel::runTamsel(qapp, plain[0], [=](tamsel::AppContext& app, tamsel::MainWindow& window) {
        if (size.isValid()) {
            window.showNormal();
            window.setGeometry(QRect(QPoint(0, 0), size));
        }
        // A modal screen holds its own loop, so the picture is taken from a timer set before it opens.
        QTimer::singleShot(wait, [out] {
            const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
            std::fprintf(stderr, saved ? "%s\n" : "cannot write %s\n", qPrintable(out));
            std::fflush(stderr);
            _exit(saved ? 0 : 1);
        });
        if (name != QLatin1String("main"))
            QTimer::singleShot(300, [&app, name, screenArgs] { app.screens->open(name, screenArgs); });
    });
}
